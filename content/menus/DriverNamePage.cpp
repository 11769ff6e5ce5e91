/*
 * Builds the screen where the player enters a driver name: backdrop, top bar, a panel with a large
 * name line, the input box and a confirm button. The end of editing goes from the box to the field
 * script, and a press of the button goes to the scene script, which holds a pointer to the field
 * script. The scripts get their text widgets as plain pointers, so each one is wired here by hand.
 */
#include "content/menus/DriverNamePage.h"

#include <string>

#include "content/menus/MenuBackdrops.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menus/LogicaEscenaIntroducirNombreSesion.h"
#include "game/menus/LogicaTextfieldIntroducirNombre.h"
#include "game/texts/TextoEscenaEditorNombre.h"

namespace content {
namespace {

// The field the player types into: a light box with the typed text, and dots while it is empty.
engine::InputField& AddField(MenuKit& kit, engine::SceneObject& panel,
                             rally::LogicaTextfieldIntroducirNombre& field) {
    engine::Image& box =
        kit.Picture("CampoNombre", panel, {kCenter, {0.0f, -40.0f}, {700.0f, 110.0f}},
                    {1.0f, 1.0f, 1.0f, 0.92f});
    box.SetRaycastTarget(true);
    engine::Text& typed =
        kit.Label("CampoNombre_Texto", box.Object(), {kCenter, {0.0f, 0.0f}, {660.0f, 110.0f}}, {},
                  {TextRole::Heading, engine::TextAnchor::MiddleCenter, true});
    typed.SetColor({0.05f, 0.07f, 0.12f, 1.0f});
    // With rich text on, a name holding markup would be formatted instead of shown as typed.
    typed.SetRichText(false);
    engine::Text& placeholder =
        kit.Label("CampoNombre_Vacio", box.Object(), {kCenter, {0.0f, 0.0f}, {660.0f, 110.0f}},
                  "...", {TextRole::Heading, engine::TextAnchor::MiddleCenter});
    placeholder.SetColor({0.35f, 0.38f, 0.45f, 1.0f});
    auto& input = box.Object().AddComponent<engine::InputField>();
    input.SetTextComponent(&typed);
    input.SetPlaceholder(&placeholder);
    // The field takes no more than a name can keep, so the player sees the limit while typing.
    input.SetCharacterLimit(rally::LogicaTextfieldIntroducirNombre::kLongitudMaxima);
    // The string handed to the callback is ignored; the script is given the text widget itself
    // through input_text below. The reference to the script is kept for as long as the input field
    // lives.
    input.AddOnEndEdit([&field](const std::string&) { field.FinalizarEdicionNombre(); });
    field.input_text = &typed;
    return input;
}

}  // namespace

void BuildDriverNamePage(engine::Scene& scene) {
    BuildScenicBackdrop(scene);
    MenuKit kit(scene);
    engine::SceneObject& canvas = kit.Screen();
    kit.Sounds();
    kit.AddTopBar(canvas);
    scene.CreateObject("TextoEscenaEditorNombre").AddScript<rally::TextoEscenaEditorNombre>();
    engine::SceneObject& panel =
        kit.Panel("PanelNombre", canvas, {kCenter, {0.0f, -60.0f}, {1000.0f, 700.0f}});
    auto& field = scene.CreateObject("LogicaTextfieldIntroducirNombre")
                      .AddScript<rally::LogicaTextfieldIntroducirNombre>();
    engine::Text& large =
        kit.Label("NombrePilotoGrande", panel, {kTop, {0.0f, -150.0f}, {940.0f, 180.0f}}, {},
                  {TextRole::Title, engine::TextAnchor::MiddleCenter, true});
    large.SetFontSize(110);
    large.SetRichText(false);
    large.SetColor(kit.Style().accent);
    field.nombre_piloto_grande = &large;
    AddField(kit, panel, field);
    auto& logic = scene.CreateObject("LogicaEscenaIntroducirNombreSesion")
                      .AddScript<rally::LogicaEscenaIntroducirNombreSesion>();
    // Set before the button is made, so a press cannot reach BotonGuardarNombre while this pointer
    // is still unset.
    logic.script_introducir_nombre_sesion = &field;
    kit.IconButton(
        "BotonGuardarNombre", panel, {kBottom, {0.0f, 110.0f}, {300.0f, 130.0f}}, MenuIcon::Check,
        [&logic] { logic.BotonGuardarNombre(); }, ButtonKind::Primary);
}

}  // namespace content
