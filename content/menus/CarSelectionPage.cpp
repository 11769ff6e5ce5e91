// "ESCENA_SELECCION_COCHE": the showroom's turntable in the middle with arrows either side, the
// car's data on a panel to the left, its four upgrades to the right, and under the car either
// the play button, the price with the buy button, or the category note. The upgrade purchase
// panel opens over everything but the top bar.
#include <array>
#include <string>

#include "content/menus/MenuBackdrops.h"
#include "content/menus/MenuPages.h"
#include "content/sounds/SoundLibrary.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"
#include "game/menus/AvisoSinCreditos.h"
#include "game/menus/EscenaSeleccionCoche.h"
#include "game/menus/HUDDatosCoche.h"
#include "game/texts/TextoEscenaSeleccionCoche.h"
#include "game/texts/TextoInterfaz.h"
#include "game/ui_effects/AjustePanelesLaterales.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using rally::EscenaSeleccionCoche;

// Used with both signs, so the data panel and the upgrade panel stay mirrored about the middle.
constexpr float kSidePanelX = 620.0f;
constexpr Vec2 kSidePanelSize{460.0f, 600.0f};
// Indexed by upgrade number, for the button's icon as well as the texture given to the screen. It
// needs an entry for each of Coche::kNumeroMejoras, since the loop in UpgradePanel does not check
// the range.
constexpr std::array<MenuIcon, 4> kUpgradeIcons = {MenuIcon::Power, MenuIcon::Gearbox,
                                                   MenuIcon::Weight, MenuIcon::Grip};

// What the builder functions share while the page is put together. It holds references and lives
// on BuildCarSelection's stack, so button handlers must capture the screen itself and not this
// struct, which is gone by the time they run.
struct Page {
    MenuKit& kit;
    EscenaSeleccionCoche& screen;
    rally::TextoEscenaSeleccionCoche& texts;
};

// One line of the data panel: an icon, the caption the binder writes and the value.
engine::Text& DataLine(Page& page, SceneObject& panel, const std::string& name, float y,
                       MenuIcon icon, engine::Text*& caption) {
    // Two labels with different owners come out of one call: the caption goes back through the
    // reference to a pointer, the value as the return.
    MenuKit& kit = page.kit;
    kit.Icon(name + "_Icono", panel, {kTop, {-180.0f, y}, {56.0f, 56.0f}}, icon,
             kit.Style().accent);
    // Caption and value sit either side of y: for y = -110 the caption is at -84 and the value at
    // -130. Both start empty.
    caption = &kit.Label(name + "_Titulo", panel, {kTop, {20.0f, y + 26.0f}, {340.0f, 44.0f}}, {},
                         {TextRole::Small, engine::TextAnchor::MiddleLeft, false, true});
    return kit.Label(name + "_Valor", panel, {kTop, {20.0f, y - 20.0f}, {340.0f, 56.0f}}, {},
                     {TextRole::Heading, engine::TextAnchor::MiddleLeft, true});
}

// Fills the left panel and returns its image, which BuildCarSelection passes to the side panel
// adjuster.
engine::Image& DataPanel(Page& page, SceneObject& gui) {
    MenuKit& kit = page.kit;
    SceneObject& panel =
        kit.Panel("PanelDatosCoche", gui, {kCenter, {-kSidePanelX, -20.0f}, kSidePanelSize});
    auto& data = panel.AddScript<rally::HUDDatosCoche>();
    // The screen reaches the data panel through this pointer, so it is set as soon as the script
    // exists.
    page.screen.script_hud_datos_coche = &data;
    // Each such call wires two scripts at once: the value goes to the data script, the caption to
    // the text binder. The lines lie 180 apart, at -110, -290 and -470.
    data.guitext_categoria =
        &DataLine(page, panel, "Categoria", -110.0f, MenuIcon::Flag, page.texts.texto_categoria);
    data.guitext_potencia =
        &DataLine(page, panel, "Potencia", -290.0f, MenuIcon::Power, page.texts.texto_potencia);
    data.guitext_peso =
        &DataLine(page, panel, "Peso", -470.0f, MenuIcon::Weight, page.texts.texto_peso);
    return *panel.GetComponent<engine::Image>();
}

