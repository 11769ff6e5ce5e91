/*
 * Builds the language screen: two framed language buttons, a slot holding the consent button, and
 * a return button. The logic script receives the two selection frames and every click except the
 * consent button's, while the text script receives the labels it has to fill. The logic script
 * also holds a pointer to the text script, so both are created before the buttons whose callbacks
 * and labels refer to them.
 */
#include "content/menus/LanguagePage.h"

#include <string>

#include "content/ads/BotonRetirarConsentimiento.h"
#include "content/menus/MenuBackdrops.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"
#include "game/menus/LogicaEscenaIdioma.h"
#include "game/texts/TextoEscenaIdiomas.h"

namespace content {
namespace {

constexpr engine::Vec2 kLanguageButton{560.0f, 200.0f};
constexpr float kFrameBorder = 14.0f;

// A language button with its selection frame behind it.
MenuButton AddLanguage(MenuKit& kit, engine::SceneObject& canvas, const std::string& name, float x,
                       engine::SceneObject*& frame, std::function<void()> on_click) {
    // The border is added on all sides, so the frame is 588 by 228 around a 560 by 200 button and
    // 14 units show on each edge. It is created before the button so that the button covers its
    // middle.
    engine::Image& border = kit.Picture(
        name + "_Marco", canvas, {kCenter, {x, 170.0f}, kLanguageButton + 2.0f * kFrameBorder},
        kit.Style().accent);
    frame = &border.Object();
    MenuButton button =
        kit.Button(name, canvas, {kCenter, {x, 170.0f}, kLanguageButton}, {}, std::move(on_click));
    button.label.SetFontSize(64);
    return button;
}

}  // namespace

void BuildLanguagePage(engine::Scene& scene) {
    BuildScenicBackdrop(scene);
    MenuKit kit(scene);
    engine::SceneObject& canvas = kit.Screen();
    kit.Sounds();
    kit.Icon("IconoIdioma", canvas, {kTop, {0.0f, -150.0f}, {120.0f, 120.0f}}, MenuIcon::Flag,
             kit.Style().accent);
    auto& texts = scene.CreateObject("TextoEscenaIdiomas").AddScript<rally::TextoEscenaIdiomas>();
    auto& logic = scene.CreateObject("LogicaEscenaIdioma").AddScript<rally::LogicaEscenaIdioma>();
    logic.script_texto_escena_idiomas = &texts;
    // Frame 0 belongs to Spanish and frame 1 to English; the slot passed here and the handler in
    // the callback must stay paired.
    MenuButton spanish =
        AddLanguage(kit, canvas, "BotonSpanish", -340.0f, logic.array_bordes_seleccion_idiomas[0],
                    [&logic] { logic.BotonSeleccionIdiomaES(); });
    MenuButton english =
        AddLanguage(kit, canvas, "BotonEnglish", 340.0f, logic.array_bordes_seleccion_idiomas[1],
                    [&logic] { logic.BotonSeleccionIdiomaEN(); });
    // These pointers outlive the local MenuButton values, so they rely on label referring to the
    // widget in the scene.
    texts.texto_boton_spanish = &spanish.label;
    texts.texto_boton_english = &english.label;
    // The slot spans y -165 to -55, between the frames, which end at 56, and the return button,
    // which starts at -240. The consent button fills it completely.
    engine::SceneObject& slot =
        kit.Group(kLanguageSpareSlot, canvas, {kCenter, {0.0f, -110.0f}, {640.0f, 110.0f}});
    AnadirBotonRetirarConsentimiento(kit, slot, {kCenter, {0.0f, 0.0f}, {640.0f, 110.0f}});
    MenuButton back = kit.Button(
        "BotonMenuPrincipal", canvas, {kCenter, {0.0f, -300.0f}, {640.0f, 120.0f}}, {},
        [&logic] { logic.BotonMenuPrincipal(); }, ButtonKind::Primary);
    back.Object()
        .AddComponent<engine::KeyBinding>()
        .AddKey(engine::Key::Escape)
        .AddButton(engine::GamepadButton::B);
    texts.texto_boton_menu_principal = &back.label;
}

}  // namespace content
