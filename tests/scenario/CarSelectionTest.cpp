// Car selection through its buttons: what the shown car offers, unlocking, upgrades, and that
// every purchase is still there when the game starts again.
#include <string>

#include "MenuScenario.h"
#include "game/menus/EscenaSeleccionCoche.h"
#include "game/names/Nombres.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "tests/support/NombreImpreso.h"

namespace {

using menu_scenario::MenuScenario;
using rally::Categoria;
namespace nombres = rally::nombres;
using rally::VariablesGlobales;
using rally::VariablesGlobalesCoches;

class CarSelectionTest : public MenuScenario {
  protected:
    // Opens car selection on car `car` (the car saved by the last race start).
    void OpenOn(int car) {
        // The saved car is written before the scene opens, because the tests expect that car to be
        // on show from the start.
        VariablesGlobales::SetCocheSeleccionadoGuardado(car);
        Open(nombres::kEscenaSeleccionCoche);
    }
    void BrowseTo(int car) {
        // The presses count from the car on show, so the argument equals the car's number only
        // when the screen stands on car 0.
        for (int n = 0; n < car; ++n) {
            Click("BotonDerecha");
        }
    }
    void BuyLevel(int upgrade) {
        // The first click opens the panel and the second confirms. Nothing here checks that the
        // purchase went through, so callers can use it for refused ones too.
        Click("BotonMejora_" + std::to_string(upgrade));
        Click("BotonConfirmarMejora");
    }
    // Names every visible group, joined by "+". Two groups shown at once give
    // "HUDJugar+HUDComprar" and none gives an empty string, so comparing with a single name also
    // proves that the others are hidden.
    std::string Group() {
        std::string shown;
        for (const char* group : {"HUDJugar", "HUDComprar", "HUDMensajeCategoria"}) {
            if (Shown(group) != nullptr) {
                shown += shown.empty() ? group : std::string("+") + group;
            }
        }
        return shown;
    }
};

TEST_F(CarSelectionTest, PurchasesThroughTheButtonsLastAcrossARestart) {
    // Saving goes to a file before anything is bought, so that each Restart below has something to
    // read back.
    SaveToFile(std::filesystem::path(::testing::TempDir()) / "compras_rally.db");
    Open(nombres::kEscenaSeleccionCoche);
    BrowseTo(2);
    EXPECT_EQ(TextOf("TextoPrecio"), "85,000");
    Click("BotonComprar");
    EXPECT_EQ(Group(), "HUDComprar") << "too few credits buys nothing";
    EXPECT_FALSE(VariablesGlobalesCoches::GetCocheDesbloqueado(2));
    EXPECT_EQ(TextOf("TextoCreditos"), "0");

    // 100,000 credits less the price of 85,000 leave the 15,000 expected after the purchase.
    VariablesGlobales::SetCreditos(100000);
    Restart();
    Open(nombres::kEscenaSeleccionCoche);
    EXPECT_EQ(TextOf("TextoCreditos"), "100,000");
    BrowseTo(2);
    Click("BotonComprar");
    EXPECT_EQ(Group(), "HUDJugar");
    EXPECT_EQ(TextOf("TextoCreditos"), "15,000");

    // Ten levels of upgrade 0 cost 342,000 together and the first level of upgrade 2 costs 2,000,
    // so the balance must come back to 15,000.
    VariablesGlobales::SetCreditos(15000 + 342000 + 2000);
    Restart();
    Open(nombres::kEscenaSeleccionCoche);
    BrowseTo(2);
    for (int level = 0; level < 10; ++level) {
        BuyLevel(0);
    }
    EXPECT_EQ(TextOf("BotonMejora_0_Texto"), "10/10");
    EXPECT_EQ(TextOf("Potencia_Valor"), "230 CV");
    Click("BotonMejora_0");
    EXPECT_EQ(Shown("PanelComprarMejora"), nullptr) << "the panel does not open at 10/10";
    EXPECT_EQ(TextOf("TextoNivelMejora"), "10/10");
    BuyLevel(2);
    EXPECT_EQ(TextOf("Peso_Valor"), "1383 Kg");
    EXPECT_EQ(TextOf("TextoCreditos"), "15,000");

    // Nothing is bought after this restart, so every value checked below has to come from what was
    // saved.
    Restart();
    Open(nombres::kEscenaSeleccionCoche);
    BrowseTo(2);
    EXPECT_EQ(Group(), "HUDJugar");
    EXPECT_EQ(TextOf("BotonMejora_0_Texto"), "10/10");
    EXPECT_EQ(TextOf("BotonMejora_2_Texto"), "1/10");
    EXPECT_EQ(TextOf("Potencia_Valor"), "230 CV");
    EXPECT_EQ(TextOf("Peso_Valor"), "1383 Kg");
    EXPECT_EQ(TextOf("TextoCreditos"), "15,000");
}

// One car on show under a category, with the only group of controls that should be visible for it.
struct ShownCase {
    int car;
    Categoria category;
    bool unlocked;
    const char* group;
};

class ShownCarTest : public CarSelectionTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownCarTest, OffersPlayBuyOrTheCategoryNote) {
    const ShownCase& c = GetParam();
    // Category and unlocking are set before the screen opens, so the first group shown already
    // reflects them.
    VariablesGlobales::categoria_seleccionada = c.category;
    if (c.unlocked) {
        VariablesGlobalesCoches::SetDesbloquearCoche(c.car);
    }
    OpenOn(c.car);
    EXPECT_EQ(Group(), c.group);
    EXPECT_EQ(Shown("CocheExposicion_" + std::to_string(c.car))->LocalPosition().y,
              rally::EscenaSeleccionCoche::kAlturaModelos);
    if (std::string(c.group) == "HUDMensajeCategoria") {
        EXPECT_EQ(TextOf("TextoMensajeCategoria"),
                  rally::TextoJuego::mensaje_categoria + " " + rally::TextoCategoria(c.category));
    }
    // Compared with the value after opening, not with the car number, so the check covers browsing
    // alone.
    const int chosen = VariablesGlobales::coche_seleccionado;
    Click("BotonDerecha");
    EXPECT_EQ(VariablesGlobales::coche_seleccionado, chosen) << "browsing does not choose a car";
}

