// The menus' small pieces that need no whole screen: the money format, the credits display and
// the screen effects (zoom, pulse, spin, side panels).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/menus/FormatoDinero.h"
#include "game/menus/HUDDineroBarraSuperior.h"
#include "game/menus/LogicaBarraSuperiorMenus.h"
#include "game/state/VariablesGlobales.h"
#include "game/ui_effects/AjustePanelesLaterales.h"
#include "game/ui_effects/EfectosImagenUI.h"
#include "game/ui_effects/HUDEfectoZoomIcono.h"
#include "game/ui_effects/HUDEfectoZoomTexto.h"
#include "game/ui_effects/IluminacionPeriodicaUI.h"
#include "tests/support/EstadoLimpio.h"
#include "tests/support/NombreImpreso.h"

namespace {

using engine::Vec2;
using rally::FormatoDinero;

struct DineroCase {
    int cantidad;
    const char* separador;
    const char* texto;
};

class FormatoDineroTest : public rally_test::JuegoTestConParametro<DineroCase> {};

// The separator is passed in, which keeps these rows independent of the regional settings of the
// machine that runs them.
TEST_P(FormatoDineroTest, GroupsThousandsWithTheRegionalSeparator) {
    EXPECT_EQ(FormatoDinero::Formatear(GetParam().cantidad, GetParam().separador),
              GetParam().texto);
}

// The separator is part of the name because 1234567 appears with two of them and test names must
// be unique within a suite. Anything other than a dot is printed as coma.
void PrintTo(const DineroCase& c, std::ostream* out) {
    *out << c.cantidad << (std::string(c.separador) == "." ? " punto" : " coma");
}

// The rows cover the edges of grouping. -999 must not get a separator after its sign, INT_MIN has
// a magnitude that does not fit in an int, and the last separator, a narrow no-break space, takes
// several bytes in UTF-8, so it cannot be handled as a single char.
INSTANTIATE_TEST_SUITE_P(
    Cantidades, FormatoDineroTest,
    ::testing::Values(DineroCase{0, ",", "0"}, DineroCase{999, ",", "999"},
                      DineroCase{1000, ",", "1,000"}, DineroCase{70000, ".", "70.000"},
                      DineroCase{1234567, ",", "1,234,567"}, DineroCase{1234567, ".", "1.234.567"},
                      DineroCase{-1234, ",", "-1,234"}, DineroCase{-999, ",", "-999"},
                      DineroCase{INT_MIN, ",", "-2,147,483,648"},
                      DineroCase{5927000, "\u202f", "5\u202f927\u202f000"}),
    rally_test::NombreImpreso());

TEST(FormatoDineroLocaleTest, ALocaleWithoutGroupingOrNotInstalledGivesAComma) {
    EXPECT_EQ(FormatoDinero::SeparadorDeLocale("C"), ",");
    EXPECT_EQ(FormatoDinero::SeparadorDeLocale("xx_NOWHERE.UTF-8"), ",");
    // The real separator depends on the machine's locale, so the test can only ask that there is
    // one.
    EXPECT_FALSE(FormatoDinero::SeparadorRegional().empty());
}

struct BackTargetCase {
    const char* escena;
    int estado;
    rally::ModoJuego modo;
    const char* destino;
};

class DestinoAtrasTest : public rally_test::JuegoTestConParametro<BackTargetCase> {};

TEST_P(DestinoAtrasTest, FirstMatchingRowWins) {
    const BackTargetCase& c = GetParam();
    // The strings are compared by content, since both sides are plain char pointers.
    EXPECT_STREQ(rally::LogicaBarraSuperiorMenus::DestinoAtras(c.escena, c.estado, c.modo),
                 c.destino);
}

void PrintTo(const BackTargetCase& c, std::ostream* out) {
    *out << (*c.escena ? c.escena : "sin_escena") << "_"
         << (c.modo == rally::ModoJuego::campeonato ? "campeonato" : "rally_cross") << "_"
         << c.estado;
}

// The two car-selection rows share scene and estado and differ in modo alone, so they show that
// the mode decides between the race selection and the main menu. The result scene with estado 2
// leads to the finished championship even in rally_cross, and an empty scene name falls back to
// the main menu.
INSTANTIATE_TEST_SUITE_P(
    Escenas, DestinoAtrasTest,
    ::testing::Values(BackTargetCase{"ESCENA_RESULTADO_ETAPA_RALLY", 2,
                                     rally::ModoJuego::rally_cross, "ESCENA_CAMPEONATO_FINALIZADO"},
                      BackTargetCase{"ESCENA_RESULTADO_ETAPA_RALLY", 0,
                                     rally::ModoJuego::campeonato, "MENU_PRINCIPAL"},
                      BackTargetCase{"ESCENA_CAMPEONATO_FINALIZADO", 1,
                                     rally::ModoJuego::campeonato, "ESCENA_LISTADO_CLASIFICACION"},
                      BackTargetCase{"ESCENA_SELECCION_COCHE", 2, rally::ModoJuego::rally_cross,
                                     "ESCENA_SELECCION_PRUEBA_RALLY_CROSS"},
                      BackTargetCase{"ESCENA_SELECCION_COCHE", 2, rally::ModoJuego::campeonato,
                                     "MENU_PRINCIPAL"},
                      BackTargetCase{"ESCENA_SELECCION_PRUEBA_RALLY_CROSS", 1,
                                     rally::ModoJuego::rally_cross, "MENU_PRINCIPAL"},
                      BackTargetCase{"", 2, rally::ModoJuego::rally_cross, "MENU_PRINCIPAL"}),
    rally_test::NombreImpreso());

// A sound device that counts the one-shots each sound object plays.
class OidoDePrueba : public engine::AudioDevice {
  public:
    // The device keeps a reference to the counts and does not own them, so the map must outlive
    // it.
    explicit OidoDePrueba(std::map<std::string, int>& oidos) : oidos_(oidos) {}
    void Update(float, const engine::SceneObject*) override {
        for (engine::AudioSource* source : engine::AudioSource::All()) {
            // Taking the one-shots empties the source's queue, so each sound is counted once.
            // Counts are kept by object name, which adds up sources that share one; a name not
            // seen before starts at zero.
            oidos_[source->Object().Name()] += static_cast<int>(source->TakeOneShots().size());
        }
    }
    const char* Name() const override { return "prueba"; }

