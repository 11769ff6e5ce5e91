/*
 * Plays one rally cross event as a player would: main menu, carousel, car choice and preload, then
 * circuit 0, its result scene and back to the menu. What one scene hands to the next is held in
 * the static VariablesGlobales, which the test both seeds and reads back. Each step opens the
 * scene in which the next one clicks, so the order of the steps is fixed.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ResultadosScenario.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/ControlCocheIA.h"
#include "game/menus/GestionCarrouselDesafios.h"
#include "game/names/Nombres.h"
#include "game/results/EscenaResultadoPruebaRallyCross.h"

namespace {

namespace nombres = rally::nombres;
using VG = rally::VariablesGlobales;

class RallyCrossScenarioTest : public menu_scenario::ResultadosScenario {};

TEST_F(RallyCrossScenarioTest, FromTheCarouselThroughARaceToItsStarsAndBack) {
    VG::categorias_mostradas_inicio = true;
    Open(nombres::kEscenaMenuPrincipal);
    ASSERT_TRUE(ClickAndWait("BotonRallyCross", nombres::kEscenaSeleccionRallyCross));
    const auto* carrusel = Active().FindScript<rally::GestionCarrouselDesafios>();
    ASSERT_NE(carrusel, nullptr);
    EXPECT_EQ(Shown("BotonIzquierda"), nullptr) << "hidden on the first page";
    Click("BotonDerecha");
    EXPECT_EQ(carrusel->contador, 1);
    // contador has already changed when it is checked; the slide takes longer, hence this second
    // before the next click.
    Run(1.0f);
    Click("BotonIzquierda");
    EXPECT_EQ(carrusel->contador, 0);
    Run(1.0f);  // the first page slides back into view
    // Planted so that the 0 read after the click can only come from the choice of panel 0.
    VG::indice_circuito_rally_cross_actual = 5;
    ASSERT_TRUE(ClickAndWait("PanelDesafio0", nombres::kEscenaSeleccionCoche));
    EXPECT_EQ(VG::indice_circuito_rally_cross_actual, 0);
    ASSERT_TRUE(ClickAndWait("BotonJugar", nombres::kEscenaPrecarga));
    ASSERT_TRUE(ClickAndWait("BotonContinuar", "CIRCUITO_RALLYCROSS_0"));
    // The computer cars leave the grid before the start, so the player wins.
    for (auto* ia : Active().FindAllScripts<rally::ControlCocheIA>()) {
        ia->Object().SetActive(false);
    }
    ASSERT_TRUE(RunUntilScene("ESCENA_INTERMEDIA_INTERSTICIAL", 600.0f));
    ASSERT_TRUE(RunUntilScene(nombres::kEscenaResultadoRallyCross, 5.0f));
    // Zero point of the star times below: frames run before this line would shorten each measured
    // delay.
    const float abierta = Now();
    const auto* result = Active().FindScript<rally::EscenaResultadoPruebaRallyCross>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->estrellas_conseguidas, 3);
    EXPECT_EQ(VG::GetEstrellasConseguidasRallyCross(0), 3);
    EXPECT_EQ(result->texto_valor_posicion->GetText(), "1º");
    EXPECT_LT(VG::GetRecordRallyCross(0, rally::Categoria::A3), 300.0f);
    EXPECT_EQ(VG::GetCreditos(), result->experiencia_total_conseguida);

    // -1 marks a star not yet seen lit. The lambda notes the first time each one is enabled; a
    // star still dark after 2 s keeps -1 and fails its check below.
    std::array<float, 3> encendida{-1.0f, -1.0f, -1.0f};
    host->RunUntil(
        [&] {
            for (size_t i = 0; i < 3; ++i) {
                if (encendida[i] < 0.0f && result->estrellas[i]->Enabled()) {
                    encendida[i] = Now() - abierta;
                }
            }
            return encendida[2] >= 0.0f;
        },
        2.0f);
    EXPECT_NEAR(encendida[0], 0.5f, 0.021f);
    EXPECT_NEAR(encendida[1], 0.7f, 0.021f);
    EXPECT_NEAR(encendida[2], 0.9f, 0.021f);

    EXPECT_TRUE(ClickAndWait("BotonAtras", nombres::kEscenaMenuPrincipal));
}

}  // namespace
