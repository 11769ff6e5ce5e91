/*
 * Plays the language screen and the name screen as a player does, going in from the main menu and
 * coming back to it. Each scenario checks both the text on the screen and the value held by
 * VariablesGlobales, so a label that changes without its choice being kept fails, and so does the
 * reverse. Coming back to the menu shows that the choice outlives the screen where it was made.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResultadosScenario.h"
#include "game/names/Nombres.h"

namespace {

namespace nombres = rally::nombres;
using VG = rally::VariablesGlobales;

class IdiomaYNombreScenarioTest : public menu_scenario::ResultadosScenario {};

TEST_F(IdiomaYNombreScenarioTest, ALanguageChosenRelabelsTheScreenAtOnceAndStays) {
    VG::categorias_mostradas_inicio = true;
    Open(nombres::kEscenaMenuPrincipal);
    ASSERT_TRUE(ClickAndWait("BotonIdioma", nombres::kEscenaIdioma));
    EXPECT_NE(Shown("BotonSpanish_Marco"), nullptr);
    EXPECT_EQ(Shown("BotonEnglish_Marco"), nullptr);
    EXPECT_EQ(TextOf("BotonMenuPrincipal_Texto"), "Menú Principal");
    Click("BotonEnglish");
    EXPECT_EQ(TextOf("BotonMenuPrincipal_Texto"), "Main Menu");
    EXPECT_EQ(Shown("BotonSpanish_Marco"), nullptr);
    EXPECT_NE(Shown("BotonEnglish_Marco"), nullptr);
    EXPECT_EQ(VG::GetIdiomaSeleccionadoGuardado(), 1);
    ASSERT_TRUE(ClickAndWait("BotonMenuPrincipal", nombres::kEscenaMenuPrincipal));
    EXPECT_TRUE(VG::GetIdiomaEstablecido());
    EXPECT_EQ(rally::TextoJuego::boton_atras, "Back");
}

TEST_F(IdiomaYNombreScenarioTest, ANameTypedStopsAtTenCharactersAsItIsTyped) {
    VG::categorias_mostradas_inicio = true;
    Open(nombres::kEscenaMenuPrincipal);
    ASSERT_TRUE(ClickAndWait("BotonNombre", nombres::kEscenaNombre));
    EXPECT_EQ(TextOf("NombrePilotoGrande"), "-----");
    Click("CampoNombre");
    engine::Input::InjectText("Valentinoss12");  // 13 characters
    host->Step();
    EXPECT_EQ(TextOf("CampoNombre_Texto"), "Valentinos") << "the eleventh is refused as typed";
    PressKey(engine::Key::Enter);
    EXPECT_EQ(VG::GetNombresPilotos(0), "Valentinos");
    EXPECT_EQ(TextOf("NombrePilotoGrande"), "Valentinos");
    // Leaving by the back button keeps it: it was stored when the edit ended.
    ASSERT_TRUE(ClickAndWait("BotonAtras", nombres::kEscenaMenuPrincipal));
    EXPECT_EQ(VG::GetNombresPilotos(0), "Valentinos");

    ASSERT_TRUE(ClickAndWait("BotonNombre", nombres::kEscenaNombre));
    EXPECT_EQ(TextOf("NombrePilotoGrande"), "Valentinos");
    Click("CampoNombre");
    // The stored name already fills the ten characters. If this edit added to it, the limit would
    // refuse all three letters and Valentinos would stay, so expecting Eva shows that a new edit
    // replaces the old name.
    engine::Input::InjectText("Eva");
    host->Step();
    PressKey(engine::Key::Enter);
    ASSERT_TRUE(ClickAndWait("BotonGuardarNombre", nombres::kEscenaMenuPrincipal));
    EXPECT_EQ(VG::GetNombresPilotos(0), "Eva");
}

}  // namespace
