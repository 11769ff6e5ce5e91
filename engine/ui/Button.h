#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// A widget that runs its click handlers when a pointer that went down on it lifts on it (or a key
// bound to it is released, or Enter or Space is pressed while it is selected). Clicks work while
// the game is paused. A button that is not interactable still takes the pointers on it but does
// not click. Its own graphic shows it held (darker) or not interactable (faded).
class Button : public Component {
  public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Handlers run in the order they were added.
    void AddOnClick(std::function<void()> handler);
    // Runs the click handlers now, as a click would, unless the button is not interactable.
    void Click();
    // Held down by a pointer that is still on it.
    bool IsPressed() const;
    // The colour multiplier for the button's own graphic.
    Color Tint() const;
    // Makes this the button that Enter and Space press.
    void Select();

  private:
    friend class UiSystem;
    void PointerDown(int pointer_id);
    void PointerEnter(int pointer_id);
    void PointerLeave(int pointer_id);
    // True when the pointer had gone down on the button.
    bool PointerUp(int pointer_id);
    // The button's object has left the screen: no pointer holds it any more.
    void ReleaseAll();

    std::vector<std::function<void()>> on_click_;
    std::vector<int> pressing_;
    std::vector<int> over_;
    bool interactable_ = true;
};

}  // namespace engine
