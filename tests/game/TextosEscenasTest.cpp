// The scene text binders: what each writes into its scene's captions, by language and state.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoBarraSuperior.h"
#include "game/texts/TextoEscenaCampeonatoFinalizado.h"
#include "game/texts/TextoEscenaClasificacion.h"
#include "game/texts/TextoEscenaIdiomas.h"
#include "game/texts/TextoEscenaJuego.h"
#include "game/texts/TextoEscenaLogros.h"
#include "game/texts/TextoEscenaMenuPrincipal.h"
#include "game/texts/TextoEscenaPreviaPartida.h"
#include "game/texts/TextoEscenaSeleccionCoche.h"
#include "game/texts/TextoJuego.h"
#include "tests/support/EstadoLimpio.h"
#include "tests/support/NombreImpreso.h"

namespace {

using rally::Categoria;
using rally::TextoJuego;
using rally::VariablesGlobales;

// A scene of captions, each a text widget that starts with "previo" so a binder that leaves one
// alone shows.
class TextosEscenasTest : public rally_test::JuegoTest {
  protected:
    // Builds `scene_name` with the binder that `attach` adds, and runs its first frame.
    void Open(
        const std::string& scene_name,
        const std::function<void(engine::Scene&, std::map<std::string, engine::Text*>&)>& attach) {
        // Starting from an empty map means Read can find only captions that the scene being opened
        // creates.
        texts.clear();
        // The builder captures `attach` by reference, and that reference ends with this call, so
        // the scene has to be built before Open returns. Loading the same name again takes a new
        // Open.
        runtime.GetLoader().Register(scene_name,
                                     [&](engine::Scene& scene) { attach(scene, texts); });
        runtime.GetLoader().Load(scene_name);
        // `attach` only hands the captions to the binder. By the end of this one frame the binder
        // has written them, so a test can read right after Open.
        host.Step();
    }
    // Static, with the map passed in, because the lambdas given to Open do not capture the
    // fixture. The scene owns the widget; the map and the returned pointer merely refer to it.
    // Reusing a name in one scene would replace the earlier map entry, so names must be distinct.
    static engine::Text* Caption(engine::Scene& scene, std::map<std::string, engine::Text*>& texts,
                                 const std::string& name) {
        auto& text = scene.CreateObject(name).AddComponent<engine::Text>();
        text.SetText("previo");
        texts[name] = &text;
        return &text;
    }
    // `at` throws for a name no caption was created under, so a misspelt name fails the test
    // instead of comparing against an empty text.
    std::string Read(const std::string& name) { return texts.at(name)->GetText(); }

    engine::Runtime runtime;
    // Built from `runtime`, so it must stay declared after it: members are constructed in this
    // order and destroyed in reverse.
    engine::HeadlessHost host{runtime, 0.02f};
    std::map<std::string, engine::Text*> texts;
};

// One menu state and the texts expected from it. `idioma` is 0 for Spanish and 1 for English;
// `estado` is the season state stored for `categoria`. The two strings are the captions that vary
// with that state; the test works out the others itself.
struct MenuCase {
    int idioma;
    Categoria categoria;
    int estado;
    const char* campeonato;
    const char* clasificacion;
};

class MenuPrincipalTextos : public TextosEscenasTest,
                            public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuPrincipalTextos, ChampionshipButtonsFollowTheCategoryAndItsSeason) {
    const MenuCase& c = GetParam();
    TextoJuego::EstablecerIdioma(c.idioma);
    VariablesGlobales::categoria_seleccionada = c.categoria;
    // The season state is stored for the selected category, so the selection on the line above has
    // to come first. Both must be in place before Open, whose frame writes the captions.
    VariablesGlobales::SetEstadoCampeonato(c.estado);
    Open("MENU_PRINCIPAL", [](engine::Scene& scene, auto& t) {
        auto& binder = scene.CreateObject("Textos").AddScript<rally::TextoEscenaMenuPrincipal>();
        binder.texto_boton_continuar_mundial = Caption(scene, t, "continuar");
        binder.texto_boton_clasificacion_mundial = Caption(scene, t, "clasificacion");
        binder.texto_desbloqueo_categoria_A2 = Caption(scene, t, "nota_A2");
        binder.texto_desbloqueo_categoria_A1 = Caption(scene, t, "nota_A1");
        binder.texto_titulo_categoria_A1 = Caption(scene, t, "titulo_A1");
        binder.texto_cargando = Caption(scene, t, "cargando");
    });
    EXPECT_EQ(Read("continuar"), c.campeonato);
    EXPECT_EQ(Read("clasificacion"), c.clasificacion);
    // These expectations are put together from the strings of the language in force, so the same
    // lines serve the Spanish and the English cases. Each note names the category below the one it
    // unlocks.
    EXPECT_EQ(Read("nota_A2"), TextoJuego::mensaje_desbloqueo_categoria + " A3")
        << "winning an A3 season opens A2";
    EXPECT_EQ(Read("nota_A1"), TextoJuego::mensaje_desbloqueo_categoria + " A2");
    EXPECT_EQ(Read("titulo_A1"), TextoJuego::categoria + " A1");
    EXPECT_EQ(Read("cargando"), TextoJuego::cargando);
}

