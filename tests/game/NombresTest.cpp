/*
 * Searches the C++ sources of the game for quoted strings that repeat a name declared in
 * game/names/Nombres.h and fails with the place of each copy. The names are read from the header's
 * own text by a regular expression, so a new declaration of the same form joins the check with no
 * edit here. Each source line passes through Literales, and a match is reported unless Permitido
 * excuses it. A second test ties the list of car tags to the counters that Posicionador reads from
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/names/Nombres.h"
#include "game/race/Posicionador.h"

namespace {

namespace fs = std::filesystem;

// Three steps up from tests/game/NombresTest.cpp reach the folder that holds game, content and
// app. Moving this test to another depth means changing the number of steps.
const fs::path kRaiz = fs::path(__FILE__).parent_path().parent_path().parent_path();
const fs::path kCabecera = kRaiz / "game/names/Nombres.h";

std::string Leer(const fs::path& ruta) {
    std::ifstream archivo(ruta);
    std::stringstream texto;
    texto << archivo.rdbuf();
    return texto.str();
}

// Every quoted literal on a line of code, a line comment left out.
std::vector<std::string> Literales(const std::string& linea) {
    const std::string codigo = linea.substr(0, linea.find("//"));
    // A backslash is taken together with the character after it, so an escaped quote does not end
    // the literal. Group 1 is the text without its quotes.
    static const std::regex kLiteral(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> literales;
    for (auto it = std::sregex_iterator(codigo.begin(), codigo.end(), kLiteral);
         it != std::sregex_iterator(); ++it) {
        literales.push_back((*it)[1].str());
    }
    return literales;
}

std::set<std::string> NombresDeLaCabecera() {
    // Group 1 needs at least one character, so an empty string never counts as a name.
    static const std::regex kDeclaracion(R"re(= "([^"]+)";)re");
    const std::string texto = Leer(kCabecera);
    std::set<std::string> nombres;
    for (auto it = std::sregex_iterator(texto.begin(), texto.end(), kDeclaracion);
         it != std::sregex_iterator(); ++it) {
        nombres.insert((*it)[1].str());
    }
    return nombres;
}

// Words that are spelt like a name but are something else: the translation tables show the
// surfaces as the player reads them, the scene checker lists script classes by their class
// name, and a car's snow spray is a particle group of its own.
bool Permitido(const fs::path& relativa, const std::string& literal) {
    static const std::pair<const char*, const char*> kOtrosUsos[] = {
        {"content/check/SceneChecker.cpp", "GameLogic"}, {"content/cars/ModeloCoche.cpp", "Nieve"}};
    if (relativa.string().starts_with("game/texts/")) {
        return true;
    }
    for (const auto& [archivo, palabra] : kOtrosUsos) {
        // Path and word must both match: "Nieve" is excused in ModeloCoche.cpp and reported
        // anywhere else outside game/texts.
        if (relativa == archivo && literal == palabra) {
            return true;
        }
    }
    return false;
}

TEST(NombresTest, NoNameOfTheHeaderIsTypedAnywhereElseInTheGame) {
    ASSERT_TRUE(fs::exists(kCabecera)) << kCabecera;
    const std::set<std::string> nombres = NombresDeLaCabecera();
    // With no names to look for, the scan below would find no copies and pass.
    ASSERT_GT(nombres.size(), 20u) << "the header's declarations were not read";
    std::vector<std::string> copias;
    for (const char* carpeta : {"game", "content", "app"}) {
        for (const auto& entrada : fs::recursive_directory_iterator(kRaiz / carpeta)) {
            const fs::path& ruta = entrada.path();
            // The header has to be skipped, since it holds each of the names as a literal.
            if (ruta == kCabecera || (ruta.extension() != ".h" && ruta.extension() != ".cpp")) {
                continue;
            }
            const fs::path relativa = fs::relative(ruta, kRaiz);
            std::istringstream lineas(Leer(ruta));
            std::string linea;
            for (int numero = 1; std::getline(lineas, linea); ++numero) {
                for (const std::string& literal : Literales(linea)) {
                    if (nombres.contains(literal) && !Permitido(relativa, literal)) {
                        copias.push_back(relativa.string() + ":" + std::to_string(numero) + " \"" +
                                         literal + "\"");
                    }
                }
            }
        }
    }
    EXPECT_TRUE(copias.empty()) << "spell these through game/names/Nombres.h:\n"
                                << testing::PrintToString(copias);
}

TEST(NombresTest, EveryCarTagReadsBackAsItsCheckpointCounter) {
    const std::vector<std::string> tags = rally::nombres::TagsCoches();
    // The player's car comes on top of the kCochesIA others, hence the + 1.
    ASSERT_EQ(tags.size(), static_cast<size_t>(rally::nombres::kCochesIA + 1));
    EXPECT_EQ(std::set<std::string>(tags.begin(), tags.end()).size(), tags.size())
        << "two cars share a tag";
    // The upper bound is included: the counters run from 0 to kCochesIA, one for each tag.
    for (int contador = 0; contador <= rally::nombres::kCochesIA; ++contador) {
        const std::string tag = rally::nombres::TagCoche(contador);
        EXPECT_EQ(tags[static_cast<size_t>(contador)], tag);
        EXPECT_EQ(rally::Posicionador::IndiceContador(tag), contador) << tag;
    }
}

}  // namespace
