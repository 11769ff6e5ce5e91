// The race screen drawn off screen at a laptop window and a wide phone, in both languages, in
// each state a player meets: the initial message, the start gantry lighting up, the race with the
// drift panel open in each control scheme, the pause menu, the final message, and a rally-cross
// race with its lap and place. The pictures go to pantallas/ beside the test for a look; the test
// checks that the messages and the drift panel leave the minimap clear and that every choice of
// the pause menu can be reached by a finger.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/GUICarrera.h"
#include "game/hud/MiniMap.h"
#include "game/menus/MenuAjustes_Y_Pausa.h"
#include "game/names/Nombres.h"
#include "game/race/GestionarSalida.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"
#include "game/vehicle/Controles.h"
#include "game/vehicle/EfectosCoche.h"
#include "tests/offscreen/OffscreenGame.h"
#include "tests/support/EstadoLimpio.h"

namespace {

using VG = rally::VariablesGlobales;

struct Tamano {
    int ancho;
    int alto;
};

void PrintTo(const Tamano& tamano, std::ostream* os) {
    *os << tamano.ancho << "x" << tamano.alto;
}

class PantallaCarreraTest : public OffscreenGameTestConParametro<std::tuple<Tamano, int>> {
  protected:
    void SetUp() override {
        rally::TextoJuego::EstablecerIdioma(std::get<1>(GetParam()));
        OpenWindow(std::get<0>(GetParam()).ancho, std::get<0>(GetParam()).alto);
    }

    void Cargar(const char* escena) {
        runtime.GetLoader().Load(escena);
        host->Step(0.02f, false);
        ASSERT_EQ(runtime.ActiveScene().Name(), escena);
        inicio_ = runtime.GetClock().Time();
    }
    // Game time runs on without drawing until `segundos` since the scene began.
    void Hasta(float segundos) {
        while (runtime.GetClock().Time() - inicio_ < segundos) {
            host->Step(0.02f, false);
        }
    }
    void Foto(const std::string& estado) {
        host->Step(0.02f);
        const engine::Screenshot shot = host->Capture();
        const auto& [tamano, idioma] = GetParam();
        std::filesystem::create_directories("pantallas");
        const std::string nombre =
            "pantallas/Carrera_" + estado + "_" + std::to_string(tamano.ancho) + "x" +
            std::to_string(tamano.alto) + (idioma == 0 ? "_es" : "_en") + ".png";
        EXPECT_TRUE(shot.Save(nombre)) << nombre;
    }
    // The object's box on the screen stays off the minimap's square.
    void FueraDelMinimapa(const engine::SceneObject& objeto) {
        const auto* mapa = runtime.ActiveScene().FindScript<rally::MiniMap>();
        ASSERT_NE(mapa, nullptr);
        const engine::ViewportRect r = mapa->rect_camera;
        // The box in window pixels from the top; the map's square from the bottom.
        const auto caja = objeto.GetComponent<engine::UiRect>()->ScreenCorners();
        const float alto = static_cast<float>(std::get<0>(GetParam()).alto);
        const float arriba = alto - (r.y + r.height);
        const float abajo = alto - r.y;
        const bool aparte = caja[1].x <= r.x || r.x + r.width <= caja[0].x || caja[2].y <= arriba ||
                            abajo <= caja[0].y;
        EXPECT_TRUE(aparte) << objeto.Name() << " covers the minimap: " << caja[0].x << ","
                            << caja[0].y << " to " << caja[2].x << "," << caja[2].y << ", the map "
                            << r.x << "," << arriba << " to " << r.x + r.width << "," << abajo;
    }
    engine::Scene& Escena() { return runtime.ActiveScene(); }

    float inicio_ = 0.0f;
};

TEST_P(PantallaCarreraTest, EveryStateOfTheRaceScreenIsDrawnClearOfTheMinimap) {
    Cargar("RALLY_0_ETAPA_1_GRAN_BRETANA");
    rally::GUICarrera& gui = *Escena().FindScript<rally::GUICarrera>();
    Hasta(1.0f);
    FueraDelMinimapa(*gui.mensaje_inicial);
    Foto("MensajeInicial");
    Hasta(9.5f);
    const auto& salida = *Escena().FindScript<rally::GestionarSalida>();
    EXPECT_TRUE(salida.semaforo_2->ActiveSelf());
    Foto("Semaforo");

    // A drift under way: the race logic scores it while the car's own effects are held still.
    Hasta(11.5f);
    engine::SceneObject* coche = Escena().FindWithTag("Player");
    ASSERT_NE(coche, nullptr);
    auto* efectos = coche->GetComponent<rally::EfectosCoche>();
    efectos->SetEnabled(false);
    efectos->derrapando_velocidad_minima_puntuable = true;
    Hasta(11.6f);
    FueraDelMinimapa(*gui.texto_puntuacion_drifting->Object().Parent());
    auto& controles = *Escena().FindScript<rally::Controles>();
    const std::array<const char*, 3> esquemas = {"Botones", "Volante", "Inclinacion"};
    for (int esquema = 0; esquema < 3; ++esquema) {
        controles.ActualizarControles(static_cast<rally::EsquemaControl>(esquema));
        Hasta(11.6f + 0.3f * static_cast<float>(esquema + 1));
        Foto(std::string("Derrape_") + esquemas[static_cast<size_t>(esquema)]);
    }
    controles.ActualizarControles(rally::EsquemaControl::Botones);

    auto& menu = *Escena().FindScript<rally::MenuAjustes_Y_Pausa>();
    menu.BotonMenuPausa();
    Foto("Pausa");
    auto& ui = Escena().System<engine::UiSystem>();
    for (const auto* marcas :
         {&menu.array_marcas_seleccion_controles, &menu.array_marcas_sensibilidad_control,
          &menu.array_marcas_sensibilidad_frenos}) {
        for (const engine::Image* marca : *marcas) {
            const engine::SceneObject& boton = *marca->Object().Parent();
            const engine::UiRect* encima =
                ui.PointerTargetAt(boton.GetComponent<engine::UiRect>()->ScreenCenter());
            EXPECT_EQ(encima != nullptr ? &encima->Object() : nullptr, &boton) << boton.Name();
        }
    }
    menu.BotonContinuar();

    gui.MostrarMensajeFinal(rally::TextoJuego::mensaje_final);
    FueraDelMinimapa(*gui.mensaje_final);
    Foto("MensajeFinal");

    Cargar("CIRCUITO_RALLYCROSS_0");
    Hasta(12.0f);
    Foto("RallyCross");
}

using Parametro = std::tuple<Tamano, int>;

std::string NombreCaso(const ::testing::TestParamInfo<Parametro>& info) {
    const Tamano tamano = std::get<0>(info.param);
    return std::to_string(tamano.ancho) + "x" + std::to_string(tamano.alto) +
           (std::get<1>(info.param) == 0 ? "_es" : "_en");
}

INSTANTIATE_TEST_SUITE_P(Pantallas, PantallaCarreraTest,
                         ::testing::Combine(::testing::Values(Tamano{1280, 720},
                                                              Tamano{2340, 1080}),
                                            ::testing::Values(0, 1)),
                         NombreCaso);

}  // namespace
