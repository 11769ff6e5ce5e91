// "MENU_PRINCIPAL": two big cards (championship, rally cross) with the standings under them, the
// category button at the top left, the small buttons along the bottom, and the category panel
// that opens over them.
#include <array>
#include <string>

#include "content/menus/MenuArt.h"
#include "content/menus/MenuBackdrops.h"
#include "content/menus/MenuPages.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/menus/EscenaMenuInicio.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoAvisoGuardado.h"
#include "game/texts/TextoEscenaMenuPrincipal.h"
#include "game/texts/TextoInterfaz.h"
#include "game/texts/TextoJuego.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using rally::EscenaMenuInicio;

// The cards are centred at -kCardX and +kCardX. With a width of 660 each spans from 30 to 690 on
// its side, which leaves a gap of 60 in the middle.
constexpr engine::Vec2 kCardSize{660.0f, 440.0f};
constexpr float kCardX = 360.0f;

// Card colours by category value (A1, A2, A3): the higher the category, the hotter.
constexpr std::array<std::array<Color, 2>, 3> kChampionshipColours = {{
    {{{0.55f, 0.06f, 0.06f, 1.0f}, {0.95f, 0.35f, 0.08f, 1.0f}}},
    {{{0.06f, 0.16f, 0.50f, 1.0f}, {0.20f, 0.55f, 0.95f, 1.0f}}},
    {{{0.05f, 0.32f, 0.14f, 1.0f}, {0.35f, 0.72f, 0.22f, 1.0f}}},
}};
// Indexed like the table above: first by category value, then 0 for the colour the sweep starts
// from and 1 for the one it ends in.
constexpr std::array<std::array<Color, 2>, 3> kRallyCrossColours = {{
    {{{0.35f, 0.04f, 0.30f, 1.0f}, {0.85f, 0.20f, 0.45f, 1.0f}}},
    {{{0.22f, 0.10f, 0.45f, 1.0f}, {0.55f, 0.35f, 0.90f, 1.0f}}},
    {{{0.40f, 0.22f, 0.04f, 1.0f}, {0.92f, 0.62f, 0.12f, 1.0f}}},
}};

constexpr const char* kQuitQuestion = "PreguntaSalir";

// What the panel builders share. It holds references and lives on the stack of BuildMainMenu, so a
// callback must capture the objects it refers to and not the Page.
struct Page {
    MenuKit& kit;
    EscenaMenuInicio& menu;
    rally::TextoEscenaMenuPrincipal& texts;
    SceneObject& loading;
};

// A button that leaves the screen shows the loading note while the change is on its way.
std::function<void()> Leaving(Page& page, void (EscenaMenuInicio::*handler)()) {
    // These captures bind to the objects behind page, not to page, which is gone by the time a
    // button is pressed.
    return [&menu = page.menu, &loading = page.loading, handler] {
        (menu.*handler)();
        // Read after the handler has run: the note shows if a scene load is now under way, and
        // stays hidden if the handler left the flag false.
        loading.SetActive(rally::Herramientas::cargando_escena);
    };
}

// Makes one big card and hands its face, badge and caption back through the reference parameters.
// Callers pass the pointer fields of the scripts directly, so the card is wired as it is built.
// Badge and caption start empty.
void Card(Page& page, SceneObject& parent, const std::string& name, float x,
          void (EscenaMenuInicio::*handler)(), engine::Image*& face, engine::Text*& badge,
          engine::Text*& caption) {
    MenuKit& kit = page.kit;
    MenuButton card =
        kit.Button(name, parent, {kCenter, {x, 70.0f}, kCardSize}, {}, Leaving(page, handler));
    // White, so the face does not tint the card picture.
    card.face.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    face = &card.face;
    badge = &kit.Label(name + "_Categoria", card.Object(),
                       {kTopLeft, {90.0f, -70.0f}, {140.0f, 100.0f}}, {},
                       {TextRole::Title, engine::TextAnchor::MiddleCenter, true});
    caption = &card.label;
    caption->SetFontSize(kit.Style().heading_size);
    // The button's own label serves as the caption. It moves down, clear of the badge in the top
    // left corner, and its width follows the card: 660 - 60 = 600.
    auto* rect = card.label.Object().GetComponent<engine::UiRect>();
    rect->SetAnchoredPosition({0.0f, -60.0f});
    rect->SetSizeDelta({kCardSize.x - 60.0f, 120.0f});
}

