#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {

// Keys and gamepad buttons that press a widget as one more pointer: while its object is active,
// pressing a bound key sends the widget a pointer down (and its release a pointer up) with the
// key's own pointer id, so a keyboard or gamepad drives the same on-screen controls as touch.
class KeyBinding : public Component {
  public:
    KeyBinding& AddKey(Key key);
    KeyBinding& AddButton(GamepadButton button);
    bool Binds(Key key) const;
    bool Binds(GamepadButton button) const;

  private:
    std::vector<Key> keys_;
    std::vector<GamepadButton> buttons_;
};

}  // namespace engine
