/*
 * Turns queued input into presses, clicks, text edits and selection moves on widgets, and builds
 * the frame's list of quads. FrameBegin passes events to Handle; pointer events look for the
 * topmost widget under them, while keys and gamepad buttons go to an open edit, then to bound
 * widgets, then to the selected button. Drawing and hit testing share one back-to-front widget
 * list that CollectWidgets refills. Handlers may hide or destroy widgets in the middle of this, so
 * rectangles are held as plain pointers, checked through IsLive, and cleared out of the pointer,
 * press and selection state by RemoveRect.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kCaretBlinkPeriod = 1.0f;
// In window pixels; DrawCaret divides by the widget's pixels per unit, so the caret keeps this
// width at any canvas scale.
constexpr float kCaretWidthPixels = 2.0f;
// A button chosen with the keys or a gamepad shows warmer, so the player sees what Enter presses.
constexpr Color kSelectedTint{1.0f, 0.85f, 0.45f, 1.0f};
// ... and a bright ring round it, which reads at a glance on any colour of button.
constexpr Color kFocusRing{1.0f, 0.86f, 0.3f, 1.0f};
// Also window pixels: the ring lies outside the widget's box, beyond the gap below.
constexpr float kFocusRingPixels = 5.0f;
constexpr float kFocusRingGapPixels = 3.0f;
// The button under a resting mouse shows lighter, so a desktop player sees what a click reaches.
constexpr Color kHoverTint{1.3f, 1.3f, 1.3f, 1.0f};

// Not clamped, so a factor above 1 brightens: the hover tint times the selected tint gives (1.3,
// 1.105, 0.585).
Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The component scans below walk the object's list in place: they run for every widget in every
// frame, and a frame where nothing changes allocates nothing.
bool HasReceiver(const SceneObject& object) {
    // Buttons and input fields count even when they cannot be used at the moment, so they still
    // stop a pointer from reaching what lies above them in the hierarchy. A handler counts only
    // while enabled.
    for (const auto& component : object.Components()) {
        const Component* c = component.get();
        if (dynamic_cast<const Button*>(c) != nullptr ||
            dynamic_cast<const InputField*>(c) != nullptr) {
            return true;
        }
        if (const auto* handler = dynamic_cast<const PointerHandler*>(c);
            handler && handler->Enabled()) {
            return true;
        }
    }
    return false;
}

// A widget stops pointers through an enabled raycast-target graphic or through a receiver of its
// own, so a button without a picture can still be hit.
bool IsHitTarget(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic != nullptr && graphic->Enabled() && graphic->RaycastTarget()) {
            return true;
        }
    }
    return HasReceiver(object);
}

bool Showing(const SceneObject& object) {
    return object.ActiveInHierarchy() && !object.IsBeingDestroyed();
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : clock_(scene.GetClock()) {}

// An edit still open is dropped without running its end-of-editing handlers; only the request for
// text input is withdrawn, since that is held by Input and would outlast this object.
UiSystem::~UiSystem() {
    if (editing_ != nullptr) {
        Input::SetTextInputWanted(false);
    }
}

void UiSystem::FrameBegin() {
    for (const InputEvent& event : Input::TakeEvents()) {
        Handle(event);
    }
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // A nested canvas is only warned about, and still listed: CollectWidgets tests IsRoot afresh
    // on each pass and skips it as long as it is nested.
    if (!canvas.IsRoot()) {
        Log::Warning("canvas '" + canvas.Object().Name() +
                     "' lies inside another canvas and is laid out as part of it");
    }
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::AddRect(UiRect& rect) {
    live_.insert(&rect);
}

void UiSystem::RemoveRect(UiRect& rect, bool hidden) {
    // The rectangle leaves the live set first, so nothing is delivered to it during the clean-up.
    // The erase count makes a second removal, such as a detach after a hide, do nothing.
    if (live_.erase(&rect) > 0) {
        Forget(rect, hidden);
    }
}

bool UiSystem::IsLive(const UiRect* rect) const {
    // The set is searched by address before the pointer is followed, so a pointer to a rectangle
    // already removed is turned away without being read. Keep this order.
    return rect != nullptr && live_.contains(rect) && !rect->Object().IsBeingDestroyed();
}

// Clears the rectangle out of the state that could still reach it: hovered and pressed pointers,
// bound presses and the selection. It collects the ids that were on it, one entry per pointer even
// if that pointer both hovered and pressed it, so LetGo can send the leaves.
void UiSystem::Forget(UiRect& rect, bool hidden) {
    std::vector<int> holding;
    for (auto& [id, state] : pointers_) {
        const bool touched = state.hovered == &rect || state.pressed == &rect;
        if (state.hovered == &rect) {
            state.hovered = nullptr;
        }
        if (state.pressed == &rect) {
            state.pressed = nullptr;
        }
        if (touched) {
            holding.push_back(id);
        }
    }
    for (auto& [id, targets] : bound_presses_) {
        // An id whose list becomes empty stays in the map until its key or button goes up, so the
        // key still counts as held.
        if (std::erase(targets, &rect) > 0) {
            holding.push_back(id);
        }
    }
    if (Button* button = rect.Object().GetComponent<Button>()) {
        button->ReleaseAll();
        if (selected_ == button) {
            selected_ = nullptr;
        }
    }
    // When the rectangle is going for good rather than being hidden, its handlers are not called.
    if (hidden) {
        LetGo(rect, holding);
    }
}

void UiSystem::LetGo(UiRect& rect, const std::vector<int>& pointer_ids) {
    // A control hidden while a finger holds it would otherwise stay held when it shows again (a
    // steering button hidden by a change of control scheme): its handlers hear those pointers
    // leave, once, as it goes.
    for (int id : pointer_ids) {
        // The handlers are called directly because Deliver would refuse this rectangle: RemoveRect
        // has already taken it out of the live set.
        const PointerEvent event{id, Input::PointerPosition(id)};
        for (PointerHandler* handler : rect.Object().GetComponents<PointerHandler>()) {
            if (handler->Enabled()) {
                handler->OnPointerLeave(event);
            }
        }
    }
}

// Refills the shared widget list in drawing order, lowest canvas first and parents before
// children. The returned reference is to a member, so the next call overwrites it: do not call
// this, or anything that hit-tests, while walking the result.
const std::vector<UiSystem::Widget>& UiSystem::CollectWidgets() {
    canvas_order_.clear();
    for (Canvas* canvas : canvases_) {
        if (canvas->IsRoot() && Showing(canvas->Object())) {
            canvas_order_.push_back(canvas);
        }
    }
    // Insertion keeps canvases of equal order as they came, without the buffer a stable sort
    // allocates; a scene has a handful of canvases.
    for (size_t i = 1; i < canvas_order_.size(); ++i) {
        for (size_t j = i;
             j > 0 && canvas_order_[j]->SortOrder() < canvas_order_[j - 1]->SortOrder(); --j) {
            std::swap(canvas_order_[j], canvas_order_[j - 1]);
        }
    }
    widgets_.clear();
    input_from_ = 0;
    for (const Canvas* canvas : canvas_order_) {
        if (canvas->BlocksInputBelow()) {
            // The last blocking canvas in the order wins. With 10 widgets on a lower canvas and a
            // blocking one above it, this becomes 10: widgets 0 to 9 are still drawn, but input
            // loops start at 10.
            input_from_ = widgets_.size();
        }
        const SceneObject& root = canvas->Object();
        const UiPlacement placement = canvas->RootPlacement();
        // The canvas's own rectangle takes the root placement as it is; PlaceIn applies only to
        // rectangles below it.
        if (UiRect* rect = root.GetComponent<UiRect>()) {
            widgets_.push_back({rect, placement, IsHitTarget(root)});
        }
        CollectBelow(root, placement, widgets_);
    }
    return widgets_;
}

void UiSystem::CollectBelow(const SceneObject& object, const UiPlacement& parent,
                            std::vector<Widget>& out) const {
    for (const SceneObject* child : object.Children()) {
        if (!Showing(*child)) {
            continue;
        }
        // An object without a rectangle hands its parent's placement on, so plain grouping objects
        // do not shift what is below them.
        UiPlacement placement = parent;
        if (UiRect* rect = child->GetComponent<UiRect>()) {
            placement = rect->PlaceIn(parent);
            out.push_back({rect, placement, IsHitTarget(*child)});
        }
        CollectBelow(*child, placement, out);
    }
}

// Climbs from the hit widget, itself included, to the nearest object with both a receiver and a
// rectangle, so a press on a picture inside a button reaches the button. The root canvas's object
// is the last one tried.
UiRect* UiSystem::ReceiverFor(UiRect& hit) const {
    for (const SceneObject* at = &hit.Object(); at != nullptr; at = at->Parent()) {
        if (HasReceiver(*at)) {
            if (UiRect* rect = at->GetComponent<UiRect>()) {
                return rect;
            }
        }
        if (const Canvas* canvas = at->GetComponent<Canvas>(); canvas && canvas->IsRoot()) {
            break;
        }
    }
    return nullptr;
}

UiRect* UiSystem::PointerTargetAt(Vec2 screen_point) {
    const std::vector<Widget>& widgets = CollectWidgets();
    // Walks from the front to the back and stops at input_from_. Counting i one past the element
    // keeps the unsigned index from wrapping below zero.
    for (size_t i = widgets.size(); i > input_from_; --i) {
        const Widget& widget = widgets[i - 1];
        if (widget.hit_target && UiRect::Contains(widget.placement, screen_point)) {
            // The first hit decides, even when it has no receiver and the result is null: a
            // raycast-target panel shields the buttons behind it.
            return ReceiverFor(*widget.rect);
        }
    }
    return nullptr;
}

void UiSystem::Deliver(UiRect* target, PointerPhase phase, const PointerEvent& event) {
    if (!IsLive(target)) {
        return;
    }
    SceneObject& object = target->Object();
    // The button hears the event before the handlers. Up is left out here because PointerUp and
    // BoundUp call the button themselves and need its answer to decide on a click.
    if (Button* button = object.GetComponent<Button>()) {
        if (phase == PointerPhase::Down) {
            button->PointerDown(event.pointer_id);
        } else if (phase == PointerPhase::Enter) {
            button->PointerEnter(event.pointer_id);
        } else if (phase == PointerPhase::Leave) {
            button->PointerLeave(event.pointer_id);
        }
    }
    for (PointerHandler* handler : object.GetComponents<PointerHandler>()) {
        // A handler may hide the widget; the ones after it then hear nothing.
        if (!IsLive(target)) {
            return;
        }
        if (!handler->Enabled()) {
            continue;
        }
        switch (phase) {
            case PointerPhase::Down:
                handler->OnPointerDown(event);
                break;
            case PointerPhase::Up:
                handler->OnPointerUp(event);
                break;
            case PointerPhase::Enter:
                handler->OnPointerEnter(event);
                break;
            case PointerPhase::Leave:
                handler->OnPointerLeave(event);
                break;
        }
    }
}

void UiSystem::Handle(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::PointerDown:
            PointerDown(event.pointer_id, event.position);
            break;
        case InputEvent::Type::PointerMove:
            PointerMove(event.pointer_id, event.position);
            break;
        case InputEvent::Type::PointerUp:
            PointerUp(event.pointer_id, event.position, event.canceled);
            break;
        case InputEvent::Type::KeyDown:
            KeyDown(event.key, event.repeat);
            break;
        case InputEvent::Type::KeyUp:
        case InputEvent::Type::ButtonUp:
            // The release is found by the event's pointer id, so that id has to equal the one
            // KeyDown or ButtonDown stored the press under. This runs during an edit too, so a key
            // held since before the edit still lets go of its widgets.
            BoundUp(event.pointer_id, event.canceled);
            break;
        case InputEvent::Type::ButtonDown:
            ButtonDown(event.button);
            break;
        case InputEvent::Type::Text:
            if (editing_ != nullptr) {
                editing_->Type(event.text);
                // Restarts the blink, so the caret stays visible while the player types.
                caret_shown_at_ = clock_.UnscaledTime();
            }
            break;
    }
}

// Sends a leave and an enter only when the target changes, so moving within one widget is silent.
void UiSystem::MoveHover(int id, PointerState& state, UiRect* target, Vec2 position) {
    if (state.hovered == target) {
        return;
    }
    UiRect* previous = state.hovered;
    // Stored before the handlers run: if the leave handler hides the new target, Forget clears
    // this field and Deliver then skips the enter.
    state.hovered = target;
    const PointerEvent event{id, position};
    Deliver(previous, PointerPhase::Leave, event);
    Deliver(target, PointerPhase::Enter, event);
}

// Order matters here: an edit elsewhere ends first, then the pointer enters the target, then goes
// down on it, and only then are selection and editing updated. Each step may run handlers that
// hide the target, so it is checked again in between.
void UiSystem::PointerDown(int id, Vec2 position) {
    if (pointers_.contains(id)) {
        return;
    }
    UiRect* target = PointerTargetAt(position);
    // A press on the field being edited keeps its edit open; a press on another object or on
    // nothing ends it and keeps the text.
    if (editing_ != nullptr && (target == nullptr || &target->Object() != &editing_->Object())) {
        EndEditing(true);
        if (!IsLive(target)) {
            target = nullptr;
        }
    }
    PointerState& state = pointers_[id];
    MoveHover(id, state, target, position);
    // Read back from the state rather than from target, because an enter handler that hides the
    // widget has made Forget set hovered to null.
    state.pressed = state.hovered;
    Deliver(state.pressed, PointerPhase::Down, {id, position});
    if (!IsLive(state.pressed)) {
        return;
    }
    SceneObject& object = state.pressed->Object();
    if (Button* button = object.GetComponent<Button>()) {
        // A pressed button becomes the starting point for later key moves, but without the tint
        // and ring, which MoveSelection turns on.
        selected_ = button;
        show_selection_ = false;
    }
    if (InputField* field = object.GetComponent<InputField>()) {
        field->BeginEdit();
    }
}

void UiSystem::PointerMove(int id, Vec2 position) {
    auto it = pointers_.find(id);
    // Only pointers that are down have a state. A mouse moving with no button held is dealt with
    // by HoveredButton when drawing.
    if (it != pointers_.end()) {
        MoveHover(id, it->second, PointerTargetAt(position), position);
    }
}

void UiSystem::PointerUp(int id, Vec2 position, bool canceled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        return;
    }
    PointerState& state = it->second;
    // Brings hovered up to the lifting point before the click test. A pointer that went down on A
    // and lifts on B gives A a leave and B an enter, then A the up and B a leave, with no click.
    MoveHover(id, state, PointerTargetAt(position), position);
    // Taken after the move, since a handler run by it may have hidden the pressed widget and
    // cleared this field.
    UiRect* pressed = state.pressed;
    const PointerEvent event{id, position};
    Button* button = IsLive(pressed) ? pressed->Object().GetComponent<Button>() : nullptr;
    // The button's PointerUp comes before the hover and cancel tests on purpose: the && chain
    // would otherwise skip it and the button would not hear of the release.
    const bool clicked =
        button != nullptr && button->PointerUp(id) && pressed == state.hovered && !canceled;
    Deliver(pressed, PointerPhase::Up, event);
    // An up handler may have hidden the widget, so the button is used again only after a fresh
    // check.
    if (clicked && IsLive(pressed)) {
        button->Click();
    }
    Deliver(state.hovered, PointerPhase::Leave, event);
    pointers_.erase(it);
}

// Returns a copy of the matching rectangles, in drawing order, because delivering to them can run
// handlers that refill the shared widget list.
std::vector<UiRect*> UiSystem::BoundTo(Key key) {
    std::vector<UiRect*> targets;
    const std::vector<Widget>& widgets = CollectWidgets();
    for (size_t i = input_from_; i < widgets.size(); ++i) {
        const KeyBinding* binding = widgets[i].rect->Object().GetComponent<KeyBinding>();
        if (binding != nullptr && binding->Binds(key)) {
            targets.push_back(widgets[i].rect);
        }
    }
    return targets;
}

std::vector<UiRect*> UiSystem::BoundTo(GamepadButton button) {
    std::vector<UiRect*> targets;
    const std::vector<Widget>& widgets = CollectWidgets();
    for (size_t i = input_from_; i < widgets.size(); ++i) {
        const KeyBinding* binding = widgets[i].rect->Object().GetComponent<KeyBinding>();
        if (binding != nullptr && binding->Binds(button)) {
            targets.push_back(widgets[i].rect);
        }
    }
    return targets;
}

// Looks among the widgets at or after input_from_, so a button under a canvas that blocks input
// below it gives false although it is still drawn.
bool UiSystem::TakesInput(const Button& button) {
    const UiRect* rect = button.GetComponent<UiRect>();
    const std::vector<Widget>& widgets = CollectWidgets();
    for (size_t i = input_from_; i < widgets.size(); ++i) {
        if (widgets[i].rect == rect) {
            return true;
        }
    }
    return false;
}

// Returns whether the key or button is used up by a binding; false lets the caller treat it as a
// navigation key.
bool UiSystem::BoundDown(int pointer_id, const std::vector<UiRect*>& targets) {
    if (targets.empty()) {
        return false;
    }
    // Already held: no second down is sent, but the press still counts as used.
    if (bound_presses_.contains(pointer_id)) {
        return true;
    }
    // Stored before delivery, so that a target hidden by one of the handlers is taken out of the
    // stored list by Forget. The loop walks the caller's list, which Forget does not touch.
    bound_presses_[pointer_id] = targets;
    for (UiRect* target : targets) {
        if (!IsLive(target)) {
            continue;
        }
        const PointerEvent event{pointer_id, target->ScreenCenter()};
        Deliver(target, PointerPhase::Enter, event);
        Deliver(target, PointerPhase::Down, event);
    }
    return true;
}

void UiSystem::BoundUp(int pointer_id, bool canceled) {
    auto it = bound_presses_.find(pointer_id);
    if (it == bound_presses_.end()) {
        return;
    }
    // Moved out and erased before any handler runs, so handlers that hide widgets cannot change
    // the list being walked; IsLive then skips the targets that have gone.
    const std::vector<UiRect*> targets = std::move(it->second);
    bound_presses_.erase(it);
    for (UiRect* target : targets) {
        if (!IsLive(target)) {
            continue;
        }
        const PointerEvent event{pointer_id, target->ScreenCenter()};
        Button* button = target->Object().GetComponent<Button>();
        // There is no hover test as in PointerUp, because a bound key cannot slide off its widget.
        const bool clicked = button != nullptr && button->PointerUp(pointer_id) && !canceled;
        Deliver(target, PointerPhase::Up, event);
        if (clicked && IsLive(target)) {
            button->Click();
        }
        Deliver(target, PointerPhase::Leave, event);
    }
}

void UiSystem::KeyDown(Key key, bool repeat) {
    // During an edit keys go to the field alone, repeats included, so a held Backspace goes on
    // deleting. Outside an edit repeats are dropped.
    if (editing_ != nullptr) {
        EditKey(key);
        return;
    }
    if (repeat || BoundDown(Input::KeyPointerId(key), BoundTo(key))) {
        return;
    }
    if (key == Key::Enter || key == Key::Space) {
        ClickSelected();
    } else if (key == Key::Tab) {
        const bool back = Input::IsKeyDown(Key::LeftShift) || Input::IsKeyDown(Key::RightShift);
        MoveSelection(back ? -1 : 1);
    } else if (key == Key::Down || key == Key::Right) {
        MoveSelection(1);
    } else if (key == Key::Up || key == Key::Left) {
        MoveSelection(-1);
    }
}

void UiSystem::ButtonDown(GamepadButton button) {
    if (editing_ != nullptr || BoundDown(Input::GamepadPointerId(button), BoundTo(button))) {
        return;
    }
    if (button == GamepadButton::A) {
        ClickSelected();
    } else if (button == GamepadButton::DpadDown || button == GamepadButton::StickDown ||
               button == GamepadButton::DpadRight || button == GamepadButton::StickRight) {
        MoveSelection(1);
    } else if (button == GamepadButton::DpadUp || button == GamepadButton::StickUp ||
               button == GamepadButton::DpadLeft || button == GamepadButton::StickLeft) {
        MoveSelection(-1);
    }
}

// Needs an open edit: KeyDown checks editing_ before calling it.
void UiSystem::EditKey(Key key) {
    caret_shown_at_ = clock_.UnscaledTime();
    if (key == Key::Enter) {
        EndEditing(true);
    } else if (key == Key::Escape) {
        EndEditing(false);
    } else {
        editing_->PressKey(key);
    }
}

// Null clears the selection; a button that is not live leaves the old selection in place. Whether
// the selection is marked on the screen is not changed here.
void UiSystem::Select(Button* button) {
    if (button == nullptr) {
        selected_ = nullptr;
        return;
    }
    if (!IsLive(button->GetComponent<UiRect>())) {
        Log::Warning("button '" + button->Object().Name() +
                     "' is not on the screen (no rectangle, or inactive) and cannot be selected");
        return;
    }
    selected_ = button;
}

void UiSystem::ClickSelected() {
    // Checked at the time of the click, because a blocking canvas may have opened above the button
    // since it was selected.
    if (selected_ != nullptr && IsLive(selected_->GetComponent<UiRect>()) &&
        TakesInput(*selected_)) {
        selected_->Click();
    }
}

void UiSystem::MoveSelection(int step) {
    std::vector<Button*> buttons;
    const std::vector<Widget>& widgets = CollectWidgets();
    for (size_t i = input_from_; i < widgets.size(); ++i) {
        Button* button = widgets[i].rect->Object().GetComponent<Button>();
        if (button != nullptr && button->Interactable()) {
            buttons.push_back(button);
        }
    }
    if (buttons.empty()) {
        return;
    }
    const auto count = static_cast<int>(buttons.size());
    const auto at = std::find(buttons.begin(), buttons.end(), selected_);
    // Used when the current selection is not among the candidates: forward starts at the first
    // button, backward at the last.
    int index = step > 0 ? 0 : count - 1;
    if (at != buttons.end()) {
        // Wraps round at both ends. The count is added because % keeps the sign: with 3 buttons,
        // stepping back from 0 gives -1 % 3 = -1, then -1 + 3 = 2, the last one.
        index = ((static_cast<int>(at - buttons.begin()) + step) % count + count) % count;
    }
    selected_ = buttons[static_cast<size_t>(index)];
    show_selection_ = true;
}

void UiSystem::BeginEditing(InputField& field) {
    if (editing_ == &field) {
        return;
    }
    // The field edited before, if there is one, keeps its text and finishes before the new one
    // takes over.
    EndEditing(true);
    editing_ = &field;
    caret_shown_at_ = clock_.UnscaledTime();
    Input::SetTextInputWanted(true);
    field.Started();
}

void UiSystem::EndEditing(bool keep) {
    if (editing_ == nullptr) {
        return;
    }
    InputField* field = editing_;
    // Cleared before Finished, so that code it runs sees no open edit and a nested call returns at
    // once.
    editing_ = nullptr;
    Input::SetTextInputWanted(false);
    field->Finished(keep);
}

// For a field that is going away during its edit: it is told through Forgotten, not Finished, and
// there is no choice of keeping or restoring the text.
void UiSystem::FieldGone(InputField& field) {
    if (editing_ == &field) {
        editing_ = nullptr;
        Input::SetTextInputWanted(false);
        field.Forgotten();
    }
}

const Button* UiSystem::HoveredButton() {
    const std::optional<Vec2> mouse = Input::MouseHoverPosition();
    // No hover while the mouse is pressed, when the pointer events already give the button its
    // state.
    if (!mouse || Input::IsPointerDown(Input::kMousePointerId)) {
        return nullptr;
    }
    const UiRect* target = PointerTargetAt(*mouse);
    const Button* button = target != nullptr ? target->Object().GetComponent<Button>() : nullptr;
    return button != nullptr && button->Interactable() ? button : nullptr;
}

const UiDrawList& UiSystem::BuildDrawList() {
    draw_list_.Clear();
    const Text* caret_text = editing_ != nullptr ? editing_->TextComponent() : nullptr;
    // Has to come before the loop: it hit-tests, which refills the widget list that the loop
    // walks.
    const Button* hovered = HoveredButton();
    for (const Widget& widget : CollectWidgets()) {
        const SceneObject& object = widget.rect->Object();
        const Button* button = object.GetComponent<Button>();
        Color tint = button != nullptr ? button->Tint() : Color{1.0f, 1.0f, 1.0f, 1.0f};
        if (button != nullptr && button == hovered) {
            tint = Times(tint, kHoverTint);
        }
        if (show_selection_ && button != nullptr && button == selected_) {
            tint = Times(tint, kSelectedTint);
        }
        for (const auto& component : object.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (graphic == nullptr || !graphic->Enabled()) {
                continue;
            }
            graphic->Draw(widget.placement, tint, draw_list_);
            if (caret_text != nullptr && graphic == caret_text) {
                // Added right after its text, so widgets later in the order cover the caret as
                // they cover the text.
                DrawCaret(*caret_text, widget.placement);
            }
        }
        // Drawn after the button's own graphics but before its children, which come later in the
        // list.
        if (show_selection_ && button != nullptr && button == selected_) {
            DrawFocusRing(widget.placement);
        }
    }
    return draw_list_;
}

void UiSystem::DrawFocusRing(const UiPlacement& placement) {
    const float pixels_per_unit = placement.PixelsPerUnit();
    if (pixels_per_unit <= 0.0f) {
        return;
    }
    // At 2 pixels per unit the ring is 2.5 units wide with a gap of 1.5, so its outer edge lies 4
    // units outside the box. The corners go through ToScreen, so the ring turns with the widget.
    const float width = kFocusRingPixels / pixels_per_unit;
    const float gap = kFocusRingGapPixels / pixels_per_unit;
    const Vec2 low = placement.bounds.min - Vec2(gap + width);
    const Vec2 high = placement.bounds.max + Vec2(gap + width);
    const auto band = [&](Vec2 a, Vec2 b) {
        UiQuad quad;
        quad.corners = {placement.ToScreen({a.x, b.y}), placement.ToScreen({b.x, b.y}),
                        placement.ToScreen({b.x, a.y}), placement.ToScreen({a.x, a.y})};
        quad.color = kFocusRing;
        draw_list_.Add(quad);
    };
    // The top and bottom bands take the full width and the side bands fit between them, so the
    // corners are covered once.
    band({low.x, high.y - width}, high);
    band(low, {high.x, low.y + width});
    band({low.x, low.y + width}, {low.x + width, high.y - width});
    band({high.x - width, low.y + width}, {high.x, high.y - width});
}

void UiSystem::DrawCaret(const Text& text, const UiPlacement& placement) {
    // Visible in the first half of each period: 0.3 s after the last key it shows, at 0.7 s it is
    // hidden, at 1.2 s it shows again. Unscaled time is used for both the start and the current
    // moment.
    if (std::fmod(clock_.UnscaledTime() - caret_shown_at_, kCaretBlinkPeriod) >=
        kCaretBlinkPeriod * 0.5f) {
        return;
    }
    const TextLayout& layout = text.LayoutIn(placement.bounds.Size());
    const Vec2 caret = layout.CaretPosition(editing_->CaretIndex());
    const float pixels_per_unit = placement.PixelsPerUnit();
    const float width = pixels_per_unit > 0.0f ? kCaretWidthPixels / pixels_per_unit : 0.0f;
    const float left = placement.bounds.min.x + caret.x;
    // The layout measures down from the box's top left, the bounds go up from the pivot, so y is
    // subtracted. With a box top of 20, a caret at 5 and a line height of 30, the caret runs from
    // 15 down to -15.
    const float top = placement.bounds.max.y - caret.y;
    const float bottom = top - layout.LineHeight();
    UiQuad quad;
    quad.corners = {placement.ToScreen({left, top}), placement.ToScreen({left + width, top}),
                    placement.ToScreen({left + width, bottom}), placement.ToScreen({left, bottom})};
    quad.color = text.GetColor();
    draw_list_.Add(quad);
}

}  // namespace engine
