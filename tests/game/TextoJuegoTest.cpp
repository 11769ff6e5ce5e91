/*
 * Checks the table of screen texts and the switch between its two languages. Each Entrada points
 * to a live string and to its wordings, index 0 in Spanish and 1 in English, and EstablecerIdioma
 * puts one wording into the live strings. That state is static and shared by the tests, so the
 * fixture returns to Spanish after each one. The texts as they stood at program start are copied
 * into constants before the first test runs.
 */
#include "game/texts/TextoJuego.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace rally {
namespace {

// Taken while this file's statics are initialised, before any test can change the language.
const std::string kBotonAtrasAlArrancar = TextoJuego::boton_atras;

// Every text as the program starts, taken at the same moment.
std::vector<std::string> TextosActuales() {
    std::vector<std::string> textos;
    for (const TextoJuego::Entrada& entrada : TextoJuego::Tabla()) {
        // Copies the words and not the pointer, so a later change of language leaves the captured
        // list as it was.
        textos.push_back(*entrada.texto);
    }
    return textos;
}
// No call to EstablecerIdioma comes before this, so the list shows what static initialisation
// alone produced.
const std::vector<std::string> kTextosAlArrancar = TextosActuales();

class TextoJuegoTest : public ::testing::Test {
  protected:
    void TearDown() override { TextoJuego::EstablecerIdioma(0); }

    static void ExpectIdioma(int indice) {
        EXPECT_EQ(TextoJuego::indice_idioma, indice);
        for (const TextoJuego::Entrada& entrada : TextoJuego::Tabla()) {
            // The live string must equal the wording at the same index. A failure prints the
            // Spanish wording to tell which entry it was.
            EXPECT_EQ(*entrada.texto, (*entrada.textos)[static_cast<std::size_t>(indice)])
                << (*entrada.textos)[0];
        }
    }
};

TEST_F(TextoJuegoTest, TextsAreSpanishFromTheStart) {
    EXPECT_EQ(kBotonAtrasAlArrancar, "Atrás");
    const auto tabla = TextoJuego::Tabla();
    // Both lists are read by the same index below, so their sizes must agree first.
    ASSERT_EQ(kTextosAlArrancar.size(), tabla.size());
    for (std::size_t i = 0; i < tabla.size(); ++i) {
        EXPECT_EQ(kTextosAlArrancar[i], (*tabla[i].textos)[0]);
    }
}

// Each entry is its own screen text, worded in both languages.
TEST_F(TextoJuegoTest, EveryEntryHasItsOwnTextAndBothWordings) {
    std::set<const std::string*> vistos;
    for (const TextoJuego::Entrada& entrada : TextoJuego::Tabla()) {
        // The set holds addresses, not words: two entries may be worded alike, but two that write
        // to the same string fail here.
        EXPECT_TRUE(vistos.insert(entrada.texto).second) << (*entrada.textos)[0];
        EXPECT_FALSE((*entrada.textos)[0].empty());
        EXPECT_FALSE((*entrada.textos)[1].empty()) << (*entrada.textos)[0];
    }
    // The loop sees only what is in the table and cannot notice a text left out of it, so three
    // are looked up by address.
    for (const std::string* texto : {&TextoJuego::boton_atras, &TextoJuego::texto_aviso_cookies,
                                     &TextoJuego::boton_exportar_fantasma}) {
        EXPECT_TRUE(vistos.contains(texto)) << *texto;
    }
}

TEST_F(TextoJuegoTest, EveryEntrySwitchesLanguage) {
    ExpectIdioma(0);
    TextoJuego::EstablecerIdioma(1);
    ExpectIdioma(1);
    TextoJuego::EstablecerIdioma(0);
    ExpectIdioma(0);
}

TEST_F(TextoJuegoTest, EveryLanguageOtherThanZeroIsEnglish) {
    for (int idioma : {2, -1, 1000}) {
        // Goes back to Spanish first, so each value has to bring about the switch itself and
        // cannot pass on the English left by the one before.
        TextoJuego::EstablecerIdioma(0);
        TextoJuego::EstablecerIdioma(idioma);
        EXPECT_EQ(TextoJuego::boton_atras, "Back") << idioma;
        // The index is stored as 1 and not as given, which keeps it usable as a position in
        // textos.
        EXPECT_EQ(TextoJuego::indice_idioma, 1) << idioma;
    }
}

TEST_F(TextoJuegoTest, LineBreaksAndColonsAreKeptAsWritten) {
    EXPECT_EQ(TextoJuego::info_campeonato_perdido.find("\n\n"), std::string::npos);
    // Spanish has a single line break here and no blank line, while English has a blank line
    // before its last sentence.
    EXPECT_NE(TextoJuego::info_campeonato_perdido.find(".\nInténtalo de nuevo."),
              std::string::npos);
    EXPECT_EQ(TextoJuego::mensaje_inicial_rally_cross.back(), ':');
    TextoJuego::EstablecerIdioma(1);
    // The space after the line break belongs to the wording; trimming the lines would fail this
    // check.
    EXPECT_NE(TextoJuego::info_campeonato_perdido.find("won\n the world"), std::string::npos);
    EXPECT_NE(TextoJuego::info_campeonato_perdido.find(".\n\nTry again."), std::string::npos);
    // Only the Spanish message ends in a colon, so code that shows it cannot count on one in both
    // languages.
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
            // Takes the text up to the blank line, or all the rest when fin is npos, since substr
            // stops at the end. For "A.\n\nB." the first pass finds 2 and takes "A."; inicio
            // becomes 4 and the second pass takes "B.".
            parrafos.push_back(aviso.substr(inicio, fin - inicio));
            if (fin == std::string::npos) {
                break;
            }
            inicio = fin + 2;
        }
        ASSERT_EQ(parrafos.size(), 3u) << aviso;
        // Sentences are counted by their full stops, 2 + 1 + 1 = 4, so an abbreviation with a dot
        // would count as one more.
        const std::size_t frases[] = {2, 1, 1};
        for (std::size_t i = 0; i < parrafos.size(); ++i) {
            EXPECT_EQ(std::count(parrafos[i].begin(), parrafos[i].end(), '.'), frases[i])
                << parrafos[i];
            EXPECT_EQ(parrafos[i].back(), '.') << parrafos[i];
            // Catches a lone line break inside a paragraph, and also a third one in a row, which
            // would be left at the start of the next paragraph.
            EXPECT_EQ(parrafos[i].find('\n'), std::string::npos) << parrafos[i];
        }
    }
    TextoJuego::EstablecerIdioma(0);
    // One word from each language shows that the notice itself was switched and that both wordings
    // speak of advertising.
    EXPECT_NE(TextoJuego::texto_aviso_cookies.find("publicidad"), std::string::npos);
    TextoJuego::EstablecerIdioma(1);
    EXPECT_NE(TextoJuego::texto_aviso_cookies.find("advertising"), std::string::npos);
}

}  // namespace
}  // namespace rally