// Builds one button per upgrade and, like DataPanel, returns the panel's image for the adjuster.
engine::Image& UpgradePanel(Page& page, SceneObject& gui) {
    MenuKit& kit = page.kit;
    SceneObject& panel =
        kit.Panel("PanelMejoras", gui, {kCenter, {kSidePanelX, -20.0f}, kSidePanelSize});
    for (int u = 0; u < rally::Coche::kNumeroMejoras; ++u) {
        const std::string name = "BotonMejora_" + std::to_string(u);
        // Gives 210, 70, -70 and -210 for upgrades 0 to 3: a step of 140 with buttons 120 high
        // leaves gaps of 20, centred on the panel. More upgrades would run off this layout.
        const float y = 210.0f - 140.0f * static_cast<float>(u);
        // The upgrade number is captured by value, so each button keeps its own; a reference to
        // the loop variable would dangle after the loop.
        MenuButton button = kit.Button(
            name, panel, {kCenter, {0.0f, y}, {400.0f, 120.0f}}, {},
            [&screen = page.screen, u] { screen.CodigoBotonAbrirPanelComprarMejora(u); });
        kit.Icon(name + "_Icono", button.Object(), {kLeft, {70.0f, 0.0f}, {70.0f, 70.0f}},
                 kUpgradeIcons[static_cast<size_t>(u)], kit.Style().text);
        // The label is moved 50 to the right and set to 260 of the button's 400 width, which
        // leaves the left side to the icon.
        auto* rect = button.label.Object().GetComponent<engine::UiRect>();
        rect->SetAnchoredPosition({50.0f, 0.0f});
        rect->SetSizeDelta({260.0f, 90.0f});
        // Label and texture are stored under the same upgrade number that the click handler
        // passes, so the three must keep one numbering.
        page.screen.array_textos_botones_mejoras[static_cast<size_t>(u)] = &button.label;
        page.screen.array_iconos_mejoras[static_cast<size_t>(u)] =
            MenuIconTexture(kUpgradeIcons[static_cast<size_t>(u)]);
    }
    return *panel.GetComponent<engine::Image>();
}

// The arrows mirror each other at 300 either side of the middle, between the two side panels.
void Arrows(Page& page, SceneObject& gui) {
    MenuKit& kit = page.kit;
    MenuButton left = kit.IconButton(
        "BotonIzquierda", gui, {kCenter, {-300.0f, 40.0f}, {110.0f, 160.0f}}, MenuIcon::ArrowLeft,
        [&screen = page.screen] { screen.CodigoBotonIzquierda(); }, ButtonKind::Quiet);
    // The binding goes on the button's own object, giving the left arrow key and the D-pad a place
    // beside the click handler.
    left.Object()
        .AddComponent<engine::KeyBinding>()
        .AddKey(engine::Key::Left)
        .AddButton(engine::GamepadButton::DpadLeft);
    MenuButton right = kit.IconButton(
        "BotonDerecha", gui, {kCenter, {300.0f, 40.0f}, {110.0f, 160.0f}}, MenuIcon::ArrowRight,
        [&screen = page.screen] { screen.CodigoBotonDerecha(); }, ButtonKind::Quiet);
    right.Object()
        .AddComponent<engine::KeyBinding>()
        .AddKey(engine::Key::Right)
        .AddButton(engine::GamepadButton::DpadRight);
}

