// Every result and menu screen of this part of the game drawn off screen at a phone's wide shape
// and at a small laptop window: the pictures go to pantallas/ beside the test for a look, and the
// test checks what a player would notice at a glance: something is drawn, no text runs out of
// its box or off the screen, and every button shown can be reached by a finger.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"
#include "tests/offscreen/OffscreenGame.h"
#include "tests/support/EstadoLimpio.h"

namespace {

namespace nombres = rally::nombres;
using VG = rally::VariablesGlobales;

// A season under way in A3 with a few records, stars and a named player.
void MitadDeTemporada() {
    // All of this is static game state, so it must be in place before the scene that reads it
    // loads. Pilot 0 is the player.
    VG::SetNombresPilotos("Ana", 0);
    VG::SetCreditos(123456);
    for (int s = 0; s < 9; ++s) {
        for (int d = 0; d < VG::kNumeroPilotos; ++d) {
            // Spreads the points over 0 to 25 without random numbers, so each run draws the same
            // table: pilot 3 on stage 2 gets (21 + 6) % 26 = 1.
            VG::SetPuntuacion(d, s, (d * 7 + s * 3) % 26);
        }
        // The records climb from 95.0 on stage 0 to 121.4 on stage 8, so no two rows show the same
        // time.
        VG::SetRecordEtapa(s, rally::Categoria::A3, 95.0f + static_cast<float>(s) * 3.3f);
    }
    VG::SetEstrellasConseguidasRallyCross(0, 3);
    VG::SetEstrellasConseguidasRallyCross(1, 2);
    VG::SetRecordRallyCross(0, rally::Categoria::A3, 88.12f);
    // Stages 0 to 8 were given points above, which makes 9 the next one.
    VG::SetIndiceCircuitoActualMundial(9);
    VG::circuito_texto_escenas = "Rally Córcega 2";
    // Falls between the times given below to pilots 2 and 3, 103.4 and 105.1, so the player is
    // neither first nor last.
    VG::tiempo_rally = 104.37f;
    VG::creditos_conseguido_por_derrape = 640;
    VG::posicion_player_rally_cross = 1;
    // Starts at 1 because the player's own time is tiempo_rally.
    for (int d = 1; d < VG::kNumeroPilotos; ++d) {
        VG::array_pilotos[d].SetTiempoEtapa(100.0f + static_cast<float>(d) * 1.7f);
    }
}

// One screen to draw. The name goes into both the picture's file name and the test's name, so it
// must be unique and hold only letters, digits and underscores; preparar runs before the scene
// loads.
struct Caso {
    const char* nombre;
    const char* escena;
    std::function<void()> preparar;
};

struct Tamano {
    int ancho;
    int alto;
};

// The parameter holds the case, the window size and the language in that order; the language is 0
// for Spanish and 1 for English.
class PantallasTest : public OffscreenGameTestConParametro<std::tuple<Caso, Tamano, int>> {
  protected:
    void SetUp() override {
        // Chosen before any scene loads, so that the texts are built in this language from the
        // start.
        rally::TextoJuego::EstablecerIdioma(std::get<2>(GetParam()));
        const Tamano tamano = std::get<1>(GetParam());
        OpenWindow(tamano.ancho, tamano.alto);
    }
};

// How much the picture varies: a blank or single-colour frame has next to none.
float Variacion(const engine::Screenshot& shot) {
    // Takes the mean distance from the picture's average colour, summed over the three channels. A
    // single colour gives 0; a picture half black and half white has a grey average and gives 1.5.
    const engine::Color media = shot.Average(0, 0, shot.Width(), shot.Height());
    float suma = 0.0f;
    int n = 0;
    // One pixel in 8 each way is enough for a mean: 14400 samples at 1280 × 720 instead of 921600.
    for (int y = 0; y < shot.Height(); y += 8) {
        for (int x = 0; x < shot.Width(); x += 8) {
            const engine::Color c = shot.Pixel(x, y);
            suma += std::abs(c.r - media.r) + std::abs(c.g - media.g) + std::abs(c.b - media.b);
            ++n;
        }
    }
    return suma / static_cast<float>(n);
}

// Checks two separate things for each text: that its laid-out extent fits its own box, and that
// the box lies on the screen. Either can fail alone, as a short text may sit in a box that hangs
// over the edge.
void ComprobarTextos(engine::Scene& scene, const engine::Vec2 pantalla) {
    for (auto* texto : scene.FindAllScripts<engine::Text>()) {
        // An empty or disabled text draws nothing, so its box may lie anywhere.
        if (texto->GetText().empty() || !texto->Enabled()) {
            continue;
        }
        const auto* rect = texto->GetComponent<engine::UiRect>();
        // A failed ASSERT leaves only this helper; the test goes on to check the buttons.
        ASSERT_NE(rect, nullptr);
        const std::string quien = texto->Object().Name() + " \"" + texto->GetText() + "\"";
        const engine::Vec2 caja = rect->Size();
        const engine::Vec2 ocupa = texto->Layout().Extent();
        // One unit of slack absorbs rounding in the glyph layout.
        EXPECT_LE(ocupa.x, caja.x + 1.0f)
            << quien << " runs out of its box: " << ocupa.x << " > " << caja.x;
        EXPECT_LE(ocupa.y, caja.y + 1.0f) << quien << " runs out of its box";
        for (const engine::Vec2& esquina : rect->ScreenCorners()) {
            EXPECT_TRUE(esquina.x >= -1.0f && esquina.x <= pantalla.x + 1.0f &&
                        esquina.y >= -1.0f && esquina.y <= pantalla.y + 1.0f)
                << quien << " is off the screen";
        }
    }
}

// Asks the UI system what a finger at the button's centre would hit and expects the button itself.
// A panel or label that takes the pointer above it fails the check, and so does a centre where
// nothing is hit, since a null target never equals the button.
void ComprobarBotones(engine::Scene& scene, const engine::Vec2 pantalla) {
    auto& ui = scene.System<engine::UiSystem>();
    for (auto* boton : scene.FindAllScripts<engine::Button>()) {
        const engine::Vec2 centro = boton->GetComponent<engine::UiRect>()->ScreenCenter();
        const std::string quien = boton->Object().Name();
        EXPECT_TRUE(centro.x > 0.0f && centro.x < pantalla.x && centro.y > 0.0f &&
                    centro.y < pantalla.y)
            << quien << " is off the screen";
        engine::UiRect* encima = ui.PointerTargetAt(centro);
        EXPECT_EQ(encima != nullptr ? &encima->Object() : nullptr, &boton->Object())
            << "something lies over " << quien;
    }
}

TEST_P(PantallasTest, IsDrawnWithEveryTextInsideAndEveryButtonReachable) {
    const auto& [caso, tamano, idioma] = GetParam();
    // Must come before Load, because the scene is to start from this state.
    caso.preparar();
    runtime.GetLoader().Load(caso.escena);
    // Two seconds in: the bars have grown, the numbers counted and the stars landed.
    for (int i = 0; i < 99; ++i) {
        // These 99 undrawn steps of 0.02 s make 1.98 s, and the drawn one after the loop completes
        // the two seconds. Only that last frame is needed for the picture.
        host->Step(0.02f, false);
    }
    host->Step(0.02f);
    // A scene that moved on to another by itself would otherwise be photographed and checked under
    // the wrong name.
    ASSERT_EQ(runtime.ActiveScene().Name(), caso.escena);
    const engine::Screenshot shot = host->Capture();
    ASSERT_EQ(shot.Width(), tamano.ancho);
    std::filesystem::create_directories("pantallas");
    const std::string nombre = std::string("pantallas/") + caso.nombre + "_" +
                               std::to_string(tamano.ancho) + "x" + std::to_string(tamano.alto) +
                               (idioma == 0 ? "_es" : "_en") + ".png";
    EXPECT_TRUE(shot.Save(nombre));
    EXPECT_GT(Variacion(shot), 0.05f) << nombre << " looks blank";
    const engine::Vec2 pantalla{static_cast<float>(tamano.ancho), static_cast<float>(tamano.alto)};
    ComprobarTextos(runtime.ActiveScene(), pantalla);
    ComprobarBotones(runtime.ActiveScene(), pantalla);
}

// Each entry runs in every size and language. CampeonatoPerdido changes nothing beyond the half
// season and so relies on campeonato_ganado being false in a fresh game.
const Caso kCasos[] = {
    {"ResultadoEtapa", nombres::kEscenaResultadoEtapa, MitadDeTemporada},
    {"ResultadoUltimaEtapa", nombres::kEscenaResultadoEtapa,
     [] {
         // Has to come first: it sets the stage index to 9 and would overwrite the 23.
         MitadDeTemporada();
         VG::SetIndiceCircuitoActualMundial(23);  // the last stage: the summary button shows
     }},
    {"ResultadoRallyCross", nombres::kEscenaResultadoRallyCross, MitadDeTemporada},
    {"Clasificacion", nombres::kEscenaClasificacion, MitadDeTemporada},
    {"CampeonatoGanado", nombres::kEscenaCampeonatoFinalizado,
     [] {
         MitadDeTemporada();
         VG::campeonato_ganado = true;
     }},
    {"CampeonatoPerdido", nombres::kEscenaCampeonatoFinalizado, MitadDeTemporada},
    {"SeleccionRallyCross", nombres::kEscenaSeleccionRallyCross, MitadDeTemporada},
    {"Idioma", nombres::kEscenaIdioma, MitadDeTemporada},
    {"Nombre", nombres::kEscenaNombre, MitadDeTemporada},
    {"Logros", nombres::kEscenaLogros, MitadDeTemporada},
};

void PrintTo(const Caso& c, std::ostream* out) {
    *out << c.nombre;
}

void PrintTo(const Tamano& c, std::ostream* out) {
    *out << c.ancho << "x" << c.alto;
}

// Ten cases in two sizes and two languages make 40 tests, so a new entry in kCasos adds four.
INSTANTIATE_TEST_SUITE_P(Pantallas, PantallasTest,
                         ::testing::Combine(::testing::ValuesIn(kCasos),
                                            ::testing::Values(Tamano{1280, 720},
                                                              Tamano{2340, 1080}),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                             // Gives names such as ResultadoEtapa_1280x720_es, the same as the
                             // picture's file name without its extension.
                             const Caso& caso = std::get<0>(info.param);
                             const Tamano& t = std::get<1>(info.param);
                             return std::string(caso.nombre) + "_" + std::to_string(t.ancho) + "x" +
                                    std::to_string(t.alto) +
                                    (std::get<2>(info.param) == 0 ? "_es" : "_en");
                         });

}  // namespace