  private:
    std::map<std::string, int>& oidos_;
};

// A one-canvas screen for the widgets, at a screen size of the test's choosing.
class WidgetTest : public rally_test::JuegoTest {
  protected:
    // How often the sound object called `name` has played since the last call.
    int Heard(const std::string& name) {
        const int times = heard[name];
        // Clearing the count makes each call cover only the time since the previous one, which
        // lets a test check a replay without subtracting.
        heard[name] = 0;
        return times;
    }

    void SetUp() override {
        // The device is installed before a test opens its screen, so the sounds of the first frame
        // are counted too.
        engine::AudioDevice::Install(std::make_unique<OidoDePrueba>(heard));
        engine::Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        // The device is taken out here, while the map it writes to still exists; the fixture's
        // members are destroyed after TearDown.
        engine::AudioDevice::Install(nullptr);
        // The screen size is global, so it is put back for the tests that follow.
        engine::Screen::SetSize(1280, 720);
    }
    // Builds the screen with `build` and runs its first frame.
    template <class Build>
    void Open(Build build) {
        // The builder captures build by reference, so the scene has to be built before Open
        // returns; the load and the frame below see to that.
        runtime.GetLoader().Register("PANTALLA", [&](engine::Scene& scene) {
            engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            // The canvas already exists when the test's builder runs, so widgets can be created as
            // its children.
            build(scene, canvas);
        });
        runtime.GetLoader().Load("PANTALLA");
        host.Step();
    }
    static engine::SceneObject& Widget(engine::Scene& scene, engine::SceneObject& canvas,
                                       const std::string& name, Vec2 position, Vec2 size) {
        engine::SceneObject& object = scene.CreateObject(name, &canvas);
        // Widgets are anchored at the centre, so a position is an offset from the middle of the
        // canvas: -600 lies to the left of it.
        object.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, position, size);
        return object;
    }
    static engine::AudioSource& Sound(engine::Scene& scene, const std::string& name) {
        auto& source = scene.CreateObject(name).AddComponent<engine::AudioSource>();
        // The clip is silent: 2205 zero samples at 22050 Hz last 0.1 s. The tests count plays and
        // need no audible content.
        source.SetClip(
            std::make_shared<engine::AudioClip>(name, std::vector<std::int16_t>(2205, 0), 22050));
        return source;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            host.Step();
        }
    }

    // Members are destroyed in reverse order, so the host goes before the runtime it refers to,
    // and the counts go last.
    std::map<std::string, int> heard;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
};

