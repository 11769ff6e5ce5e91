/*
 * Builds the rally-cross selection screen: pages of event panels side by side in one wide strip,
 * with arrows and page dots fixed over them. Two scripts share the work. The screen script
 * receives the panels' texts and scripts, the category backgrounds and the presses on a panel; the
 * carousel script receives the pages, arrows and dots. Both get their widgets through arrays
 * filled by appending, so the order of creation decides which circuit or page an index means.
 */
#include "content/menus/RallyCrossSelectionPage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/menus/MenuBackdrops.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/menus/EscenaSeleccionPruebaRallyCross.h"
#include "game/menus/GestionCarrouselDesafios.h"
#include "game/menus/PanelDesafio.h"
#include "game/state/VariablesGlobales.h"

namespace content {
namespace {

using rally::EscenaSeleccionPruebaRallyCross;
using rally::GestionCarrouselDesafios;

// Pages stand this far apart: wider than any phone screen, so only the page shown is in view.
constexpr float kPageSpacing = 2400.0f;
// Four panels span 3 * 400 + 360 = 1560 units, which fits the 1800 wide page.
constexpr int kPanelsPerPage = 4;
constexpr engine::Vec2 kPanelSize{360.0f, 560.0f};
constexpr float kPanelStep = 400.0f;

// A panel background per category: a vertical fade between two colours.
std::shared_ptr<const engine::Texture> Fade(const std::string& name, engine::Color top,
                                            engine::Color bottom) {
    constexpr int kSize = 64;
    auto texture = std::make_shared<engine::Texture>(name, kSize, kSize);
    // Without repeating, sampling at the top or bottom edge does not mix in the colour of the
    // opposite edge.
    texture->SetRepeat(false);
    for (int y = 0; y < kSize; ++y) {
        // Dividing by kSize - 1 makes the last row reach exactly 1, so row 0 is purely the first
        // colour and row 63 purely the second. For A3, row 21 gives t = 1/3 and a red of 0.16 -
        // 0.11 / 3, about 0.123.
        const float t = static_cast<float>(y) / static_cast<float>(kSize - 1);
        const engine::Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                              top.b + (bottom.b - top.b) * t, 1.0f};
        for (int x = 0; x < kSize; ++x) {
            texture->SetPixel(x, y, c);
        }
    }
    // Handed out as a pointer to const, so the pixels are fixed from here on for whoever shares
    // the texture.
    return texture;
}

// Makes one event panel, which is itself a button, and appends its number, surface text and script
// to the screen's arrays. Those arrays have no circuit number of their own, so this must run once
// per circuit, starting at 0 and rising.
void AddPanel(MenuKit& kit, engine::SceneObject& page, int circuit, float x,
              EscenaSeleccionPruebaRallyCross& screen) {
    const std::string name = "PanelDesafio" + std::to_string(circuit);
    // The circuit is captured by value because the parameter is gone once this function returns;
    // the screen script lives in the scene and is captured by reference.
    MenuButton button = kit.Button(name, page, {kCenter, {x, -30.0f}, kPanelSize}, {},
                                   [&screen, circuit] { screen.BotonCircuito(circuit); });
    // White leaves the face untinted, so that a category fade placed on it keeps its own colours.
    button.face.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    auto& panel = button.Object().AddScript<rally::PanelDesafio>();
    engine::Text& number = kit.Label(name + "_Numero", button.Object(),
                                     {kTop, {0.0f, -130.0f}, {kPanelSize.x, 180.0f}}, {},
                                     {TextRole::Title, engine::TextAnchor::MiddleCenter, true});
    number.SetFontSize(150);
    screen.array_indices.push_back(&number);
    screen.array_textos_informacion_prueba_rally_cross.push_back(&kit.Label(
        name + "_Superficie", button.Object(), {kCenter, {0.0f, -40.0f}, {kPanelSize.x, 70.0f}}, {},
        {TextRole::Heading, engine::TextAnchor::MiddleCenter, true}));
    for (size_t s = 0; s < panel.estrellas.size(); ++s) {
        // Centres three stars at -100, 0 and 100; being 84 wide, they stand 16 units apart.
        const float sx = (static_cast<float>(s) - 1.0f) * 100.0f;
        // Every star starts as an outline. The filled and outlined textures are given to the
        // screen script separately, in the page builder.
        panel.estrellas[s] = &kit.Icon(name + "_Estrella" + std::to_string(s), button.Object(),
                                       {kBottom, {sx, 100.0f}, {84.0f, 84.0f}},
                                       MenuIcon::StarOutline, kit.Style().accent);
    }
    screen.array_scripts_paneles_desafios.push_back(&panel);
}

void AddPageButtons(MenuKit& kit, engine::SceneObject& canvas, GestionCarrouselDesafios& carousel) {
    const engine::Vec2 size{120.0f, 200.0f};
    // The argument is the direction: 0 for the left arrow, 1 for the right one.
    MenuButton previous =
        kit.IconButton("BotonIzquierda", canvas, {kLeft, {100.0f, -30.0f}, size},
                       MenuIcon::ArrowLeft, [&carousel] { carousel.BotonDesplazamiento(0); });
    MenuButton next =
        kit.IconButton("BotonDerecha", canvas, {kRight, {-100.0f, -30.0f}, size},
                       MenuIcon::ArrowRight, [&carousel] { carousel.BotonDesplazamiento(1); });
    carousel.boton_izquierda = &previous.Object();
    carousel.boton_derecha = &next.Object();
    for (int p = 0; p < GestionCarrouselDesafios::kPaginas; ++p) {
        // Centres the dots for three pages, at -60, 0 and 60; a different page count would need a
        // different offset.
        const float x = (static_cast<float>(p) - 1.0f) * 60.0f;
        // Appended in page order, so a dot has the same index as its page in array_paneles.
        carousel.array_indicadores_carrousel.push_back(
            &kit.Icon("IndicadorPagina" + std::to_string(p), canvas,
                      {kBottom, {x, 60.0f}, {32.0f, 32.0f}}, MenuIcon::Circle, kit.Style().text));
    }
    carousel.color_activado = kit.Style().accent;
    carousel.color_desactivado = kit.Style().text_dim;
}

}  // namespace