// Fills the main panel in two columns, a card with a wide button under it in each, and stores the
// widgets in the menu and text scripts as it goes.
void MainPanel(Page& page, SceneObject& canvas) {
    MenuKit& kit = page.kit;
    EscenaMenuInicio& menu = page.menu;
    SceneObject& panel = kit.Layer("PanelMenuPrincipal", canvas);
    menu.panel_menu_principal = &panel;
    Card(page, panel, "BotonCampeonato", -kCardX, &EscenaMenuInicio::CodigoBotonContinuarMundial,
         menu.fondo_boton_campeonato, menu.guitext_categoria[0],
         page.texts.texto_boton_continuar_mundial);
    // What the button says when the binder leaves it alone: the season that starts afresh.
    page.texts.texto_boton_continuar_mundial->SetText(
        rally::TextoJuego::boton_nuevo_campeonato_de_rally);
    // The name must match the one passed to Card above, because the result of the lookup is
    // dereferenced at once.
    SceneObject& campeonato = *panel.FindChild("BotonCampeonato");
    kit.Icon("IconoProximaEtapa", campeonato, {kBottom, {-250.0f, 60.0f}, {44.0f, 44.0f}},
             MenuIcon::Flag, kit.Style().text);
    menu.guitext_proxima_etapa =
        &kit.Label("TextoProximaEtapa", campeonato, {kBottom, {30.0f, 60.0f}, {480.0f, 60.0f}}, {},
                   {TextRole::Body, engine::TextAnchor::MiddleLeft});
    // No script keeps this caption, since its text is fixed here; the local pointer only receives
    // what Card hands back.
    engine::Text* rally_cross = nullptr;
    Card(page, panel, "BotonRallyCross", kCardX, &EscenaMenuInicio::CodigoBotonRallyCross,
         menu.fondo_boton_rally_cross, menu.guitext_categoria[1], rally_cross);
    rally_cross->SetText("RALLY CROSS");
    // Lined up with the card above through kCardX and kCardSize.x. The card's lower edge is at 70
    // - 220 = -150 and this button's upper edge at -240 + 50 = -190, so 40 stays free between
    // them.
    MenuButton standings = kit.Button(
        "BotonClasificacion", panel, {kCenter, {-kCardX, -240.0f}, {kCardSize.x, 100.0f}}, {},
        Leaving(page, &EscenaMenuInicio::CodigoBotonClasificacionMundial));
    standings.label.SetFontSize(kit.Style().small_size);
    page.texts.texto_boton_clasificacion_mundial = &standings.label;
    // The button's own label stays empty; icon and caption are separate children. The icon covers
    // x from -160 to -100 and the caption starts at 60 - 130 = -70.
    MenuButton records =
        kit.Button("BotonLogros", panel, {kCenter, {kCardX, -240.0f}, {kCardSize.x, 100.0f}}, {},
                   Leaving(page, &EscenaMenuInicio::CodigoBotonLogros));
    kit.Icon("BotonLogros_Icono", records.Object(), {kCenter, {-130.0f, 0.0f}, {60.0f, 60.0f}},
             MenuIcon::Chart, kit.Style().accent);
    kit.Label("BotonLogros_Rotulo", records.Object(), {kCenter, {60.0f, 0.0f}, {260.0f, 80.0f}},
              rally::TextoInterfaz::Texto(rally::TextoInterfaz::kEstadisticas),
              {TextRole::Body, engine::TextAnchor::MiddleLeft, true});
    // Both arrays use the category value as index, like the colour tables. CardTexture itself
    // holds on to a picture only weakly, so these slots keep them alive, and CategoryPanel gets
    // the same championship pictures when it asks for the same colours.
    for (size_t c = 0; c < 3; ++c) {
        menu.texturas_boton_campeonato[c] =
            CardTexture(kChampionshipColours[c][0], kChampionshipColours[c][1]);
        menu.texturas_boton_rally_cross[c] =
            CardTexture(kRallyCrossColours[c][0], kRallyCrossColours[c][1]);
    }
}