// gtest finds this through argument-dependent lookup, so it must stay in the namespace of
// MenuCase. The first case below prints as "en_A2_1"; a new case needs a different language,
// category and state combination to be told apart by its printed form.
void PrintTo(const MenuCase& c, std::ostream* out) {
    *out << (c.idioma == 0 ? "es_" : "en_") << TextoCategoria(c.categoria) << "_" << c.estado;
}

// State 1 offers to continue and names the category. State 2 offers a new championship and drops
// the category from the button, while the classification caption still carries it: A1 appears in
// the second text and not in the first.
INSTANTIATE_TEST_SUITE_P(
    Casos, MenuPrincipalTextos,
    ::testing::Values(MenuCase{1, Categoria::A2, 1, "Continue rally championship A2",
                               "Rally championship classification A2"},
                      MenuCase{0, Categoria::A3, 1, "Continuar campeonato de Rally A3",
                               "Clasificación campeonato de Rally A3"},
                      MenuCase{0, Categoria::A1, 2, "Nuevo campeonato de Rally",
                               "Clasificación campeonato de Rally A1"},
                      // A new season after a completed one: the button keeps what it had.
                      MenuCase{1, Categoria::A3, 0, "previo",
                               "Rally championship classification A3"}),
    rally_test::NombreImpreso());

struct BarraCase {
    const char* escena;
    const char* titulo_ingles;
};

class BarraSuperiorTextos : public TextosEscenasTest,
                            public ::testing::WithParamInterface<BarraCase> {};

TEST_P(BarraSuperiorTextos, TitleComesFromTheSceneItSitsIn) {
    TextoJuego::EstablecerIdioma(1);
    // The scene name is the one input that changes between cases; the binder and its two captions
    // are set up identically, so a different title can only come from the name.
    Open(GetParam().escena, [](engine::Scene& scene, auto& t) {
        auto& binder = scene.CreateObject("Barra").AddScript<rally::TextoBarraSuperior>();
        binder.texto_titulo_barra_superior = Caption(scene, t, "titulo");
        binder.texto_boton_atras = Caption(scene, t, "atras");
    });
    EXPECT_EQ(Read("titulo"), GetParam().titulo_ingles);
    EXPECT_EQ(Read("atras"), "Back");
}

void PrintTo(const BarraCase& c, std::ostream* out) {
    *out << c.escena;
}

// The two result scenes, rally stage and rally cross, share the title "Summary", so a title does
// not identify its scene.
INSTANTIATE_TEST_SUITE_P(
    Escenas, BarraSuperiorTextos,
    ::testing::Values(BarraCase{"ESCENA_SELECCION_COCHE", "Car selection"},
                      BarraCase{"ESCENA_INTRODUCIR_NOMBRE_SESION", "Name editor"},
                      BarraCase{"ESCENA_LISTADO_CLASIFICACION", "Classification"},
                      BarraCase{"ESCENA_SELECCION_PRUEBA_RALLY_CROSS", "Rally cross selection"},
                      BarraCase{"ESCENA_RESULTADO_ETAPA_RALLY", "Summary"},
                      BarraCase{"ESCENA_RESULTADO_PRUEBA_RALLY_CROSS", "Summary"},
                      BarraCase{"ESCENA_CAMPEONATO_FINALIZADO", ""},
                      BarraCase{"ESCENA_LOGROS_Y_ESTADISTICAS", ""}),
    rally_test::NombreImpreso());

