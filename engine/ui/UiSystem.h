#pragma once

#include <map>
#include <unordered_set>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Button;
class Canvas;
class Clock;
class InputField;
class Scene;
class SceneObject;
class Text;

// The user interface of one scene: its canvases and widgets. At the start of every frame (also
// while the game is paused) it takes the queued input and turns it into widget events: pointers
// go to the topmost widget under them that takes pointers (a widget hidden behind another hit
// target gets nothing), keys and gamepad buttons go to the widgets bound to them, typing goes to
// the field being edited, Enter and Space (a gamepad's A) press the selected button, and Tab or
// the arrow keys (the d-pad, the stick) move the selection when no widget is bound to them: Down
// and Right to the next button, Up and Left to the previous one.
// After the frame the renderer asks it for the draw list.
class UiSystem : public SceneSystem {
  public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;

    void FrameBegin() override;

    // Every widget drawn this frame, back to front.
    const UiDrawList& BuildDrawList();
    // The widget that a pointer going down at this window point would reach: the nearest object,
    // from the topmost hit target upwards, with a button, an input field or a pointer handler;
    // null when nothing is there or the topmost hit target has none.
    UiRect* PointerTargetAt(Vec2 screen_point);

    Button* Selected() const { return selected_; }
    // Null clears the selection; a button without a rectangle cannot be selected.
    void Select(Button* button);
    InputField* EditingField() const { return editing_; }

    // For the widgets themselves.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddRect(UiRect& rect);
    // `hidden`: the widget went inactive (rather than being destroyed), so its handlers still
    // exist and hear the pointers that held it leave.
    void RemoveRect(UiRect& rect, bool hidden);
    void BeginEditing(InputField& field);
    // `keep` false puts back the text the edit started with.
    void EndEditing(bool keep);
    void FieldGone(InputField& field);

  private:
    struct Widget {
        UiRect* rect = nullptr;
        UiPlacement placement;
        bool hit_target = false;
    };
    struct PointerState {
        UiRect* hovered = nullptr;
        UiRect* pressed = nullptr;
    };
    enum class PointerPhase { Down, Up, Enter, Leave };

    // Every widget on the screen in drawing order, refreshed on each call (kept in widgets_).
    const std::vector<Widget>& CollectWidgets();
    void CollectBelow(const SceneObject& object, const UiPlacement& parent,
                      std::vector<Widget>& out) const;
    UiRect* ReceiverFor(UiRect& hit) const;
    // True when the button's widget is on the screen and no blocking canvas lies above it.
    bool TakesInput(const Button& button);
    bool IsLive(const UiRect* rect) const;
    void Deliver(UiRect* target, PointerPhase phase, const PointerEvent& event);

    void Handle(const InputEvent& event);
    void PointerDown(int id, Vec2 position);
    void PointerMove(int id, Vec2 position);
    // A canceled release lets go without clicking.
    void PointerUp(int id, Vec2 position, bool canceled);
    void MoveHover(int id, PointerState& state, UiRect* target, Vec2 position);
    // Returns whether a widget is bound to the key or button.
    bool BoundDown(int pointer_id, const std::vector<UiRect*>& targets);
    void BoundUp(int pointer_id, bool canceled);
    std::vector<UiRect*> BoundTo(Key key);
    std::vector<UiRect*> BoundTo(GamepadButton button);
    void KeyDown(Key key, bool repeat);
    void ButtonDown(GamepadButton button);
    void EditKey(Key key);
    void ClickSelected();
    void DrawFocusRing(const UiPlacement& placement);
    void MoveSelection(int step);
    void DrawCaret(const Text& text, const UiPlacement& placement);
    // The interactive button under the resting mouse, if any.
    const Button* HoveredButton();
    void Forget(UiRect& rect, bool hidden);
    void LetGo(UiRect& rect, const std::vector<int>& pointer_ids);

    // The caret blinks in real time, paused or not.
    const Clock& clock_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> canvas_order_;
    std::vector<Widget> widgets_;
    // The first widget that takes input: that of the topmost canvas blocking what lies below.
    size_t input_from_ = 0;
    std::unordered_set<const UiRect*> live_;
    std::map<int, PointerState> pointers_;
    std::map<int, std::vector<UiRect*>> bound_presses_;
    Button* selected_ = nullptr;
    // The selection shows once keys or a gamepad moved it; a pointer choosing a button hides it.
    bool show_selection_ = false;
    InputField* editing_ = nullptr;
    float caret_shown_at_ = 0.0f;
    UiDrawList draw_list_;
};

}  // namespace engine