// The button hangs from the canvas and not from the main panel, so switching that panel off does
// not take it along. It opens a panel on the same screen, hence a plain callback instead of
// Leaving.
void CategoryButton(Page& page, SceneObject& canvas) {
    MenuKit& kit = page.kit;
    MenuButton open = kit.Button(
        "BotonAbrirPanelCategorias", canvas, {kTopLeft, {250.0f, -80.0f}, {420.0f, 100.0f}}, {},
        [&menu = page.menu] { menu.BotonAbrirPanelCategorias(); }, ButtonKind::Quiet);
    kit.Icon("BotonAbrirPanelCategorias_Icono", open.Object(),
             {kLeft, {50.0f, 0.0f}, {48.0f, 48.0f}}, MenuIcon::Gearbox, kit.Style().accent);
    page.menu.boton_abrir_panel_categorias = &open.Object();
    page.texts.texto_boton_categorias = &open.label;
}

// Builds the small buttons from a table. The arrays smalls, x, width and made share one index, so
// an entry added or moved in one must be changed in the others too.
void BottomPanel(Page& page, SceneObject& canvas) {
    MenuKit& kit = page.kit;
    SceneObject& bottom =
        kit.Group("PanelInferior", canvas, {kBottom, {0.0f, 90.0f}, {1400.0f, 110.0f}});
    page.menu.panel_inferior = &bottom;
    struct Small {
        const char* name;
        std::string label;
        void (EscenaMenuInicio::*handler)();
    };
    // The driver name in slot 0 is read once, while the screen is built; this code does not
    // refresh the label afterwards.
    const std::array<Small, 3> smalls = {{
        {"BotonIdioma", "Español | English", &EscenaMenuInicio::CodigoBotonSeleccionIdioma},
        {"BotonNombre", rally::VariablesGlobales::GetNombresPilotos(0),
         &EscenaMenuInicio::CodigoBotonNombre},
        {"BotonSalir", "✕", &EscenaMenuInicio::CodigoBotonSalir},
    }};
    // Centres and widths inside the 1400 wide group: the buttons cover -660 to -180, -120 to 360
    // and 480 to 640.
    const std::array<float, 3> x = {-420.0f, 120.0f, 560.0f};
    const std::array<float, 3> width = {480.0f, 480.0f, 160.0f};
    // Starts as null pointers, and the web build leaves the quit entry that way.
    std::array<SceneObject*, 3> made{};
    for (size_t i = 0; i < smalls.size(); ++i) {
        // The quit entry is told apart by its handler, not by its index. In this table that
        // handler serves only for the comparison: the button opens the question, and the
        // question's yes button makes the real call.
        const bool leaves_screen = smalls[i].handler != &EscenaMenuInicio::CodigoBotonSalir;
#ifdef __EMSCRIPTEN__
        // A page cannot close its own tab: the browser's controls leave the game.
        if (!leaves_screen) {
            continue;
        }
#endif
        MenuButton button = kit.Button(
            smalls[i].name, bottom, {kCenter, {x[i], 0.0f}, {width[i], 100.0f}}, smalls[i].label,
            leaves_screen
                ? Leaving(page, smalls[i].handler)
                : std::function<void()>([&scene = kit.GetScene()] {
                      // QuitQuestion runs after this panel is built and leaves its cover inactive,
                      // so the cover is looked up at press time with a search that includes
                      // inactive objects.
                      if (SceneObject* question = scene.FindIncludingInactive(kQuitQuestion)) {
                          question->SetActive(true);
                      }
                  }),
            ButtonKind::Quiet);
        button.label.SetFontSize(kit.Style().body_size);
        made[i] = &button.Object();
    }
    // The driver's button says what it is for, also before a name is set.
    SceneObject& name = *made[1];
    kit.Icon("BotonNombre_Icono", name, {kLeft, {45.0f, 0.0f}, {50.0f, 50.0f}}, MenuIcon::Person,
             kit.Style().accent);
    kit.Label("BotonNombre_Rotulo", name, {kLeft, {255.0f, 26.0f}, {320.0f, 36.0f}},
              rally::TextoInterfaz::Texto(rally::TextoInterfaz::kPiloto),
              {TextRole::Small, engine::TextAnchor::MiddleLeft, true, true});
    // The label that the kit made for the button becomes the lower line, under the small caption.
    // Both boxes start 255 - 160 = 95 from the left edge, past the icon, which ends at 70. The
    // lookup depends on the kit naming the label with the suffix _Texto.
    auto* label = name.FindChild("BotonNombre_Texto")->GetComponent<engine::UiRect>();
    label->Place(kLeft, {255.0f, -14.0f}, {320.0f, 56.0f});
    name.FindChild("BotonNombre_Texto")
        ->GetComponent<engine::Text>()
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
}