// The suffix keeps the two cases of car 5 in A3 apart, which differ only in being unlocked.
void PrintTo(const ShownCase& c, std::ostream* out) {
    *out << "car_" << c.car << "_" << TextoCategoria(c.category) << (c.unlocked ? "_unlocked" : "");
}

// Car 5 in A3 gets the category note whether unlocked or not, so the category outweighs ownership;
// in A1 the same locked car is offered for sale. Car 0 can be played without being unlocked.
INSTANTIATE_TEST_SUITE_P(
    Coches, ShownCarTest,
    ::testing::Values(ShownCase{0, Categoria::A3, false, "HUDJugar"},
                      ShownCase{2, Categoria::A3, false, "HUDComprar"},
                      ShownCase{5, Categoria::A3, false, "HUDMensajeCategoria"},
                      ShownCase{5, Categoria::A3, true, "HUDMensajeCategoria"},
                      ShownCase{8, Categoria::A2, true, "HUDJugar"},
                      ShownCase{17, Categoria::A3, false, "HUDMensajeCategoria"},
                      ShownCase{5, Categoria::A1, false, "HUDComprar"},
                      ShownCase{3, Categoria::A1, true, "HUDJugar"}),
    rally_test::NombreImpreso());

// A starting level and balance, then what the screen and the balance must show after one attempt
// to buy; prices, levels and power are compared as displayed text.
struct UpgradeCase {
    int level;
    int credits;
    const char* price;
    int credits_after;
    const char* level_after;
    const char* power_after;
};

class UpgradeTest : public CarSelectionTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeTest, BuysOneLevelWhenTheCreditsCoverIt) {
    const UpgradeCase& c = GetParam();
    // The starting level is written straight into car 0's data, so no credits are spent on
    // reaching it.
    VariablesGlobalesCoches::array_coches[0].SetNivelMejoraCoche(1, c.level);
    VariablesGlobales::SetCreditos(c.credits);
    OpenOn(0);
    Click("BotonMejora_1");
    // Fatal, because the price and the confirm button checked next belong to this panel.
    ASSERT_NE(Shown("PanelComprarMejora"), nullptr);
    EXPECT_EQ(Shown("GuiEscena"), nullptr) << "the screen behind the panel is hidden";
    EXPECT_EQ(TextOf("TextoCosteMejora"), c.price);
    Click("BotonConfirmarMejora");
    // The panel closes after a refused purchase as well: the case with 9,999 credits runs through
    // these same checks.
    EXPECT_EQ(Shown("PanelComprarMejora"), nullptr);
    EXPECT_NE(Shown("GuiEscena"), nullptr);
    EXPECT_EQ(VariablesGlobales::GetCreditos(), c.credits_after);
    EXPECT_EQ(TextOf("BotonMejora_1_Texto"), c.level_after);
    EXPECT_EQ(TextOf("Potencia_Valor"), c.power_after);
}

