/*
 * Stores one line of UTF-8 text and edits it as code points, so the caret and the limit count
 * characters. Text changes pass through SetCharacters, which enforces the limit, pulls the caret
 * back into range and refreshes the display. BeginEdit and EndEdit do not switch the editing state
 * themselves but ask the UiSystem, which has access to Started, Type, PressKey and Finished.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {
// Drops control characters, line breaks and tabs among them, which keeps the text on one line.
bool Typeable(char32_t c) {
    return c >= 0x20 && c != 0x7F;
}

// Looks by address only, so a component destroyed since is never touched.
bool HoldsComponent(const SceneObject& object, const Component* wanted) {
    for (const auto& component : object.Components()) {
        if (component.get() == wanted) {
            return true;
        }
    }
    for (const SceneObject* child : object.Children()) {
        if (HoldsComponent(*child, wanted)) {
            return true;
        }
    }
    return false;
}
}  // namespace

Text* InputField::Own(Text* text) const {
    // The order matters: the pointer may outlive its text, so it has to be found below the field's
    // object before Object() is called on it.
    if (text == nullptr || !HoldsComponent(Object(), text) || text->Object().IsBeingDestroyed()) {
        return nullptr;
    }
    return text;
}

Text* InputField::TextComponent() const {
    return Own(text_component_);
}

std::u32string InputField::Characters() const {
    return DecodeUtf8(text_);
}

void InputField::SetCharacters(const std::u32string& characters) {
    std::u32string kept = characters;
    if (character_limit_ > 0 && kept.size() > static_cast<size_t>(character_limit_)) {
        kept.resize(static_cast<size_t>(character_limit_));
    }
    text_ = EncodeUtf8(kept);
    // A caret at 8 moves to 5 when the text shrinks to five characters; Type and PressKey index
    // with it unchecked.
    caret_ = std::min(caret_, kept.size());
    Show();
}

void InputField::SetText(std::string_view text) {
    std::u32string characters = DecodeUtf8(text);
    // Filtered before the limit is applied, so dropped characters do not use it up.
    std::erase_if(characters, [](char32_t c) { return !Typeable(c); });
    SetCharacters(characters);
}

void InputField::SetCharacterLimit(int limit) {
    character_limit_ = std::max(0, limit);
    // Setting the current characters again cuts them to the new limit.
    SetCharacters(Characters());
}

void InputField::SetTextComponent(Text* text) {
    if (text != nullptr && Own(text) == nullptr) {
        Log::Warning("input field '" + Object().Name() +
                     "': its text must be on the field's object or below it; refused");
        return;
    }
    text_component_ = text;
    if (text_component_ != nullptr) {
        // With markup on, typed tags would be interpreted instead of shown.
        text_component_->SetRichText(false);
        text_component_->SetWrap(false);
    }
    Show();
}

void InputField::SetPlaceholder(Text* placeholder) {
    if (placeholder != nullptr && Own(placeholder) == nullptr) {
        Log::Warning("input field '" + Object().Name() +
                     "': its placeholder must be on the field's object or below it; refused");
        return;
    }
    placeholder_ = placeholder;
    Show();
}

void InputField::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) {
        EndEdit();
    }
}

void InputField::AddOnEndEdit(std::function<void(const std::string&)> handler) {
    if (handler) {
        on_end_edit_.push_back(std::move(handler));
    }
}

void InputField::BeginEdit() {
    if (interactable_ && Object().ActiveInHierarchy() && !Object().IsBeingDestroyed()) {
        GetScene().System<UiSystem>().BeginEditing(*this);
    }
}

void InputField::EndEdit() {
    if (editing_) {
        // True keeps what was typed, so this is not a cancel.
        GetScene().System<UiSystem>().EndEditing(true);
    }
}

void InputField::Started() {
    editing_ = true;
    text_at_start_ = text_;
    // Editing starts with the caret after the last character.
    caret_ = Characters().size();
    Show();
}

void InputField::Finished(bool keep) {
    // Cleared before the handlers run, so a handler that calls EndEdit does not end the same edit
    // twice.
    editing_ = false;
    if (!keep) {
        SetText(text_at_start_);
    }
    // A handler may add handlers or start another edit.
    const auto handlers = on_end_edit_;
    // Copied so that all handlers get the same text even if one of them changes the field.
    const std::string text = text_;
    for (const auto& handler : handlers) {
        handler(text);
    }
}

// Drops the editing state without running handlers or restoring the old text.
void InputField::Forgotten() {
    editing_ = false;
}

// Inserts at the caret and moves it along: typing "b" into "ac" with the caret at 1 gives "abc"
// and caret 2. At the limit the rest of the input is dropped; existing characters are not pushed
// out.
void InputField::Type(std::string_view utf8) {
    std::u32string characters = Characters();
    for (char32_t c : DecodeUtf8(utf8)) {
        if (!Typeable(c)) {
            continue;
        }
        if (character_limit_ > 0 && characters.size() >= static_cast<size_t>(character_limit_)) {
            break;
        }
        characters.insert(characters.begin() + static_cast<std::ptrdiff_t>(caret_), c);
        ++caret_;
    }
    SetCharacters(characters);
}

void InputField::PressKey(Key key) {
    std::u32string characters = Characters();
    switch (key) {
        case Key::Backspace:
            if (caret_ > 0) {
                characters.erase(caret_ - 1, 1);
                // Moved before SetCharacters, whose clamp then has nothing to correct: "abc" with
                // the caret at 2 becomes "ac" with the caret at 1.
                --caret_;
                SetCharacters(characters);
            }
            break;
        case Key::Delete:
            if (caret_ < characters.size()) {
                characters.erase(caret_, 1);
                SetCharacters(characters);
            }
            break;
        case Key::Left:
            caret_ = caret_ > 0 ? caret_ - 1 : 0;
            break;
        case Key::Right:
            caret_ = std::min(caret_ + 1, characters.size());
            break;
        case Key::Home:
            caret_ = 0;
            break;
        case Key::End:
            caret_ = characters.size();
            break;
        default:
            break;
    }
}

void InputField::Show() {
    if (Text* text = TextComponent()) {
        text->SetText(text_);
    }
    // The placeholder is looked up afresh through Own, since it may have been destroyed since it
    // was set.
    if (Text* placeholder = Own(placeholder_)) {
        placeholder->SetEnabled(text_.empty());
    }
}

void InputField::OnActiveChanged(bool active) {
    // Going inactive keeps the typed text, as EndEdit does.
    if (!active && editing_) {
        if (UiSystem* system = GetScene().FindSystem<UiSystem>()) {
            system->EndEditing(true);
        }
    }
}

// Tells the system whether or not an edit is running, and does not ask for the edit to be ended as
// deactivation does.
void InputField::OnDetached() {
    if (UiSystem* system = GetScene().FindSystem<UiSystem>()) {
        system->FieldGone(*this);
    }
}

}  // namespace engine