// Quitting is asked once more: the cross is easy to hit on the way to the language button.
void QuitQuestion(Page& page, SceneObject& canvas) {
    MenuKit& kit = page.kit;
    // The panel is a child of the shade, so one SetActive on the shade opens or closes the whole
    // question.
    SceneObject& cover = kit.Shade(kQuitQuestion, canvas).Object();
    SceneObject& panel =
        kit.Panel("PanelPreguntaSalir", cover, {kCenter, {0.0f, 0.0f}, {800.0f, 360.0f}},
                  rally::TextoInterfaz::Texto(rally::TextoInterfaz::kSalirDelJuego));
    kit.Button(
        "BotonSalirSi", panel, {kBottom, {-190.0f, 100.0f}, {320.0f, 110.0f}},
        rally::TextoInterfaz::Texto(rally::TextoInterfaz::kSi),
        [&menu = page.menu] { menu.CodigoBotonSalir(); }, ButtonKind::Primary);
    MenuButton no = kit.Button("BotonSalirNo", panel, {kBottom, {190.0f, 100.0f}, {320.0f, 110.0f}},
                               rally::TextoInterfaz::Texto(rally::TextoInterfaz::kNo),
                               [&cover] { cover.SetActive(false); });
    // Escape and the gamepad's B answer no, so backing out of the question never quits the game.
    no.Object()
        .AddComponent<engine::KeyBinding>()
        .AddKey(engine::Key::Escape)
        .AddButton(engine::GamepadButton::B);
    cover.SetActive(false);
}

// Builds one large button per category. Each hands its category value to BotonCategoria, and those
// that can show a lock also get a note, which is passed to the menu script together with the
// button.
void CategoryPanel(Page& page, SceneObject& canvas) {
    MenuKit& kit = page.kit;
    EscenaMenuInicio& menu = page.menu;
    SceneObject& panel = kit.Layer("PanelCategorias", canvas);
    menu.panel_categorias = &panel;
    struct Choice {
        const char* name;
        int value;
        // Addresses of the text script's pointer fields, so the loop can fill them in. A null note
        // marks a category without a lock note.
        engine::Text** title;
        engine::Text** note;
    };
    rally::TextoEscenaMenuPrincipal& texts = page.texts;
    // Listed in screen order from left to right, which is the reverse of the values. Colours,
    // letters and the callback use value, never the loop index.
    const std::array<Choice, 3> choices = {{
        {"BotonCategoriaA3", 2, &texts.texto_titulo_categoria_A3, nullptr},
        {"BotonCategoriaA2", 1, &texts.texto_titulo_categoria_A2,
         &texts.texto_desbloqueo_categoria_A2},
        {"BotonCategoriaA1", 0, &texts.texto_titulo_categoria_A1,
         &texts.texto_desbloqueo_categoria_A1},
    }};
    for (size_t i = 0; i < choices.size(); ++i) {
        const Choice& choice = choices[i];
        // Gives -560, 0 and 560; at a width of 500 the buttons stand 60 apart.
        const float x = -560.0f + 560.0f * static_cast<float>(i);
        const auto category = static_cast<rally::Categoria>(choice.value);
        // The value is copied into the callback because choices is a local array that ends with
        // this function.
        MenuButton button =
            kit.Button(choice.name, panel, {kCenter, {x, 40.0f}, {500.0f, 560.0f}}, {},
                       [&menu, value = choice.value] { menu.BotonCategoria(value); });
        button.face.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        button.face.SetTexture(
            CardTexture(kChampionshipColours[static_cast<size_t>(choice.value)][0],
                        kChampionshipColours[static_cast<size_t>(choice.value)][1]));
        kit.Label(std::string(choice.name) + "_Letras", button.Object(),
                  {kCenter, {0.0f, 90.0f}, {400.0f, 200.0f}}, rally::TextoCategoria(category),
                  {TextRole::Title, engine::TextAnchor::MiddleCenter, true})
            .SetFontSize(160);
        *choice.title = &button.label;
        // Heights from the centre of the 560 tall button: the letters run from 190 down to -10,
        // the title sits around -70, and the lock note runs from -135 to -265.
        auto* rect = button.label.Object().GetComponent<engine::UiRect>();
        rect->SetAnchoredPosition({0.0f, -70.0f});
        rect->SetSizeDelta({460.0f, 80.0f});
        // Skips the note and both menu arrays, so A3 has no slot in them.
        if (choice.note == nullptr) {
            continue;
        }
        SceneObject& note = kit.Group(std::string(choice.name) + "_Bloqueo", button.Object(),
                                      {kBottom, {0.0f, 80.0f}, {460.0f, 130.0f}});
        note.AddComponent<engine::Image>().SetColor(kit.Style().shade);
        kit.Icon("IconoCandado", note, {kLeft, {45.0f, 0.0f}, {56.0f, 56.0f}}, MenuIcon::Lock,
                 kit.Style().warning);
        *choice.note = &kit.Label("TextoBloqueo", note, {kCenter, {35.0f, 0.0f}, {360.0f, 120.0f}},
                                  {}, {TextRole::Small, engine::TextAnchor::MiddleLeft});
        // The menu arrays leave out A3, so A2 (i = 1) goes to slot 0 and A1 (i = 2) to slot 1. The
        // entry without a note has to stay first: at i = 0 the unsigned subtraction would wrap
        // around to a huge index.
        const size_t slot = i - 1;
        menu.array_botones_categorias[slot] = &button.button;
        menu.array_informacion_desbloqueo_categoria[slot] = &note;
    }
}

