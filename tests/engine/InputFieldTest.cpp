/*
 * Exercises a text field by injecting taps, keys and text into the shared Input state and stepping
 * the host so that the field receives them. The fixture gives the field a text child and a
 * placeholder child, and records the value passed on at the end of an edit in a list. Tests tap
 * the field to begin editing, then compare its text, caret and drawn quads, and the recorded
 * values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::Input;
using engine::Key;

class InputFieldTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The text and placeholder are created as children of the field's object before being
        // assigned, because the field refuses a text from outside it.
        engine::SceneObject& object = Widget("campo", {0, 100}, {600, 80});
        field = &object.AddComponent<engine::InputField>();
        engine::SceneObject& shown = Scene().CreateObject("Text", &object);
        shown.AddComponent<engine::UiRect>().Fill();
        text = &shown.AddComponent<engine::Text>();
        engine::SceneObject& hint = Scene().CreateObject("Placeholder", &object);
        hint.AddComponent<engine::UiRect>().Fill();
        placeholder = &hint.AddComponent<engine::Text>();
        placeholder->SetText("Nombre...");
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        field->AddOnEndEdit([this](const std::string& value) { ended.push_back(value); });
    }

    // Down and up are queued together and delivered in one step, so the field must recognise a tap
    // that starts and finishes within a single frame.
    void Tap(engine::Vec2 at) {
        Input::InjectPointerDown(0, at);
        Input::InjectPointerUp(0, at);
        host.Step();
    }
    void Press(Key key) {
        Input::InjectKey(key, true);
        Input::InjectKey(key, false);
        host.Step();
    }
    void Type(const char* utf8) {
        Input::InjectText(utf8);
        host.Step();
    }

    engine::InputField* field = nullptr;
    engine::Text* text = nullptr;
    engine::Text* placeholder = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingEditsAtTheCaretAndEnterEndsTheEdit) {
    Tap(Center(field->Object()));
    ASSERT_TRUE(field->IsEditing());
    EXPECT_TRUE(Input::TextInputWanted());
    Type("Pepe");
    EXPECT_FALSE(placeholder->Enabled());
    // The text goes from "Pepe" to "¡Pepe", then "¡Pep" after Backspace at the end, then "¡Pepñ".
    // Left puts the caret before the ñ and Delete removes it, leaving "¡Pep" with the caret at 4.
    // That index counts characters: the text takes five bytes in UTF-8.
    Press(Key::Home);
    Type("¡");
    Press(Key::End);
    Press(Key::Backspace);
    Type("ñ");
    Press(Key::Left);
    Press(Key::Delete);
    EXPECT_EQ(field->GetText(), "¡Pep");
    EXPECT_EQ(text->GetText(), "¡Pep");
    EXPECT_EQ(field->CaretIndex(), 4u);
    EXPECT_TRUE(ended.empty());
    Press(Key::Enter);
    EXPECT_FALSE(field->IsEditing());
    EXPECT_FALSE(Input::TextInputWanted());
    EXPECT_EQ(ended, (std::vector<std::string>{"¡Pep"}));
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(10);
    Tap(Center(field->Object()));
    // Ten characters reach as far as the t, though they take 12 bytes because Ñ and ú need two
    // each. Cutting by bytes would stop earlier or split a letter.
    Type("Ñandú Martínez");
    EXPECT_EQ(field->GetText(), "Ñandú Mart");
    Type("x");
    EXPECT_EQ(field->GetText(), "Ñandú Mart");
    // The limit also applies to text set from code, and markup counts like other characters, so
    // the cut lands inside the tag.
    field->SetText("<color=red>x</color>");
    EXPECT_EQ(field->GetText(), "<color=red");
    EXPECT_FALSE(text->RichText()) << "typed text shows as typed";
}

TEST_F(InputFieldTest, TappingElsewhereOrHidingEndsTheEditAndEscapePutsTheTextBack) {
    field->SetText("Ana");
    Tap(Center(field->Object()));
    // The typed letters land after "Ana", so beginning an edit here leaves the caret at the end of
    // the existing text.
    Type("bel");
    Tap({20, 700});
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(ended, (std::vector<std::string>{"Anabel"}));

    Tap(Center(field->Object()));
    Press(Key::Backspace);
    // Escape restores the text from when this edit began, not an empty field. It reports the end
    // of the edit too, which is why the final list holds "Anabel" twice.
    Press(Key::Escape);
    EXPECT_EQ(field->GetText(), "Anabel");
    EXPECT_EQ(ended.back(), "Anabel");

    Tap(Center(field->Object()));
    Press(Key::Backspace);
    // Hiding the object ends the edit at once, with no step needed, and keeps what was typed,
    // unlike Escape.
    field->Object().SetActive(false);
    EXPECT_FALSE(field->IsEditing());
    EXPECT_EQ(ended, (std::vector<std::string>{"Anabel", "Anabel", "Anabe"}));
}

TEST_F(InputFieldTest, EmptyEditEndsWithAnEmptyTextAndTypedKeysPressNoControls) {
    int clicks = 0;
    auto& button = Widget("guardar", {0, -300}, {200, 100}).AddComponent<engine::Button>();
    button.AddOnClick([&clicks] { ++clicks; });
    button.Object().AddComponent<engine::KeyBinding>().AddKey(Key::S);
    field->SetText("Luis");
    Tap(Center(field->Object()));
    for (int i = 0; i < 4; ++i) {
        Press(Key::Backspace);
    }
    EXPECT_TRUE(placeholder->Enabled());
    // The button is bound to S, but while the field is being edited the key must not reach it. The
    // same press after Enter does click, which shows that the binding works and that editing was
    // what held it back.
    Press(Key::S);
    EXPECT_EQ(clicks, 0);
    Press(Key::Enter);
    EXPECT_EQ(ended, (std::vector<std::string>{""}));
    Press(Key::S);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputFieldTest, CaretBlinksAfterTheLastCharacterWhileEditing) {
    Tap(Center(field->Object()));
    Type("ab");
    // Quads come in drawing order, so the caret is the last one, at index 3.
    const engine::UiDrawList& list = Ui().BuildDrawList();
    // Background, two letters, then the caret with no texture right of the last letter.
    ASSERT_EQ(list.Size(), 4u);
    const engine::UiQuad& caret = list.Quads()[3];
    EXPECT_EQ(caret.texture, nullptr);
    EXPECT_GE(caret.corners[0].x, list.Quads()[2].corners[0].x);
    // 0.6 seconds runs past the half-second point, into the part of the blink where the caret is
    // not drawn.
    host.RunFor(0.6f);
    EXPECT_EQ(Ui().BuildDrawList().Size(), 3u) << "half a second later the caret is off";
}

TEST_F(InputFieldTest, ATextDestroyedOnItsOwnIsLetGo) {
    Tap(Center(field->Object()));
    Type("Ana");
    // Both components go away in the middle of an edit. The field keeps its own copy of the text,
    // so typing goes on from "Ana" to "Anabel" and then "Anabe", and it must drop its pointers to
    // what was destroyed.
    Scene().Destroy(text->Object());
    Scene().Destroy(placeholder->Object());
    host.Step();
    Type("bel");
    Press(Key::Backspace);
    EXPECT_EQ(field->TextComponent(), nullptr);
    // Drawing has no expectation of its own here: it must simply cope with a field that has lost
    // its text and placeholder.
    Ui().BuildDrawList();
    Press(Key::Enter);
    EXPECT_EQ(ended, (std::vector<std::string>{"Anabe"}));
}

TEST_F(InputFieldTest, ATextOutsideTheFieldIsRefused) {
    engine::SceneObject& elsewhere = Widget("elsewhere", {0, -200}, {600, 80});
    engine::Text& stray = elsewhere.AddComponent<engine::Text>();
    // The refused assignment leaves the earlier text in place rather than clearing it, so the
    // field goes on displaying through its own child.
    field->SetTextComponent(&stray);
    EXPECT_EQ(field->TextComponent(), text);
    field->SetText("Eva");
    EXPECT_EQ(stray.GetText(), "");
    EXPECT_EQ(text->GetText(), "Eva");
}

}  // namespace
