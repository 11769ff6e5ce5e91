/*
 * Checks two timed screen effects by stepping a headless host through game time: amounts that
 * count up from zero, and a message background that grows to its full width. Each fixture builds
 * the widgets, attaches the effect and sets its delays before the first frame runs. The counting
 * effect then has to be started by a call, while the background starts by itself whenever its
 * object is shown. The tests look at texts, widths and sound between steps, with margins around
 * each expected moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/FormatoDinero.h"
#include "game/names/Nombres.h"
#include "game/ui_effects/EfectoFondoMensaje.h"
#include "game/ui_effects/EfectoNumerosProgresivos.h"
#include "tests/game/results/EscenaDePrueba.h"

namespace {

using rally::EfectoFondoMensaje;
using rally::EfectoNumerosProgresivos;

class EfectoNumerosTest : public resultados_prueba::EscenaDePrueba {
  protected:
    // Counting texts holding `valores`, one step every 0.1 s after a wait of 0.3 s.
    void Contar(const std::vector<std::string>& valores) {
        Construir([&](engine::Scene& scene) {
            // The effect is not handed this sound; it is created under the name the effect looks
            // it up by.
            sonido = &NuevoSonido(scene, rally::nombres::kSonidoProgresionNumeros, 1.0f);
            efecto = &scene.CreateObject("Numeros").AddScript<EfectoNumerosProgresivos>();
            efecto->retardo_progresion = 0.1f;
            efecto->retardo_inicio_progresion = 0.3f;
            for (size_t i = 0; i < valores.size(); ++i) {
                engine::Text& t = NuevoTexto(scene, Nombrado("Valor", static_cast<int>(i)));
                t.SetText(valores[i]);
                textos.push_back(&t);
                efecto->array_guitext.push_back(&t);
            }
        });
        efecto->ActivarEfectosNumerosProgresivo();
    }
    // Steps until every text shows its final value, counting the distinct values the first text
    // showed on the way.
    int PasosHastaElFinal(float limite) {
        std::vector<std::string> vistos;
        // The condition samples the text far more often than it changes, at 0.02 s a frame against
        // 0.1 s a step, so no value is missed. Twenty steps leave 21 distinct texts, hence the
        // minus one below.
        const bool fin = host.RunUntil(
            [&] {
                if (vistos.empty() || vistos.back() != textos[0]->GetText()) {
                    vistos.push_back(textos[0]->GetText());
                }
                return efecto->Terminado();
            },
            limite);
        EXPECT_TRUE(fin);
        return static_cast<int>(vistos.size()) - 1;  // the first text seen is the "0" written
    }

    EfectoNumerosProgresivos* efecto = nullptr;
    engine::AudioSource* sonido = nullptr;
    std::vector<engine::Text*> textos;
};

// The step size is the amount divided by twenty, rounded down but at least 1. 1234 gives 61:
// twenty steps reach 1220 and a last one adds the remaining 14. 21 gives 1, so it needs 21 steps.
TEST_F(EfectoNumerosTest, EveryAmountEndsAtItsValueInAtMostTwentyOneSteps) {
    struct Caso {
        int valor;
        int pasos;
    };
    // A multiple of twenty takes twenty steps, any other amount a last partial step as well;
    // amounts below twenty go one unit a step.
    for (const Caso& c :
         {Caso{1234, 21}, Caso{500, 20}, Caso{10, 10}, Caso{19, 19}, Caso{1, 1}, Caso{21, 21}}) {
        SCOPED_TRACE(c.valor);
        // The pointers belong to the previous case's scene, and Contar appends, so index 0 would
        // still name an old text.
        textos.clear();
        Contar({std::to_string(c.valor)});
        EXPECT_EQ(textos[0]->GetText(), "0");
        EXPECT_EQ(PasosHastaElFinal(5.0f), c.pasos);
        EXPECT_EQ(textos[0]->GetText(), rally::FormatoDinero::Formatear(c.valor));
    }
}

TEST_F(EfectoNumerosTest, WaitsBeforeCountingAndStopsTheSoundWhenTheLastNumberArrives) {
    Contar({"500", "0", "10"});
    // 500 / 20 is 25, zero has nothing to count, and 10 / 20 is raised to 1.
    EXPECT_EQ(efecto->array_factores_progresion, (std::vector<int>{25, 0, 1}));
    host.RunFor(0.2f);
    EXPECT_FALSE(sonido->IsPlaying());
    EXPECT_EQ(textos[0]->GetText(), "0");
    // Now about 0.4 s after the start, past the wait of 0.3 s.
    host.RunFor(0.2f);
    EXPECT_TRUE(sonido->IsPlaying());
    // 10 arrives after ten steps and 500 after twenty; the sound has to last until the slower one
    // is done.
    ASSERT_TRUE(host.RunUntil([&] { return efecto->Terminado(); }, 5.0f));
    EXPECT_EQ(textos[0]->GetText(), "500");
    EXPECT_EQ(textos[1]->GetText(), "0");
    EXPECT_EQ(textos[2]->GetText(), "10");
    EXPECT_FALSE(sonido->IsPlaying());
}

// Text that cannot be read as a whole number is logged and treated as zero, and its label is
// overwritten with "0".
TEST_F(EfectoNumerosTest, NothingCountsWhenEveryValueIsZeroOrNotANumber) {
    Contar({"0", "abc"});
    host.RunFor(1.0f);
    EXPECT_FALSE(efecto->activar_progresion);
    EXPECT_FALSE(sonido->IsPlaying());
    EXPECT_EQ(textos[1]->GetText(), "0");
    EXPECT_TRUE(Registrado("'abc' is not a whole number"));
}

class EfectoFondoTest : public resultados_prueba::EscenaDePrueba {
  protected:
    void Crear(float smooth, float retardo) {
        Construir([&](engine::Scene& scene) {
            mensaje = &scene.CreateObject("Mensaje", scene.Find("Canvas"));
            mensaje->AddComponent<engine::UiRect>();
            fondo = &NuevaImagen(scene, "Fondo", mensaje);
            // Set before the first frame, in which the effect takes this width as its target and
            // collapses the background to zero.
            fondo->GetComponent<engine::UiRect>()->SetSize({500.0f, 80.0f});
            impacto = &NuevoSonido(scene, "Impacto", 0.1f);
            efecto = &mensaje->AddScript<EfectoFondoMensaje>();
            efecto->fondo = fondo;
            efecto->smooth = smooth;
            efecto->retardo = retardo;
            efecto->sonido_efecto_impacto_final = impacto;
        });
    }
    float Ancho() const { return fondo->GetComponent<engine::UiRect>()->Width(); }
    float Alto() const { return fondo->GetComponent<engine::UiRect>()->Height(); }

    engine::SceneObject* mensaje = nullptr;
    engine::Image* fondo = nullptr;
    engine::AudioSource* impacto = nullptr;
    EfectoFondoMensaje* efecto = nullptr;
};

// At 1000 units a second, 500 units take 0.5 s, so growth spans roughly 0.2 s to 0.7 s. The
// samples fall at about 0.18 s (nothing yet), 0.48 s (some 280 units) and 0.74 s (complete).
TEST_F(EfectoFondoTest, GrowsToItsWidthHalfASecondAfterItsDelayAndAgainOnEachShow) {
    Crear(1000.0f, 0.2f);
    EXPECT_EQ(efecto->ancho_original, 500.0f);
    host.RunFor(0.18f);
    EXPECT_EQ(Ancho(), 0.0f);
    EXPECT_EQ(Alto(), 80.0f);
    host.RunFor(0.3f);
    EXPECT_GT(Ancho(), 0.0f);
    EXPECT_LT(Ancho(), 500.0f);
    host.RunFor(0.26f);
    EXPECT_EQ(Ancho(), 500.0f);
    EXPECT_FALSE(efecto->aparecer);

    // Shown again: full through the wait, then from one frame's growth.
    mensaje->SetActive(false);
    // Gives the hidden state a frame of its own before the object is shown again.
    host.Step();
    mensaje->SetActive(true);
    host.RunFor(0.18f);
    EXPECT_EQ(Ancho(), 500.0f);
    // About 0.04 s of growth, or some 40 units, which is well under the limit of 100.
    host.RunFor(0.06f);
    EXPECT_LT(Ancho(), 100.0f);
    host.RunFor(0.6f);
    EXPECT_EQ(Ancho(), 500.0f);
}

}  // namespace
