#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {

class Text;

// A one-line text entry. A pointer going down on it starts editing: typed characters go in at
// the caret (up to the character limit), Backspace and Delete remove, Left, Right, Home and End
// move the caret. Enter, a pointer going down elsewhere or the field's object going inactive end
// the edit; Escape ends it too but puts back the text it started with. Every end of an edit runs
// the end-of-editing handlers with the field's text. The field shows its text in its text
// component (as typed: no markup) and its placeholder while the text is empty.
class InputField : public Component {
  public:
    const std::string& GetText() const { return text_; }
    // Cut to the character limit; does not run the end-of-editing handlers.
    void SetText(std::string_view text);
    // Characters (not bytes); 0 means no limit.
    int CharacterLimit() const { return character_limit_; }
    void SetCharacterLimit(int limit);
    // Null once that text has been destroyed.
    Text* TextComponent() const;
    // The text that shows the field's text: on the field's object or below it.
    void SetTextComponent(Text* text);
    void SetPlaceholder(Text* placeholder);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    void AddOnEndEdit(std::function<void(const std::string&)> handler);

    bool IsEditing() const { return editing_; }
    // In characters from the start of the text.
    size_t CaretIndex() const { return caret_; }
    void BeginEdit();
    void EndEdit();

  protected:
    void OnActiveChanged(bool active) override;
    void OnDetached() override;

  private:
    friend class UiSystem;
    void Started();
    // Called by the user interface when the edit ends; `keep` false puts the old text back.
    void Finished(bool keep);
    void Forgotten();
    void Type(std::string_view utf8);
    // Caret movement and deletion; the user interface handles the keys that end the edit.
    void PressKey(Key key);
    void Show();
    // `text` while it still lives on the field's object or below it, else null.
    Text* Own(Text* text) const;
    std::u32string Characters() const;
    void SetCharacters(const std::u32string& characters);

    std::string text_;
    std::string text_at_start_;
    Text* text_component_ = nullptr;
    Text* placeholder_ = nullptr;
    std::vector<std::function<void(const std::string&)>> on_end_edit_;
    size_t caret_ = 0;
    int character_limit_ = 0;
    bool interactable_ = true;
    bool editing_ = false;
};

}  // namespace engine
