#pragma once

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {

// One pointer's event on a widget: which pointer (a finger, the mouse, or a key or gamepad button
// bound to the widget, see Input) and where, in window pixels.
struct PointerEvent {
    int pointer_id = 0;
    Vec2 position{0.0f};
};

// A script on a widget that hears the pointers on it. A pointer enters a widget when it goes down
// on it or slides onto it, and leaves when it slides off or lifts; the widget a pointer went down
// on hears that pointer's up wherever it lifts. Keys and gamepad buttons bound to the widget go
// down and up on it. Events arrive at the start of the frame, also while the game is paused; a
// disabled script or an inactive object hears nothing.
class PointerHandler : public SceneScript {
  public:
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
    virtual void OnPointerLeave(const PointerEvent& /*event*/) {}
};

}  // namespace engine