void BuildRallyCrossSelectionPage(engine::Scene& scene) {
    BuildScenicBackdrop(scene);
    MenuKit kit(scene);
    engine::SceneObject& canvas = kit.Screen();
    kit.Sounds();
    auto& screen = scene.CreateObject("EscenaSeleccionPruebaRallyCross")
                       .AddScript<EscenaSeleccionPruebaRallyCross>();
    // The three fades go from a bright colour to a dark one of the same hue: blue for A3, purple
    // for A2 and red for A1.
    screen.categoriaA3 =
        Fade("FondoDesafioA3", {0.16f, 0.42f, 0.78f, 1.0f}, {0.05f, 0.12f, 0.30f, 1.0f});
    screen.categoriaA2 =
        Fade("FondoDesafioA2", {0.55f, 0.25f, 0.75f, 1.0f}, {0.18f, 0.06f, 0.28f, 1.0f});
    screen.categoriaA1 =
        Fade("FondoDesafioA1", {0.85f, 0.22f, 0.16f, 1.0f}, {0.30f, 0.05f, 0.04f, 1.0f});
    screen.textura_estrellas_desbloqueada = MenuIconTexture(MenuIcon::Star);
    screen.textura_hueco_estrella = MenuIconTexture(MenuIcon::StarOutline);

    auto& carousel =
        scene.CreateObject("GestionCarrouselDesafios").AddScript<GestionCarrouselDesafios>();
    // As wide as the distance between pages and centred on the canvas, so page 0 starts in the
    // middle of the screen.
    engine::SceneObject& frame =
        kit.Group("MarcoCarrusel", canvas, {kCenter, {0.0f, 0.0f}, {kPageSpacing, 900.0f}});
    for (int p = 0; p < GestionCarrouselDesafios::kPaginas; ++p) {
        // Pages start at 0, 2400 and 4800. A page is 1800 wide, so the nearest edge of the next
        // one lies 1500 units from the centre.
        engine::SceneObject& page =
            kit.Group("Pagina" + std::to_string(p), frame,
                      {kCenter, {kPageSpacing * static_cast<float>(p), 0.0f}, {1800.0f, 900.0f}});
        carousel.array_paneles.push_back(page.GetComponent<engine::UiRect>());
        const int first = p * kPanelsPerPage;
        // Caps the last page when the circuits do not fill it: with ten circuits, page 2 would
        // hold just 8 and 9. A page past the end gets an empty range and no panels, while circuits
        // beyond kPaginas * kPanelsPerPage would get no panel at all.
        const int last =
            std::min(first + kPanelsPerPage, rally::VariablesGlobales::kNumeroCircuitosRallyCross);
        for (int c = first; c < last; ++c) {
            // Centres however many panels the page has. Four stand at -600, -200, 200 and 600; two
            // would stand at -200 and 200.
            const float x =
                (static_cast<float>(c - first) - (static_cast<float>(last - first) - 1.0f) / 2.0f) *
                kPanelStep;
            AddPanel(kit, page, c, x, screen);
        }
    }
    // Comes after the pages for the same reason as the bar below: the arrows and dots must stay on
    // top of the sliding panels.
    AddPageButtons(kit, canvas, carousel);
    // After the pages, so the bar and its back button stay above them as they slide.
    kit.AddTopBar(canvas);
}

}  // namespace content