// Under the car: exactly one of play, buy (with the price) and the category note shows.
void ActionGroups(Page& page, SceneObject& gui) {
    MenuKit& kit = page.kit;
    EscenaSeleccionCoche& screen = page.screen;
    // The three groups share this box and would overlap if shown together. The choice between them
    // is the screen's, which receives a pointer to each.
    const Box under_car{kBottom, {0.0f, 120.0f}, {760.0f, 150.0f}};

    SceneObject& play = kit.Group("HUDJugar", gui, under_car);
    screen.HUD_jugar = &play;
    MenuButton start = kit.Button(
        "BotonJugar", play, {kCenter, {0.0f, 0.0f}, {460.0f, 120.0f}}, {},
        [&screen] { screen.CodigoBotonIniciarCarrera(); }, ButtonKind::Primary);
    // The button is made without a caption; its label is handed to the text binder instead.
    page.texts.texto_boton_continuar = &start.label;

    SceneObject& buy = kit.Group("HUDComprar", gui, under_car);
    // A group gets its background here as an added image. The play group has none, as it holds
    // nothing but its button.
    buy.AddComponent<engine::Image>().SetColor(kit.Style().panel);
    screen.HUD_comprar = &buy;
    kit.Icon("IconoPrecio", buy, {kLeft, {60.0f, 0.0f}, {60.0f, 60.0f}}, MenuIcon::Coin,
             kit.Style().accent);
    // The price goes to the screen and not to the text binder, because it is a value of the car
    // shown and not a fixed caption.
    screen.texto_coste_creditos =
        &kit.Label("TextoPrecio", buy, {kLeft, {250.0f, 0.0f}, {300.0f, 90.0f}}, {},
                   {TextRole::Heading, engine::TextAnchor::MiddleLeft, true});
    MenuButton purchase = kit.Button(
        "BotonComprar", buy, {kRight, {-190.0f, 0.0f}, {340.0f, 120.0f}}, {},
        [&screen] { screen.CodigoBotonComprarCoche(); }, ButtonKind::Primary);
    page.texts.texto_comprar = &purchase.label;

    // The third alternative, drawn on the shade colour with a lock in the warning colour to set it
    // apart from the buy group.
    SceneObject& note = kit.Group("HUDMensajeCategoria", gui, under_car);
    note.AddComponent<engine::Image>().SetColor(kit.Style().shade);
    screen.HUD_mensaje_categoria_superior = &note;
    kit.Icon("IconoCandado", note, {kLeft, {60.0f, 0.0f}, {60.0f, 60.0f}}, MenuIcon::Lock,
             kit.Style().warning);
    page.texts.texto_mensaje_categoria =
        &kit.Label("TextoMensajeCategoria", note, {kCenter, {40.0f, 0.0f}, {640.0f, 140.0f}}, {},
                   {TextRole::Body, engine::TextAnchor::MiddleLeft});
}

// Builds the upgrade purchase panel once, for whichever upgrade is chosen: icon, level and cost
// are handed to the screen as pointers, while the two button captions go to the text binder.
void PurchasePanel(Page& page, SceneObject& canvas) {
    MenuKit& kit = page.kit;
    EscenaSeleccionCoche& screen = page.screen;
    // The layer hangs from the canvas and not from the gui layer, so it can cover the whole page.
    // The screen is given this cover, so switching it takes the shade and the panel together.
    SceneObject& cover = kit.Layer("PanelComprarMejora", canvas);
    cover.AddComponent<engine::Image>().SetColor(kit.Style().shade);
    screen.panel_comprar_mejora = &cover;
    SceneObject& panel =
        kit.Panel("PanelCompra", cover, {kCenter, {0.0f, -40.0f}, {760.0f, 560.0f}});
    // The power icon is just a starting picture; the screen keeps the pointer along with the icon
    // textures collected in UpgradePanel.
    screen.icono_mejora_activa =
        &kit.Icon("IconoMejoraActiva", panel, {kTop, {0.0f, -110.0f}, {130.0f, 130.0f}},
                  MenuIcon::Power, kit.Style().accent);
    screen.texto_nivel_mejora_panel_compra = &kit.Label(
        "TextoNivelMejora", panel, {kTop, {0.0f, -230.0f}, {500.0f, 80.0f}}, {}, {TextRole::Title});
    kit.Icon("IconoCosteMejora", panel, {kCenter, {-150.0f, -40.0f}, {56.0f, 56.0f}},
             MenuIcon::Coin, kit.Style().accent);
    screen.guitext_coste_mejora =
        &kit.Label("TextoCosteMejora", panel, {kCenter, {50.0f, -40.0f}, {320.0f, 70.0f}}, {},
                   {TextRole::Heading, engine::TextAnchor::MiddleLeft, true});
    MenuButton confirm = kit.Button(
        "BotonConfirmarMejora", panel, {kBottom, {-180.0f, 90.0f}, {320.0f, 110.0f}}, {},
        [&screen] { screen.CodigoBotonComprarMejora(); }, ButtonKind::Primary);
    MenuButton cancel = kit.Button(
        "BotonCancelarMejora", panel, {kBottom, {180.0f, 90.0f}, {320.0f, 110.0f}}, {},
        [&screen] { screen.CodigoBotonCerrarPanelComprarMejora(); }, ButtonKind::Quiet);
    page.texts.texto_boton_comprar = &confirm.label;
    page.texts.texto_boton_cancelar = &cancel.label;
    // Starts hidden, together with its children. The pointers stored above stay valid, as the
    // objects still exist.
    cover.SetActive(false);
}