// Shown only when this run cannot save: a silent loss is worse than a message.
void SaveWarning(MenuKit& kit, SceneObject& canvas, SceneObject& logic) {
    // The label starts empty and its pointer goes to the script, which sits on the shared logic
    // object and not on the label.
    engine::Text& line =
        kit.Label("TextoAvisoGuardado", canvas, {kBottom, {0.0f, 200.0f}, {1500.0f, 60.0f}}, {},
                  {TextRole::Body, engine::TextAnchor::MiddleCenter, true});
    line.SetColor(kit.Style().warning);
    logic.AddScript<rally::TextoAvisoGuardado>().texto_aviso = &line;
}

}  // namespace

// Builds the whole screen. The text and menu scripts come before the panels because the builders
// write widget pointers into their fields, and the Page can only be filled once both scripts and
// the loading label exist.
void BuildMainMenu(engine::Scene& scene) {
    BuildScenicBackdrop(scene);
    MenuKit kit(scene);
    kit.Sounds();
    SceneObject& canvas = kit.Screen();
    SceneObject& logic = scene.CreateObject("LogicaMenuPrincipal");
    auto& texts = logic.AddScript<rally::TextoEscenaMenuPrincipal>();
    engine::Text& loading =
        kit.Label("TextoCargando", canvas, {kBottomRight, {-220.0f, 60.0f}, {380.0f, 70.0f}}, {},
                  {TextRole::Body, engine::TextAnchor::MiddleRight, false, true});
    texts.texto_cargando = &loading;
    // Created last among the scripts so its OnCreate finds every widget wired.
    auto& menu = logic.AddScript<EscenaMenuInicio>();
    menu.script_texto_escena = &texts;
    // The loading object belongs to the same label that the text script holds as texto_cargando;
    // the buttons made through Leaving switch it on and off.
    Page page{kit, menu, texts, loading.Object()};
    MainPanel(page, canvas);
    CategoryButton(page, canvas);
    BottomPanel(page, canvas);
    CategoryPanel(page, canvas);
    SaveWarning(kit, canvas, logic);
    QuitQuestion(page, canvas);
    // Hidden until a button made through Leaving finds a scene load under way.
    loading.Object().SetActive(false);
}

}  // namespace content