TEST_F(TextosEscenasTest, CarSelectionWritesItsCaptionsAndTheCategoryMessageOnlyWhenAsked) {
    TextoJuego::EstablecerIdioma(1);
    // Filled in by the lambda while Open runs and used afterwards to call the binder directly. The
    // scene owns the script, so the pointer is good only while that scene is loaded.
    rally::TextoEscenaSeleccionCoche* binder = nullptr;
    Open("ESCENA_SELECCION_COCHE", [&binder](engine::Scene& scene, auto& t) {
        binder = &scene.CreateObject("Textos").AddScript<rally::TextoEscenaSeleccionCoche>();
        binder->texto_potencia = Caption(scene, t, "potencia");
        binder->texto_comprar = Caption(scene, t, "comprar");
        // This field belongs to the upgrade button: it is expected to read "UPGRADE", while
        // `texto_comprar` above reads "BUY". Swapping the two pointers would swap the captions.
        binder->texto_boton_comprar = Caption(scene, t, "mejorar");
        binder->texto_mensaje_categoria = Caption(scene, t, "mensaje");
    });
    EXPECT_EQ(Read("potencia"), "Power");
    EXPECT_EQ(Read("comprar"), "BUY");
    EXPECT_EQ(Read("mejorar"), "UPGRADE");
    EXPECT_EQ(Read("mensaje"), "previo");
    // The message is written inside this call, with no further frame, and ends with the category
    // passed in.
    binder->EstablecerMensajeCategoria(Categoria::A3);
    EXPECT_EQ(Read("mensaje"), "You must use a car of the same category or less A3");
}

TEST_F(TextosEscenasTest, LanguageScreenRetranslatesItsReturnButtonAtOnce) {
    rally::TextoEscenaIdiomas* binder = nullptr;
    Open("ESCENA_IDIOMA", [&binder](engine::Scene& scene, auto& t) {
        binder = &scene.CreateObject("Textos").AddScript<rally::TextoEscenaIdiomas>();
        binder->texto_boton_menu_principal = Caption(scene, t, "menu");
        binder->texto_boton_spanish = Caption(scene, t, "es");
        binder->texto_boton_english = Caption(scene, t, "en");
    });
    // No language was chosen before Open, so this relies on the fixture starting each test in
    // Spanish.
    EXPECT_EQ(Read("menu"), "Menú Principal");
    TextoJuego::EstablecerIdioma(1);
    // Rewrites the captions from the current language without reloading the scene or running a
    // frame. The language has to be changed first, since this call is what picks it up.
    binder->EstablecerTexto();
    EXPECT_EQ(Read("menu"), "Main Menu");
    EXPECT_EQ(Read("es"), "Spanish") << "language names are not translated";
    EXPECT_EQ(Read("en"), "English");
}

TEST_F(TextosEscenasTest, RaceStandingsSummaryStatisticsAndPreloadCaptions) {
    TextoJuego::EstablecerIdioma(1);
    // Three of the captions below end in the selected category (the table title, the championship
    // end and the championships won), so it has to be chosen before the binders run. Five binders
    // share one scene here, each with its own captions.
    VariablesGlobales::categoria_seleccionada = Categoria::A2;
    Open("RALLY_0_ETAPA_1_GRAN_BRETANA", [](engine::Scene& scene, auto& t) {
        auto& juego = scene.CreateObject("Juego").AddScript<rally::TextoEscenaJuego>();
        juego.texto_boton_abandonar = Caption(scene, t, "abandonar");
        juego.texto_sensibilidad_frenos = Caption(scene, t, "frenos");
        juego.titulo_listado_tiempos_ia = Caption(scene, t, "tiempos");
        auto& tabla = scene.CreateObject("Tabla").AddScript<rally::TextoEscenaClasificacion>();
        tabla.texto_titulo_tabla = Caption(scene, t, "tabla");
        tabla.texto_nombre_tabla = Caption(scene, t, "nombre");
        auto& fin = scene.CreateObject("Fin").AddScript<rally::TextoEscenaCampeonatoFinalizado>();
        fin.texto_titulo_campeonato_finalizado = Caption(scene, t, "fin");
        fin.texto_info_campeonato_perdido = Caption(scene, t, "perdido");
        auto& logros = scene.CreateObject("Logros").AddScript<rally::TextoEscenaLogros>();
        logros.texto_campeonatos_ganados = Caption(scene, t, "ganados");
        auto& previa = scene.CreateObject("Previa").AddScript<rally::TextoEscenaPreviaPartida>();
        previa.texto_boton_continuar = Caption(scene, t, "continuar");
    });
    EXPECT_EQ(Read("abandonar"), "RETIRE");
    EXPECT_EQ(Read("frenos"), "Brakes");
    EXPECT_EQ(Read("tiempos"), "Driver times");
    EXPECT_EQ(Read("tabla"), "Rally championship classification A2");
    EXPECT_EQ(Read("nombre"), "Name");
    EXPECT_EQ(Read("fin"), "Championship finished A2");
    EXPECT_EQ(Read("perdido"), TextoJuego::info_campeonato_perdido);
    EXPECT_EQ(Read("ganados"), "Championships won A2");
    EXPECT_EQ(Read("continuar"), "CONTINUE");
}

}  // namespace
