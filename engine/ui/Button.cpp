/*
 * Tracks by id which pointers went down on a button and which are over it, and derives the pressed
 * look from both. Handlers run only through Click, in the order they were added; the pointer
 * methods just record state.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

bool Has(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void AddOnce(std::vector<int>& ids, int id) {
    if (!Has(ids, id)) {
        ids.push_back(id);
    }
}
}  // namespace

// An empty handler is dropped, since calling one would throw.
void Button::AddOnClick(std::function<void()> handler) {
    if (handler) {
        on_click_.push_back(std::move(handler));
    }
}

void Button::Click() {
    if (!interactable_) {
        return;
    }
    // A handler may add handlers or reach this button again.
    const std::vector<std::function<void()>> handlers = on_click_;
    for (const auto& handler : handlers) {
        handler();
    }
}

// The same pointer must be both pressing and over. Sliding off ends the pressed look, and sliding
// back restores it because the press is still recorded.
bool Button::IsPressed() const {
    return std::any_of(pressing_.begin(), pressing_.end(), [&](int id) { return Has(over_, id); });
}

Color Button::Tint() const {
    if (!interactable_) {
        return kDisabledTint;
    }
    return IsPressed() ? kPressedTint : Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void Button::Select() {
    GetScene().System<UiSystem>().Select(this);
}

void Button::PointerDown(int pointer_id) {
    AddOnce(pressing_, pointer_id);
}

void Button::PointerEnter(int pointer_id) {
    AddOnce(over_, pointer_id);
}

void Button::PointerLeave(int pointer_id) {
    std::erase(over_, pointer_id);
}

// True only if this pointer's press began here.
bool Button::PointerUp(int pointer_id) {
    return std::erase(pressing_, pointer_id) > 0;
}

void Button::ReleaseAll() {
    pressing_.clear();
    over_.clear();
}

}  // namespace engine
