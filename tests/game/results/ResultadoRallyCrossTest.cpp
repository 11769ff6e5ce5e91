/*
 * Opens the rally cross result screen on a hand-built scene and checks what it shows, pays and
 * stores. The race outcome travels through static fields of VG: Preparar writes it, a test adds
 * any stored stars, credits or record, and Abrir then builds the scene and its script. The outcome
 * has to be in place before Abrir, because the assertions read the script's fields, the texts and
 * VG right after it. Only the lighting of the stars needs the clock to run on.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/storage/PreferencesStore.h"
#include "game/results/EscenaResultadoPruebaRallyCross.h"
#include "game/state/ClavesPreferencias.h"
#include "tests/game/results/EscenaDePrueba.h"

namespace {

using rally::Categoria;
using rally::EscenaResultadoPruebaRallyCross;
using VG = rally::VariablesGlobales;

class ResultadoRallyCrossTest : public resultados_prueba::EscenaDePrueba {
  protected:
    // The position counts from zero, so 1 is shown as "2º". Values that a test wants to differ
    // from these, such as the time, must be written after this call.
    void Preparar(int posicion, bool abandono, Categoria categoria = Categoria::A3) {
        VG::categoria_seleccionada = categoria;
        // Stars and records are stored per circuit, and the tests read them back at this same
        // index 4.
        VG::indice_circuito_rally_cross_actual = 4;
        VG::posicion_player_rally_cross = posicion;
        VG::abandonar_carrera = abandono;
        VG::tiempo_rally = 75.5f;
        VG::circuito_texto_escenas = "Rally Cross 5";
    }
    void Abrir() {
        Construir([&](engine::Scene& scene) {
            auto& s = scene.CreateObject("Resultado").AddScript<EscenaResultadoPruebaRallyCross>();
            for (size_t i = 0; i < s.estrellas.size(); ++i) {
                s.estrellas[i] = &NuevaImagen(scene, Nombrado("Estrella", static_cast<int>(i)));
                // Stars start disabled so that Encendidas counts only the ones the script has
                // switched on.
                s.estrellas[i]->SetEnabled(false);
            }
            s.texto_valor_posicion = &NuevoTexto(scene, "Posicion");
            s.texto_valor_tiempo_etapa_mundial = &NuevoTexto(scene, "Tiempo");
            s.texto_valor_etapa_mundial = &NuevoTexto(scene, "Circuito");
            s.texto_texto_etapa_mundial = &NuevoTexto(scene, "EtiquetaCircuito");
            s.texto_titulo_rally_cross = &NuevoTexto(scene, "Titulo");
            script = &s;
        });
        // Taken once the scene is built, as the zero point for the star delays.
        abierto = Ahora();
    }
    int Encendidas() const {
        int n = 0;
        for (engine::Image* e : script->estrellas) {
            n += e->Enabled() ? 1 : 0;
        }
        return n;
    }

    EscenaResultadoPruebaRallyCross* script = nullptr;
    float abierto = 0.0f;
};

// One race and its expected result. The position, retirement, category, bonus and previous stars
// are inputs; the rest is what the screen must produce.
struct CasoRallyCross {
    const char* nombre;
    int posicion;
    bool abandono;
    Categoria categoria;
    int plus;
    int estrellas_previas;
    int estrellas;  // of this race
    // The larger of the previous stars and this race's: 3 before and 1 now stays 3.
    int estrellas_guardadas;
    int creditos_posicion;
    const char* puesto;
};

// Adds only the parameter interface, since TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class EstrellasYCreditosTest : public ResultadoRallyCrossTest,
                               public ::testing::WithParamInterface<CasoRallyCross> {};

TEST_P(EstrellasYCreditosTest, AwardsStarsNeverLowersThemAndPays) {
    const CasoRallyCross& c = GetParam();
    VG::SetCreditos(100);
    VG::creditos_conseguido_por_derrape = 800;
    VG::plus_recompensas = c.plus;
    Preparar(c.posicion, c.abandono, c.categoria);
    VG::SetEstrellasConseguidasRallyCross(4, c.estrellas_previas);
    Abrir();
    // Retiring forfeits the drift credits as well. For second in A2 the total is 3750 + 800 =
    // 4550, which takes the balance from 100 to 4650.
    const int drift = c.abandono ? 0 : 800;
    EXPECT_EQ(script->estrellas_conseguidas, c.estrellas);
    EXPECT_EQ(VG::GetEstrellasConseguidasRallyCross(4), c.estrellas_guardadas);
    EXPECT_EQ(script->experiencia_conseguida_posicion, c.creditos_posicion);
    EXPECT_EQ(script->experiencia_total_conseguida, c.creditos_posicion + drift);
    EXPECT_EQ(VG::GetCreditos(), 100 + c.creditos_posicion + drift);
    EXPECT_EQ(script->texto_valor_posicion->GetText(), c.puesto);
    EXPECT_EQ(script->texto_valor_tiempo_etapa_mundial->GetText(),
              c.abandono ? "--:--,--" : "01:15:50");
    EXPECT_EQ(script->texto_valor_etapa_mundial->GetText(), "Rally Cross 5");
    EXPECT_EQ(script->texto_texto_etapa_mundial->GetText(), "Rally Cross: ");
    EXPECT_EQ(script->texto_titulo_rally_cross->GetText(), "RALLY CROSS");
    // Only a podium keeps the streak going.
    EXPECT_EQ(VG::plus_recompensas > 0, !c.abandono && c.posicion <= 2);
    // The stars light one after another, and a win needs all three lit within this second.
    host.RunFor(1.0f);
    EXPECT_EQ(Encendidas(), c.estrellas);
}

// googletest finds this through the argument's namespace and prints the case name when a case
// fails.
void PrintTo(const CasoRallyCross& c, std::ostream* out) {
    *out << c.nombre;
}

// The position credits include the streak bonus held on entry, even when the race ends the streak:
// sixth in A3 earns 1000 without a bonus, tenth earns 2500 with 1500.
INSTANTIATE_TEST_SUITE_P(
    Casos, EstrellasYCreditosTest,
    ::testing::Values(CasoRallyCross{"second_in_A2", 1, false, Categoria::A2, 0, 0, 2, 2, 3750,
                                     "2º"},
                      CasoRallyCross{"win_in_A1", 0, false, Categoria::A1, 0, 1, 3, 3, 7000, "1º"},
                      CasoRallyCross{"tenth_finished_clears_the_streak", 9, false, Categoria::A3,
                                     1500, 0, 1, 1, 2500, "10º"},
                      CasoRallyCross{"retired", 9, true, Categoria::A3, 1500, 2, 0, 2, 0, "10º"},
                      CasoRallyCross{"three_stars_kept_after_a_one_star_race", 5, false,
                                     Categoria::A3, 0, 3, 1, 3, 1000, "6º"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ResultadoRallyCrossTest, StarsLightHalfASecondAndSevenTenthsAfterTheScreenOpens) {
    Preparar(1, false);
    Abrir();
    // -1 means never seen lit, which is what the last check expects of the third star.
    std::array<float, 3> encendida{-1.0f, -1.0f, -1.0f};
    // The condition never returns true, so the run lasts the full 1.5 s and the lambda serves only
    // to watch the stars.
    host.RunUntil(
        [&] {
            for (size_t i = 0; i < 3; ++i) {
                if (encendida[i] < 0.0f && script->estrellas[i]->Enabled()) {
                    encendida[i] = Ahora() - abierto;
                }
            }
            return false;
        },
        1.5f);
    EXPECT_NEAR(encendida[0], 0.5f, 0.021f);
    EXPECT_NEAR(encendida[1], 0.7f, 0.021f);
    EXPECT_LT(encendida[2], 0.0f);
}

TEST_F(ResultadoRallyCrossTest, ARecordIsReplacedOnlyByABetterTime) {
    struct Caso {
        float tiempo;
        bool abandono;
        float record;  // from a stored 80 s
    };
    // 79 s beats the stored 80 s, an equal 80 s leaves 80, and 60 s does not count because the car
    // retired.
    for (const Caso& c :
         {Caso{79.0f, false, 79.0f}, Caso{80.0f, false, 80.0f}, Caso{60.0f, true, 80.0f}}) {
        SCOPED_TRACE(c.tiempo);
        // Stored again on each pass, because the first one leaves 79 s behind.
        VG::SetRecordRallyCross(4, Categoria::A3, 80.0f);
        Preparar(2, c.abandono);
        // Has to follow Preparar, which sets the time to 75.5 s.
        VG::tiempo_rally = c.tiempo;
        Abrir();
        EXPECT_EQ(VG::GetRecordRallyCross(4, Categoria::A3), c.record);
    }
}

}  // namespace
