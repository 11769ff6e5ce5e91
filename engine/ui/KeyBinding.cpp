/*
 * Keeps the bound keys and gamepad buttons in two lists without duplicates; adding one already
 * bound changes nothing, and the adders return the binding so that calls can be chained.
 */
#include "engine/ui/KeyBinding.h"

#include <algorithm>

namespace engine {

KeyBinding& KeyBinding::AddKey(Key key) {
    if (!Binds(key)) {
        keys_.push_back(key);
    }
    return *this;
}

KeyBinding& KeyBinding::AddButton(GamepadButton button) {
    if (!Binds(button)) {
        buttons_.push_back(button);
    }
    return *this;
}

bool KeyBinding::Binds(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

bool KeyBinding::Binds(GamepadButton button) const {
    return std::find(buttons_.begin(), buttons_.end(), button) != buttons_.end();
}

}  // namespace engine
