/*
 * Checks the game's texts, static strings that EstablecerIdioma rewrites in Spanish for 0 and in
 * English for other values. One table pairs the address of each string with its two expected
 * versions, and the tests switch language and compare the rows through those addresses. The long
 * privacy notice is not in the table and is checked by its shape and one word per language.
 * Spanish is put back after each test, because the strings are shared by the whole program.
 */
#include "game/texts/TextoJuego.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rally {
namespace {

// Taken while this file's statics are initialised, before any test can change the language.
const std::string kBotonAtrasAlArrancar = TextoJuego::boton_atras;

// texto is an address and not a copy, so a row reads the string as the last EstablecerIdioma left
// it; nombre only labels a failure.
struct Entrada {
    const char* nombre;
    const std::string* texto;
    const char* espanol;
    const char* ingles;
};

const std::vector<Entrada>& Entradas() {
    // Built on the first call and then shared. It holds addresses and literals, so a language
    // switch leaves the table valid. ExpectIdioma sees only what is listed here: a new text needs
    // its own row, with line breaks and spaces written exactly as the game has them.
    static const std::vector<Entrada> entradas = {
        {"boton_nuevo_campeonato_de_rally", &TextoJuego::boton_nuevo_campeonato_de_rally,
         "Nuevo campeonato de Rally", "New rally championship"},
        {"boton_continuar_campeonato_de_rally", &TextoJuego::boton_continuar_campeonato_de_rally,
         "Continuar campeonato de Rally", "Continue rally championship"},
        {"boton_clasificacion_campeonato_de_rally",
         &TextoJuego::boton_clasificacion_campeonato_de_rally, "Clasificación campeonato de Rally",
         "Rally championship classification"},
        {"boton_continuar", &TextoJuego::boton_continuar, "CONTINUAR", "CONTINUE"},
        {"boton_menu_principal", &TextoJuego::boton_menu_principal, "Menú Principal", "Main Menu"},
        {"boton_atras", &TextoJuego::boton_atras, "Atrás", "Back"},
        {"boton_abandonar", &TextoJuego::boton_abandonar, "ABANDONAR", "RETIRE"},
        {"boton_comprar_mejora", &TextoJuego::boton_comprar_mejora, "MEJORAR", "UPGRADE"},
        {"boton_cancelar", &TextoJuego::boton_cancelar, "CANCELAR", "CANCEL"},
        {"titulo_seleccion_coche", &TextoJuego::titulo_seleccion_coche, "Seleccionar coche",
         "Car selection"},
        {"titulo_seleccion_rally_cross", &TextoJuego::titulo_seleccion_rally_cross,
         "Seleccionar carrera", "Rally cross selection"},
        {"titulo_editor_nombre", &TextoJuego::titulo_editor_nombre, "Editor nombre", "Name editor"},
        {"titulo_clasificacion", &TextoJuego::titulo_clasificacion, "Clasificación",
         "Classification"},
        {"titulo_resumen_carrera", &TextoJuego::titulo_resumen_carrera, "Resumen", "Summary"},
        {"titulo_campeonato_finalizado", &TextoJuego::titulo_campeonato_finalizado,
         "Campeonato finalizado", "Championship finished"},
        {"frenos", &TextoJuego::frenos, "Frenos", "Brakes"},
        {"control", &TextoJuego::control, "Control", "Control"},
        {"potencia", &TextoJuego::potencia, "Potencia", "Power"},
        {"peso", &TextoJuego::peso, "Peso", "Weight"},
        {"categoria", &TextoJuego::categoria, "Categoría", "Category"},
        {"mensaje_categoria", &TextoJuego::mensaje_categoria,
         "Debes usar un coche de categoría igual o inferior a",
         "You must use a car of the same category or less"},
        {"mensaje_desbloqueo_categoria", &TextoJuego::mensaje_desbloqueo_categoria,
         "Desbloquea ganando un campeonato en", "Unlocked by winning a championship in"},
        {"nombre", &TextoJuego::nombre, "Nombre", "Name"},
        {"posicion", &TextoJuego::posicion, "Posición", "Position"},
        {"mensaje_final", &TextoJuego::mensaje_final, "Final", "Finish"},
        {"mensaje_inicial", &TextoJuego::mensaje_inicial,
         "El tiempo a batir en esta etapa es:", "The time to beat in this stage is:"},
        {"mensaje_inicial_rally_cross", &TextoJuego::mensaje_inicial_rally_cross,
         "Tus recompensas irán aumentando\nsi quedas entre los tres primeros:",
         "Your rewards will increase\nif you are in the top three"},
        {"etapa", &TextoJuego::etapa, "Etapa", "Stage"},
        {"cargando", &TextoJuego::cargando, "Cargando...", "Loading..."},
        {"creditos_por_posicion", &TextoJuego::creditos_por_posicion, "Créditos por posición",
         "Position credits"},
        {"creditos_por_drift", &TextoJuego::creditos_por_drift, "Créditos por drift",
         "Drift credits"},
        {"creditos_totales_conseguidos", &TextoJuego::creditos_totales_conseguidos,
         "Créditos conseguidos", "Total credits"},
        {"tiempo", &TextoJuego::tiempo, "Tiempo", "Time"},
        {"tiempos_pilotos_etapa", &TextoJuego::tiempos_pilotos_etapa, "Tiempos pilotos",
         "Driver times"},
        {"puntuacion", &TextoJuego::puntuacion, "Puntuación", "Points"},
        {"comprar", &TextoJuego::comprar, "COMPRAR", "BUY"},
        {"campeonatos_ganados", &TextoJuego::campeonatos_ganados, "Campeonatos ganados",
         "Championships won"},
        {"asfalto", &TextoJuego::asfalto, "Asfalto", "Asphalt"},
        {"tierra", &TextoJuego::tierra, "Tierra", "Dirt"},
        {"montaña", &TextoJuego::montaña, "Montaña", "Hill"},
        {"info_campeonato_ganado", &TextoJuego::info_campeonato_ganado,
         "Enhorabuena has ganado el\nCampeonato Mundial de Rally",
         "Congratulations, you have won\nthe World Rally Championship"},
        {"info_campeonato_perdido", &TextoJuego::info_campeonato_perdido,
         "Lo sentimos, no has ganado el\nCampeonato Mundial de Rally.\nInténtalo de nuevo.",
         "Sorry, you haven't won\n the world rally championship.\n\nTry again."},
        {"puntuacion_total", &TextoJuego::puntuacion_total, "Puntuación total", "Total points"},
        {"boton_aceptar", &TextoJuego::boton_aceptar, "Aceptar", "Accept"},
        {"titulo_aviso_cookies", &TextoJuego::titulo_aviso_cookies,
         "POLÍTICA DE PRIVACIDAD Y TERMINOS DE USO", "PRIVACY POLICY AND TERMS OF USE"},
        {"boton_mas_informacion", &TextoJuego::boton_mas_informacion, "Más información",
         "More Info"},
    };
    return entradas;
}

class TextoJuegoTest : public ::testing::Test {
  protected:
    // The strings and the index are static, so a language left by one test would reach the next,
    // and some tests start by expecting Spanish.
    void TearDown() override { TextoJuego::EstablecerIdioma(0); }