void PrintTo(const UpgradeCase& c, std::ostream* out) {
    *out << "level_" << c.level << "_credits_" << c.credits;
}

// From level 3 the price is 10,000: 12,000 credits leave 2,000 at level 4, while 9,999 are one
// short and change nothing. Exactly 2,000 for a price of 2,000 is enough. The expected powers all
// fit 210 CV plus 2 per level, so 3 gives 216 and 10 gives 230.
INSTANTIATE_TEST_SUITE_P(Niveles, UpgradeTest,
                         ::testing::Values(UpgradeCase{3, 12000, "10,000", 2000, "4/10", "218 CV"},
                                           UpgradeCase{3, 9999, "10,000", 9999, "3/10", "216 CV"},
                                           UpgradeCase{0, 2000, "2,000", 0, "1/10", "212 CV"},
                                           UpgradeCase{9, 100000, "100,000", 0, "10/10", "230 CV"}),
                         rally_test::NombreImpreso());

TEST_F(CarSelectionTest, TooFewCreditsSayWhyNothingWasBoughtForAMoment) {
    // 1,000 credits cover neither the car at 85,000 nor a first upgrade level at 2,000.
    VariablesGlobales::SetCreditos(1000);
    Open(nombres::kEscenaSeleccionCoche);
    EXPECT_EQ(Shown("AvisoSinCreditos"), nullptr);
    BrowseTo(2);
    Click("BotonComprar");
    EXPECT_NE(Shown("AvisoSinCreditos"), nullptr) << "a car the credits do not cover";
    // The message must be gone within 2.5 seconds. Seeing it hidden here also means that the next
    // one shown comes from the refused upgrade and is not left over from the car.
    Run(2.5f);
    EXPECT_EQ(Shown("AvisoSinCreditos"), nullptr) << "the message goes by itself";

    // The first level of an upgrade costs 2,000.
    BrowseTo(0);
    BuyLevel(0);
    EXPECT_NE(Shown("AvisoSinCreditos"), nullptr) << "an upgrade the credits do not cover";
    EXPECT_EQ(VariablesGlobales::GetCreditos(), 1000);
    EXPECT_EQ(TextOf("BotonMejora_0_Texto"), "0/10");
}

TEST_F(CarSelectionTest, CancelClosesTheUpgradePanelWithoutBuying) {
    // A balance well above the 2,000 of a first level, so an unchanged total is due to cancelling
    // and not to a refusal.
    VariablesGlobales::SetCreditos(50000);
    OpenOn(0);
    Click("BotonMejora_3");
    EXPECT_EQ(TextOf("TextoNivelMejora"), "0/10");
    Click("BotonCancelarMejora");
    EXPECT_EQ(Shown("PanelComprarMejora"), nullptr);
    EXPECT_EQ(VariablesGlobales::GetCreditos(), 50000);
    EXPECT_EQ(TextOf("BotonMejora_3_Texto"), "0/10");
}

TEST_F(CarSelectionTest, PlayStoresTheShownCarAndLoadsThePreloadAfterTheClick) {
    VariablesGlobalesCoches::SetDesbloquearCoche(3);
    OpenOn(3);
    Click("BotonJugar");
    // The choice is stored at the click itself, while the scene changes only later.
    EXPECT_EQ(VariablesGlobales::coche_seleccionado, 3);
    EXPECT_EQ(SceneName(), nombres::kEscenaSeleccionCoche) << "the click is heard first";
    // Pressed again during that wait; the count at the end proves that the preload scene was still
    // loaded just once.
    Click("BotonJugar");
    EXPECT_TRUE(RunUntilScene(nombres::kEscenaPrecarga, 1.0f));
    EXPECT_EQ(VariablesGlobales::GetCocheSeleccionadoGuardado(), 3);
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), nombres::kEscenaPrecarga), 1)
        << "a second press while the click plays changes nothing";
}

TEST_F(CarSelectionTest, ASavedCarOutsideTheCatalogueShowsTheFreeCar) {
    // One number above the catalogue and one below zero; both must fall back to car 0, ready to
    // play.
    for (int saved : {99, -3}) {
        OpenOn(saved);
        EXPECT_NE(Shown("CocheExposicion_0"), nullptr) << saved;
        EXPECT_EQ(Group(), "HUDJugar") << saved;
    }
}

}  // namespace