TEST_F(WidgetTest, CreditsShowInTheNormalOrRedColourAndOnlyAPurchaseRingsTheTill) {
    rally::VariablesGlobales::SetCreditos(1234567);
    rally::HUDDineroBarraSuperior* dinero = nullptr;
    engine::AudioSource* cajero = nullptr;
    engine::Text* texto = nullptr;
    Open([&](engine::Scene& scene, engine::SceneObject& canvas) {
        cajero = &Sound(scene, "SonidoCajero");
        texto = &Widget(scene, canvas, "Creditos", {0, 0}, {400, 80}).AddComponent<engine::Text>();
        dinero = &scene.CreateObject("Barra").AddScript<rally::HUDDineroBarraSuperior>();
        // The fields are filled in after AddScript but still inside the builder, so they are ready
        // when the first frame runs. The other widget tests wire their scripts the same way.
        dinero->texto_creditos = texto;
        dinero->color_normal = {1, 1, 1, 1};
        dinero->color_numeros_rojos = {1, 0, 0, 1};
    });
    EXPECT_EQ(texto->GetText(), FormatoDinero::Formatear(1234567));
    EXPECT_EQ(texto->GetColor().g, 1.0f);
    EXPECT_TRUE(cajero->TakeOneShots().empty()) << "opening the screen is silent";
    // A damaged negative balance in the save reads as none, in the normal colour.
    rally::VariablesGlobales::SetCreditos(-500);
    dinero->ActualizarHUDCreditos();
    EXPECT_EQ(texto->GetText(), "0");
    EXPECT_EQ(texto->GetColor().g, 1.0f);
    // No frame runs between the update and this check, so the one-shot is still waiting in the
    // source and the device has not taken it.
    EXPECT_EQ(cajero->TakeOneShots().size(), 1u);
    // Three thousand million is above 2,147,483,647, the largest 32-bit signed value, so a
    // narrowing anywhere on the way to the text would change the digits.
    rally::VariablesGlobales::SetCreditos(3'000'000'000);
    dinero->ActualizarHUDCreditos();
    EXPECT_EQ(texto->GetText(), FormatoDinero::Formatear(3'000'000'000))
        << "balances beyond 32 bits keep their digits";
}

// The icon is 100 × 60, and its width is taken as the final size for both sides. With a multiplier
// of 3 it starts at 300 × 300 and, at 1000 units a second, loses 20 per frame of 0.02 s.
TEST_F(WidgetTest, ZoomedIconStartsOversizedAndLandsSquareAtItsSizeWithItsSound) {
    rally::HUDEfectoZoomIcono* zoom = nullptr;
    engine::SceneObject* icono = nullptr;
    engine::AudioSource* golpe = nullptr;
    Open([&](engine::Scene& scene, engine::SceneObject& canvas) {
        icono = &Widget(scene, canvas, "Estrella", {0, 0}, {100, 60});
        golpe = &Sound(scene, "Golpe");
        zoom = &icono->AddScript<rally::HUDEfectoZoomIcono>();
        zoom->icono = &icono->AddComponent<engine::Image>();
        zoom->multiplicador_inicial = 3.0f;
        zoom->smooth = 1000.0f;
        zoom->sonido_efecto_impacto = golpe;
    });
    EXPECT_FALSE(zoom->icono->Enabled()) << "hidden until the caller shows it";
    EXPECT_EQ(zoom->size_icono_definitiva, 100.0f);
    // The caller first shows the icon and then starts the progression, which sets the oversized
    // square at once, before another frame runs.
    zoom->icono->SetEnabled(true);
    zoom->IniciarParametrosProgresion();
    auto* rect = icono->GetComponent<engine::UiRect>();
    EXPECT_EQ(rect->Size(), Vec2(300.0f, 300.0f));
    // Five frames take 5 × 20 = 100 off the 300. The next 100 need five more, and the sixth frame
    // below leaves room for the landing and its sound.
    Frames(5);
    EXPECT_EQ(rect->Size(), Vec2(200.0f, 200.0f));
    EXPECT_EQ(Heard("Golpe"), 0);
    Frames(6);
    EXPECT_EQ(rect->Size(), Vec2(100.0f, 100.0f));
    EXPECT_FALSE(zoom->iniciar_progresion);
    EXPECT_EQ(Heard("Golpe"), 1);
}

TEST_F(WidgetTest, ZoomedTextReplaysOnEveryActivation) {
    rally::HUDEfectoZoomTexto* zoom = nullptr;
    engine::SceneObject* objeto = nullptr;
    engine::AudioSource* aparece = nullptr;
    engine::AudioSource* aterriza = nullptr;
    Open([&](engine::Scene& scene, engine::SceneObject& canvas) {
        objeto = &Widget(scene, canvas, "Texto", {0, 0}, {600, 100});
        auto& texto = objeto->AddComponent<engine::Text>();
        texto.SetFontSize(40);
        aparece = &Sound(scene, "Aparece");
        aterriza = &Sound(scene, "Aterriza");
        zoom = &objeto->AddScript<rally::HUDEfectoZoomTexto>();
        zoom->texto = &texto;
        zoom->multiplicador_inicial = 2;
        zoom->retardo = 0.1f;
        zoom->smooth = 400.0f;
        zoom->sonido_efecto_desplazamiento = aparece;
        zoom->sonido_efecto_impacto_final = aterriza;
    });
    // The second pass repeats the same checks after the object has been switched off and on, so a
    // zoom that ran only once would fail there.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_FALSE(zoom->texto->Enabled());
        Frames(5);
        ASSERT_TRUE(zoom->texto->Enabled()) << "shown after the delay, time " << vez;
        // The text starts at 40 × 2 = 80 and shrinks by 400 × 0.02 = 8 per frame, so the bound of
        // 60 allows up to two frames of shrinking (80, 72, 64) once the 0.1 s delay, five frames,
        // is over.
        EXPECT_GT(zoom->texto->FontSize(), 60);
        EXPECT_EQ(Heard("Aparece"), 1);
        Frames(6);
        EXPECT_EQ(zoom->texto->FontSize(), 40);
        EXPECT_EQ(Heard("Aterriza"), 1);
        objeto->SetActive(false);
        // The text is hidden by hand while its object is inactive, so the next pass starts hidden
        // like the first and its reappearance must come from the replay.
        zoom->texto->SetEnabled(false);
        objeto->SetActive(true);
    }
}

TEST_F(WidgetTest, PulseSweepsFromClearToOpaqueAroundItsInitialOpacity) {
    rally::IluminacionPeriodicaUI* pulso = nullptr;
    Open([&](engine::Scene& scene, engine::SceneObject& canvas) {
        engine::SceneObject& objeto = Widget(scene, canvas, "Brillo", {0, 0}, {100, 100});
        auto& imagen = objeto.AddComponent<engine::Image>();
        imagen.SetColor({1.0f, 0.5f, 0.0f, 0.5f});
        pulso = &objeto.AddScript<rally::IluminacionPeriodicaUI>();
        pulso->icono = &imagen;
        // Half a range around an initial opacity of 0.5 reaches exactly from 0 to 1, which is what
        // the limits below look for.
        pulso->rango = 0.5f;
        pulso->velocidad = 3.0f;
    });
    EXPECT_EQ(pulso->intensidad_inicial, 0.5f);
    // The extremes start at the opposite ends, so the first reading replaces them. The 150 frames
    // are 3 s, in which the pulse must come close to both limits.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        host.Step();
        lowest = std::min(lowest, pulso->icono->Alpha());
        highest = std::max(highest, pulso->icono->Alpha());
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(pulso->icono->GetColor().g, 0.5f) << "the colour stays";
}

TEST_F(WidgetTest, SpinTurnsClockwiseWhenBothWaysAreSetAndScalePulsesInTheScreenPlane) {
    rally::EfectosImagenUI* efecto = nullptr;
    Open([&](engine::Scene& scene, engine::SceneObject& canvas) {
        engine::SceneObject& objeto = Widget(scene, canvas, "Rueda", {0, 0}, {100, 100});
        objeto.AddComponent<engine::Image>();
        // Depth gets a scale of its own, 5 against 2, so that a pulse that also touched z would be
        // noticed.
        objeto.SetLocalScale({2.0f, 2.0f, 5.0f});
        efecto = &objeto.AddScript<rally::EfectosImagenUI>();
        efecto->giro_derecha = true;
        efecto->giro_izquierda = true;
        efecto->velocidad_giro = 50.0f;
        efecto->escalar_activado = true;
        efecto->rango_escala = 0.5f;
    });
    Frames(10);
    // Eleven frames have run, one in Open and ten here, so the turn is 50 × 0.02 × 11 = 11
    // degrees. Clockwise lowers the angle, which wraps to 360 - 11 = 349.
    EXPECT_NEAR(efecto->rect->Rotation(), 360.0f - 50.0f * 0.02f * 11.0f, 0.01f);
    EXPECT_EQ(efecto->escala_inicial, 2.0f);
    EXPECT_NE(efecto->rect->Scale().x, 2.0f);
    EXPECT_EQ(efecto->rect->Scale().x, efecto->rect->Scale().y);
    EXPECT_EQ(efecto->rect->Object().LocalScale().z, 5.0f);
}

// The ratio is the width divided by the height, cut to a whole number: 1920 / 1080 = 1.78 gives 1,
// 2340 / 1080 = 2.17 gives 2 and a portrait 1080 / 1920 gives 0. The panels stay put at 0 and 1,
// and move by 240 at 2 and 360 at 3.
struct PanelesCase {
    int ancho;
    int alto;
    float ratio;
    float desplazamiento;
};

// WidgetTest is a plain fixture, so the parameter comes from the separate interface class instead
// of TestWithParam.
class AjustePanelesTest : public WidgetTest, public ::testing::WithParamInterface<PanelesCase> {};

TEST_P(AjustePanelesTest, WideScreensPushTheSidePanelsOutwards) {
    const PanelesCase& c = GetParam();
    // The size has to be set before the screen opens, because the ratio and the panel positions
    // are checked right after its first frame.
    engine::Screen::SetSize(c.ancho, c.alto);
    rally::AjustePanelesLaterales* ajuste = nullptr;
    Open([&](engine::Scene& scene, engine::SceneObject& canvas) {
        auto& izquierda = Widget(scene, canvas, "Izquierda", {-600, 20}, {300, 500})
                              .AddComponent<engine::Image>();
        auto& derecha =
            Widget(scene, canvas, "Derecha", {500, -20}, {300, 500}).AddComponent<engine::Image>();
        ajuste = &canvas.AddScript<rally::AjustePanelesLaterales>();
        ajuste->panel_referencia = &izquierda;
        // The reference panel is in the list as well, so it moves along with the other one.
        ajuste->array_paneles_ajuste = {&izquierda, &derecha};
    });
    EXPECT_EQ(ajuste->aspect_ratio_pantalla, c.ratio);
    const auto* izquierda = runtime.ActiveScene().Find("Izquierda")->GetComponent<engine::UiRect>();
    const auto* derecha = runtime.ActiveScene().Find("Derecha")->GetComponent<engine::UiRect>();
    // Outwards means away from the centre on each side: with 240 the left panel goes from -600 to
    // -840 and the right one from 500 to 740. The heights, 20 and -20, must not change.
    EXPECT_NEAR(izquierda->AnchoredPosition().x, -600.0f - c.desplazamiento, 1e-3f);
    EXPECT_NEAR(derecha->AnchoredPosition().x, 500.0f + c.desplazamiento, 1e-3f);
    EXPECT_EQ(izquierda->AnchoredPosition().y, 20.0f);
    EXPECT_EQ(derecha->AnchoredPosition().y, -20.0f);
}

void PrintTo(const PanelesCase& c, std::ostream* out) {
    *out << c.ancho << "x" << c.alto;
}

INSTANTIATE_TEST_SUITE_P(
    Pantallas, AjustePanelesTest,
    ::testing::Values(PanelesCase{1920, 1080, 1.0f, 0.0f}, PanelesCase{1280, 720, 1.0f, 0.0f},
                      PanelesCase{2160, 1080, 2.0f, 240.0f}, PanelesCase{2340, 1080, 2.0f, 240.0f},
                      PanelesCase{3240, 1080, 3.0f, 360.0f}, PanelesCase{1080, 1920, 0.0f, 0.0f}),
    rally_test::NombreImpreso());

}  // namespace