    static void ExpectIdioma(int indice) {
        EXPECT_EQ(TextoJuego::indice_idioma, indice);
        for (const Entrada& entrada : Entradas()) {
            // EXPECT and not ASSERT, so one run lists each wrong entry by name. For index 1,
            // boton_atras must equal "Back".
            EXPECT_EQ(*entrada.texto, indice == 0 ? entrada.espanol : entrada.ingles)
                << entrada.nombre;
        }
    }
};

TEST_F(TextoJuegoTest, TextsAreSpanishFromTheStart) {
    // Reads the copy and not the live string, which an earlier test may have rewritten.
    EXPECT_EQ(kBotonAtrasAlArrancar, "Atrás");
}

TEST_F(TextoJuegoTest, EveryEntrySwitchesLanguage) {
    // No language is set first: this checks the state at start or after the fixture's reset. Going
    // to English and back then shows that a switch loses nothing.
    ExpectIdioma(0);
    TextoJuego::EstablecerIdioma(1);
    ExpectIdioma(1);
    TextoJuego::EstablecerIdioma(0);
    ExpectIdioma(0);
}

TEST_F(TextoJuegoTest, EveryLanguageOtherThanZeroIsEnglish) {
    for (int idioma : {2, -1, 1000}) {
        // Back to Spanish each round, so that "Back" cannot be left over from the round before.
        TextoJuego::EstablecerIdioma(0);
        TextoJuego::EstablecerIdioma(idioma);
        EXPECT_EQ(TextoJuego::boton_atras, "Back") << idioma;
        EXPECT_EQ(TextoJuego::indice_idioma, 1) << idioma;
    }
}

TEST_F(TextoJuegoTest, LineBreaksAndColonsAreKeptAsWritten) {
    // The two versions break lines differently: Spanish has single breaks only, while English has
    // a space after one break and a blank line before its last sentence.
    EXPECT_EQ(TextoJuego::info_campeonato_perdido.find("\n\n"), std::string::npos);
    EXPECT_NE(TextoJuego::info_campeonato_perdido.find(".\nInténtalo de nuevo."),
              std::string::npos);
    EXPECT_EQ(TextoJuego::mensaje_inicial_rally_cross.back(), ':');
    TextoJuego::EstablecerIdioma(1);
    EXPECT_NE(TextoJuego::info_campeonato_perdido.find("won\n the world"), std::string::npos);
    EXPECT_NE(TextoJuego::info_campeonato_perdido.find(".\n\nTry again."), std::string::npos);
    EXPECT_NE(TextoJuego::mensaje_inicial_rally_cross.back(), ':');
}

// Four sentences, the third and the fourth each after a blank line.
TEST_F(TextoJuegoTest, PrivacyNoticeHasFourSentencesInThreeParagraphs) {
    for (int idioma : {0, 1}) {
        TextoJuego::EstablecerIdioma(idioma);
        const std::string& aviso = TextoJuego::texto_aviso_cookies;
        std::vector<std::string> parrafos;
        for (std::size_t inicio = 0;;) {
            const std::size_t fin = aviso.find("\n\n", inicio);
            // On the last round fin is npos, and the huge length makes substr take the rest of the
            // text. For "A.\n\nB." the first round gives "A." from 0 to 2 and moves inicio to 4,
            // and the second gives "B.".
            parrafos.push_back(aviso.substr(inicio, fin - inicio));
            if (fin == std::string::npos) {
                break;
            }
            inicio = fin + 2;
        }
        // Must stop here on a mismatch, as frases below has three entries and is indexed by
        // paragraph.
        ASSERT_EQ(parrafos.size(), 3u) << aviso;
        const std::size_t frases[] = {2, 1, 1};
        for (std::size_t i = 0; i < parrafos.size(); ++i) {
            // Full stops stand for sentences, so an abbreviation or a decimal point in the notice
            // would change the count.
            EXPECT_EQ(std::count(parrafos[i].begin(), parrafos[i].end(), '.'), frases[i])
                << parrafos[i];
            EXPECT_EQ(parrafos[i].back(), '.') << parrafos[i];
            // Also catches a third newline in a row: the split skips two, and the extra one would
            // open the next paragraph.
            EXPECT_EQ(parrafos[i].find('\n'), std::string::npos) << parrafos[i];
        }
    }
    TextoJuego::EstablecerIdioma(0);
    // The loop checks only the shape, which both languages share; one word from each shows the
    // notice itself is translated.
    EXPECT_NE(TextoJuego::texto_aviso_cookies.find("publicidad"), std::string::npos);
    TextoJuego::EstablecerIdioma(1);
    EXPECT_NE(TextoJuego::texto_aviso_cookies.find("advertising"), std::string::npos);
}

}  // namespace
}  // namespace rally
