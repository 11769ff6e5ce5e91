/*
 * Races a stage twice with the autopilot to check how the best run is kept, shown as a ghost,
 * exported to a file and left in place by a slower run. A second test switches the ghost off in
 * the pause menu and loads the stage again. Cargar starts a race and Terminar carries it through
 * to the result scene, after which the saved run can be read back. The order matters: the first
 * race supplies the ghost, the times and the splits that the second is measured against.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "content/cars/EscenaPruebaCoche.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/controls/PilotoAutomatico.h"
#include "game/race/GameLogic.h"
#include "game/replay/CocheFantasma.h"
#include "game/replay/FantasmasGuardados.h"
#include "game/replay/TiemposParciales.h"
#include "game/results/EscenaResultadoEtapaMundialRally.h"
#include "game/state/VariablesGlobales.h"
// After the content it uses.
#include "AutopilotSession.h"

namespace {

constexpr const char* kEtapa = "RALLY_0_ETAPA_1_GRAN_BRETANA";
// Saved runs are looked up by scene name and category number, so this is the number that goes with
// kEtapa.
constexpr int kA3 = static_cast<int>(rally::Categoria::A3);

// The first stage raced twice by the autopilot, the second time slower: the second race has
// the first as its ghost, and the first stays the saved best.
class FantasmaEtapaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rally::VariablesGlobales::coche_seleccionado = 0;
        rally::VariablesGlobales::categoria_seleccionada = rally::Categoria::A3;
    }

    // The scene returned is replaced by the next load, and by the result scene once the race is
    // over.
    engine::Scene& Cargar() {
        sesion.runtime.GetLoader().Load(kEtapa);
        sesion.host.Step();
        return sesion.runtime.ActiveScene();
    }
    // Races to the finish, then on until the stage result has been written.
    float Terminar(engine::Scene& scene) {
        auto* logica = scene.FindScript<rally::GameLogic>();
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; after a
        // timeout the helper carries on and still returns a time.
        EXPECT_TRUE(sesion.host.RunUntil([&] { return logica->final_carrera; }, 400.0f));
        // Read at the finish, before the game moves on to the result scene.
        const float tiempo = rally::VariablesGlobales::tiempo_rally;
        EXPECT_TRUE(sesion.host.RunUntil(
            [&] {
                // The active scene is asked for anew on each check, since the result replaces the
                // race while this waits; the scene passed in is no longer used by then.
                return sesion.runtime.ActiveScene()
                           .FindScript<rally::EscenaResultadoEtapaMundialRally>() != nullptr;
            },
            30.0f));
        // Finding the result script shows that its scene exists; one more frame gives it time to
        // do its work.
        sesion.host.Step();
        return tiempo;
    }
    void Tap(const char* nombre) {
        engine::SceneObject* boton = sesion.runtime.ActiveScene().FindIncludingInactive(nombre);
        ASSERT_NE(boton, nullptr) << nombre;
        const engine::Vec2 at = boton->GetComponent<engine::UiRect>()->ScreenCenter();
        engine::Input::InjectTouchDown(1, at);
        sesion.host.Step();
        engine::Input::InjectTouchUp(1, at);
        sesion.host.Step();
    }

    AutopilotSession sesion;
};

TEST_F(FantasmaEtapaTest, TheSecondSlowerRaceHasTheFirstAsItsGhostAndTheFirstStaysBest) {
    engine::Scene& primera = Cargar();
    // There must be no ghost yet, or the later checks could be reading a run kept from before.
    ASSERT_EQ(primera.FindScript<rally::CocheFantasma>()->Fantasma(), nullptr);
    const float mejor = Terminar(primera);
    std::optional<rally::ArchivoFantasma> guardado = rally::FantasmasGuardados::Leer(kEtapa, kA3);
    ASSERT_TRUE(guardado.has_value()) << "the first run was not kept";
    EXPECT_FLOAT_EQ(guardado->tiempo, mejor);
    // Splits count from the start, not from the split before, so they rise towards the final time.
    // For a run of 150 s the first must come after 30 s and the second between it and 150 s.
    EXPECT_GT(guardado->parciales[0], 0.2f * mejor);
    EXPECT_GT(guardado->parciales[1], guardado->parciales[0]);
    EXPECT_LT(guardado->parciales[1], mejor);

    // The result lists the splits and saves the run as a ghost file in the game's folder.
    engine::Scene& resultado = sesion.runtime.ActiveScene();
    // rfind with position 0 can match only at the beginning, so a result of 0 means that the text
    // starts with these words.
    EXPECT_EQ(resultado.FindIncludingInactive("TextoParciales")
                  ->GetComponent<engine::Text>()
                  ->GetText()
                  .rfind("Parcial 1  00:", 0),
              0u);
    const std::filesystem::path carpeta =
        std::filesystem::path(::testing::TempDir()) / "datos_fantasma_etapa";
    // Set before the tap, so that the export lands in the test's temporary folder. It is unset
    // again before the next ASSERT, which could otherwise leave the variable behind for later
    // tests.
    setenv("XDG_DATA_HOME", carpeta.c_str(), 1);
    Tap("BotonExportarFantasma");
    const std::filesystem::path archivo =
        carpeta / "rally" / "fantasmas" / "RALLY_0_ETAPA_1_GRAN_BRETANA_2.fantasma";
    std::string problema;
    const auto exportado = rally::ArchivoFantasma::LeerArchivo(archivo, problema);
    unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(exportado.has_value()) << problema;
    // Comparing the written form covers all that Escribir puts out, not just the time and the
    // splits.
    EXPECT_EQ(exportado->Escribir(), guardado->Escribir());
    std::filesystem::remove_all(carpeta);

    engine::Scene& segunda = Cargar();
    // A lower top speed makes this run the slower one, which the signs, the colour and the final
    // comparison below depend on.
    segunda.FindScript<rally::PilotoAutomatico>()->velocidad_maxima = 28.0f;
    auto* fantasma = segunda.FindScript<rally::CocheFantasma>();
    ASSERT_NE(fantasma->Fantasma(), nullptr);
    EXPECT_FLOAT_EQ(fantasma->Fantasma()->tiempo, mejor);
    ASSERT_NE(fantasma->Modelo(), nullptr);
    EXPECT_TRUE(fantasma->Modelo()->ActiveInHierarchy());
    engine::SceneObject* coche = segunda.FindWithTag("Player");
    // On the grid the ghost stands where the car stands.
    EXPECT_LT(glm::length(fantasma->Modelo()->Position() - coche->Position()), 1.0f);

    // At each split the faster ghost's lead shows in red for three seconds.
    auto* parciales = segunda.FindScript<rally::TiemposParciales>();
    const auto* texto =
        segunda.FindIncludingInactive("PanelParciales_Fantasma")->GetComponent<engine::Text>();
    for (int i = 0; i < rally::TiemposParciales::kParciales; ++i) {
        // A split reads 0 until the car reaches it, so a positive value marks the moment of
        // crossing.
        ASSERT_TRUE(sesion.host.RunUntil([&] { return parciales->Parciales()[i] > 0.0f; }, 200.0f));
        EXPECT_TRUE(parciales->PanelVisible());
        EXPECT_GT(parciales->DiferenciasFantasma()[i], 0.0f);
        // Own time minus the ghost's: 62.0 s against 55.5 s gives 6.5, positive because the car is
        // behind.
        EXPECT_NEAR(parciales->DiferenciasFantasma()[i],
                    parciales->Parciales()[i] - guardado->parciales[i], 1e-3f);
        EXPECT_EQ(texto->GetColor(), rally::TiemposParciales::kRojo);
        EXPECT_EQ(texto->GetText().rfind("Fantasma  +", 0), 0u) << texto->GetText();
        EXPECT_GT(glm::length(fantasma->Modelo()->Position() - coche->Position()), 10.0f);
        // Checks at 2.9 s and 3.1 s enclose the three seconds without depending on the exact frame
        // in which the panel goes.
        sesion.host.RunFor(2.9f);
        EXPECT_TRUE(parciales->PanelVisible());
        sesion.host.RunFor(0.2f);
        EXPECT_FALSE(parciales->PanelVisible());
    }

    const float lenta = Terminar(segunda);
    EXPECT_GT(lenta, mejor);
    // Read from the save again, because the earlier copy would not show a change made by the
    // second finish.
    guardado = rally::FantasmasGuardados::Leer(kEtapa, kA3);
    ASSERT_TRUE(guardado.has_value());
    EXPECT_FLOAT_EQ(guardado->tiempo, mejor) << "the slower run took the best run's place";
}

TEST_F(FantasmaEtapaTest, ThePauseMenuSwitchesTheGhostOffAndTheSaveRemembers) {
    engine::Scene& scene = Cargar();
    auto* fantasma = scene.FindScript<rally::CocheFantasma>();
    EXPECT_TRUE(fantasma->Visible());
    Tap("BotonPausa");
    Tap("BotonFantasma_1");
    EXPECT_FALSE(fantasma->Visible());
    // The fallback is 1, so a missing key would read as switched on; a 0 shows that the choice was
    // stored.
    EXPECT_EQ(engine::PreferencesStore::Active().GetInt(rally::CocheFantasma::kClave, 1), 0);
    EXPECT_TRUE(scene.FindIncludingInactive("BotonFantasma_1_Marca")->ActiveSelf());
    EXPECT_FALSE(scene.FindIncludingInactive("BotonFantasma_0_Marca")->ActiveSelf());
    // The new scene has a new CocheFantasma, so it can be hidden here only if it took up the saved
    // choice.
    engine::Scene& otra = Cargar();
    EXPECT_FALSE(otra.FindScript<rally::CocheFantasma>()->Visible());
}

}  // namespace