// Over everything, below the top bar's credits, so the player sees what the purchase lacked.
rally::AvisoSinCreditos& RefusalNotice(MenuKit& kit, SceneObject& canvas, SceneObject& logic) {
    // The script sits on the logic object and not on the panel it controls, so hiding the panel
    // leaves the script's own object active.
    auto& notice = logic.AddScript<rally::AvisoSinCreditos>();
    SceneObject& panel =
        kit.Panel("AvisoSinCreditos", canvas, {kTop, {0.0f, -260.0f}, {900.0f, 120.0f}});
    panel.GetComponent<engine::Image>()->SetColor(kit.Style().negative);
    kit.Icon("AvisoSinCreditos_Icono", panel, {kLeft, {70.0f, 0.0f}, {64.0f, 64.0f}},
             MenuIcon::Coin, kit.Style().text);
    // This text is looked up once, while the page is built, and does not pass through the page's
    // text binder.
    kit.Label("AvisoSinCreditos_Texto", panel, {kCenter, {40.0f, 0.0f}, {760.0f, 100.0f}},
              rally::TextoInterfaz::Texto(rally::TextoInterfaz::kSinCreditos),
              {TextRole::Heading, engine::TextAnchor::MiddleCenter, true});
    // The script receives both the panel and the sound, so one refusal can be seen and heard.
    notice.aviso = &panel;
    notice.sonido = &kit.AddSound("SonidoSinCreditos", kRefusalBuzz);
    return notice;
}

}  // namespace

// Builds the page from back to front: showroom, gui layer, purchase panel, top bar and refusal
// notice. The canvas children are added in that order because later ones lie over earlier ones;
// moving the purchase panel after the top bar would cover the credits.
void BuildCarSelection(engine::Scene& scene) {
    const std::vector<SceneObject*> models = BuildShowroom(scene);
    MenuKit kit(scene);
    kit.Sounds();
    SceneObject& canvas = kit.Screen();
    SceneObject& logic = scene.CreateObject("LogicaSeleccionCoche");
    // Both scripts must exist before Page is made, since the builders store pointers straight into
    // their fields.
    auto& texts = logic.AddScript<rally::TextoEscenaSeleccionCoche>();
    auto& screen = logic.AddScript<EscenaSeleccionCoche>();
    screen.array_modelos_coches = models;
    screen.script_texto = &texts;
    Page page{kit, screen, texts};
    SceneObject& gui = kit.Layer("GuiEscena", canvas);
    screen.gui_escena = &gui;
    engine::Image& data = DataPanel(page, gui);
    engine::Image& upgrades = UpgradePanel(page, gui);
    Arrows(page, gui);
    ActionGroups(page, gui);
    // Needs the images of both side panels, so it comes after they are built. The data panel is
    // the reference and is also in the list to adjust.
    auto& sides = gui.AddScript<rally::AjustePanelesLaterales>();
    sides.panel_referencia = &data;
    sides.array_paneles_ajuste = {&data, &upgrades};
    PurchasePanel(page, canvas);
    TopBar bar = kit.AddTopBar(canvas);
    // The money display exists once the top bar is built, so this link cannot be made earlier with
    // the others.
    screen.script_dinero_barra_superior = &bar.money;
    screen.script_aviso_sin_creditos = &RefusalNotice(kit, canvas, logic);
}

}  // namespace content
