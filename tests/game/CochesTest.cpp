/*
 * Pins down the economy and the saved progress of the cars: the catalogue figures, unlock and
 * upgrade prices, stored unlocks and levels, the drag divisor and championships won. Tests call
 * the static accessors and compare the results with tables written out here, so a change to the
 * game's figures must be repeated in this file. Persistence is checked in both directions through
 * the fixture's preferences store, by reading the key a setter wrote or by writing a key and
 * asking the getter. The selected category is static state that the drag test sets itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <set>
#include <vector>

#include "engine/storage/PreferencesStore.h"
#include "game/state/Coche.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "game/state/VariablesGlobalesEstadisticas.h"
#include "tests/support/EstadoLimpio.h"

namespace rally {
namespace {

using VGC = VariablesGlobalesCoches;

class CochesTest : public rally_test::JuegoTest {
  protected:
};

// The expected figures for one car: category, power, weight and unlock price.
struct Ficha {
    Categoria categoria;
    int potencia;
    int peso;
    int precio;
};

// Row i describes car i, so the order of the rows matters. Car 0 has price 0, yet it too starts
// locked in an empty store, as UnlocksPersistPerCar checks.
constexpr Ficha kCatalogo[18] = {
    {Categoria::A3, 210, 1355, 0},      {Categoria::A3, 205, 1312, 70000},
    {Categoria::A3, 210, 1385, 85000},  {Categoria::A3, 212, 1395, 78000},
    {Categoria::A3, 200, 1302, 80000},  {Categoria::A1, 380, 1261, 450000},
    {Categoria::A1, 382, 1278, 510000}, {Categoria::A1, 385, 1296, 485000},
    {Categoria::A2, 287, 1379, 240000}, {Categoria::A2, 275, 1155, 310000},
    {Categoria::A2, 283, 1363, 290000}, {Categoria::A2, 280, 1295, 280000},
    {Categoria::A2, 280, 1225, 327000}, {Categoria::A2, 290, 1394, 233000},
    {Categoria::A1, 384, 1273, 524000}, {Categoria::A1, 380, 1242, 585000},
    {Categoria::A1, 382, 1251, 910000}, {Categoria::A2, 282, 1295, 470000},
};

TEST_F(CochesTest, CatalogueCarsAndUnlockPrices) {
    int total = 0;
    std::set<int> a3, a2, a1;
    for (int i = 0; i < VGC::kNumeroCoches; ++i) {
        const Coche& coche = VGC::array_coches[i];
        SCOPED_TRACE("car " + std::to_string(i));
        EXPECT_EQ(coche.GetCategoria(), kCatalogo[i].categoria);
        EXPECT_EQ(coche.GetPotencia(), kCatalogo[i].potencia);
        EXPECT_EQ(coche.GetPeso(), kCatalogo[i].peso);
        EXPECT_EQ(VGC::GetCosteDesbloqueoCoche(i), kCatalogo[i].precio);
        // Files the index under its category, so the sets compared below show exactly which cars
        // belong to each class.
        total += VGC::GetCosteDesbloqueoCoche(i);
        (coche.GetCategoria() == Categoria::A3   ? a3
         : coche.GetCategoria() == Categoria::A2 ? a2
                                                 : a1)
            .insert(i);
    }
    // By category the prices add up to 313,000 for A3, 2,150,000 for A2 and 3,464,000 for A1.
    EXPECT_EQ(total, 5927000);
    EXPECT_EQ(a3, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(a2, (std::set<int>{8, 9, 10, 11, 12, 13, 17}));
    EXPECT_EQ(a1, (std::set<int>{5, 6, 7, 14, 15, 16}));
}

TEST_F(CochesTest, UpgradeStepPrices) {
    // The index is the level the car has now, so the first entry is the price of going from level
    // 0 to level 1 and the tenth that of going from 9 to 10.
    const std::vector<int> precios = {2000,  4000,  6000,  10000, 15000,
                                      25000, 40000, 60000, 80000, 100000};
    int una_mejora = 0;
    for (int nivel = 0; nivel < Coche::kNivelMaximoMejora; ++nivel) {
        EXPECT_EQ(VGC::GetCosteMejora(nivel), precios[nivel]) << "level " << nivel;
        una_mejora += VGC::GetCosteMejora(nivel);
    }
    EXPECT_EQ(una_mejora, 342000);
    // The cost of taking all four upgrades of one car to the top: 4 times 342,000.
    EXPECT_EQ(una_mejora * Coche::kNumeroMejoras, 1368000);
}

TEST_F(CochesTest, PurchasesOutsideTheTablesAreOutOfReach) {
    // Level 10 is already the maximum and has no next step, so both neighbours of the valid range
    // 0 to 9 are tried. INT_MAX as the price means no smaller balance can pay for it.
    for (int nivel : {-1, 10}) {
        EXPECT_EQ(VGC::GetCosteMejora(nivel), INT_MAX) << "level " << nivel;
    }
    for (int coche : {-1, 18}) {
        EXPECT_EQ(VGC::GetCosteDesbloqueoCoche(coche), INT_MAX) << "car " << coche;
    }
}

TEST_F(CochesTest, UnlocksPersistPerCar) {
    for (int i = 0; i < VGC::kNumeroCoches; ++i) {
        EXPECT_FALSE(VGC::GetCocheDesbloqueado(i)) << "a fresh installation has car " << i;
    }
    VGC::SetDesbloquearCoche(0);
    VGC::SetDesbloquearCoche(15);
    // The key carries the car's index, which ties the saved format to the order of the catalogue:
    // reordering cars would give a player's unlocks to other cars.
    EXPECT_EQ(store->GetInt("Coche_0_Desbloqueado", 0), 1);
    EXPECT_EQ(store->GetInt("Coche_15_Desbloqueado", 0), 1);
    EXPECT_TRUE(VGC::GetCocheDesbloqueado(15));
    EXPECT_FALSE(VGC::GetCocheDesbloqueado(1));
    EXPECT_FALSE(VGC::GetCocheDesbloqueado(5)) << "car 15 must not unlock car 1 or 5";

    // Written straight to the store, without the setter, because the setter is only seen to write
    // 1.
    store->SetInt("Coche_3_Desbloqueado", 2);
    EXPECT_TRUE(VGC::GetCocheDesbloqueado(3)) << "any value other than 0 is unlocked";
}

TEST_F(CochesTest, UpgradeLevelsPersistPerCarAndUpgrade) {
    Coche& coche = VGC::array_coches[7];
    for (int mejora = 0; mejora < Coche::kNumeroMejoras; ++mejora) {
        EXPECT_EQ(coche.GetNivelMejoraCoche(mejora), 0);
    }
    coche.SetNivelMejoraCoche(2, 6);
    // In the key the upgrade number comes first and the car second. Swapping them would still
    // round-trip through the getter, so the key itself is checked.
    EXPECT_EQ(store->GetInt("NivelMejora_2_Coche_7", 0), 6);
    EXPECT_EQ(coche.GetNivelMejoraCoche(2), 6);
    EXPECT_EQ(coche.GetNivelMejoraCoche(1), 0);
    EXPECT_EQ(VGC::array_coches[17].GetNivelMejoraCoche(2), 0) << "car 17 has its own levels";

    store->SetInt("NivelMejora_3_Coche_7", 4);
    EXPECT_EQ(coche.GetNivelMejoraCoche(3), 4) << "levels are read from the store each time";
}

TEST_F(CochesTest, UpgradeSumIsHalfTheLevelsRoundedDown) {
    struct Caso {
        std::array<int, 4> niveles;
        int suma;
    };
    // The halving applies to the total, not to each level: {1, 1, 0, 0} gives 2 / 2 = 1, where
    // halving each level first would give 0. {10, 10, 10, 9} gives 39 / 2, rounded down to 19.
    const std::vector<Caso> casos = {
        {{0, 0, 0, 0}, 0}, {{1, 0, 0, 0}, 0}, {{3, 0, 0, 0}, 1},      {{0, 0, 0, 3}, 1},
        {{1, 1, 0, 0}, 1}, {{2, 3, 4, 5}, 7}, {{10, 10, 10, 10}, 20}, {{10, 10, 10, 9}, 19},
    };
    Coche& coche = VGC::array_coches[4];
    for (const Caso& caso : casos) {
        // All four levels are written for each case, so nothing carries over from the case before.
        for (int mejora = 0; mejora < Coche::kNumeroMejoras; ++mejora) {
            coche.SetNivelMejoraCoche(mejora, caso.niveles[mejora]);
        }
        EXPECT_EQ(coche.GetSumaMejoras(), caso.suma)
            << caso.niveles[0] << " " << caso.niveles[1] << " " << caso.niveles[2] << " "
            << caso.niveles[3];
    }
    EXPECT_EQ(VGC::array_coches[5].GetSumaMejoras(), 0) << "another car's upgrades do not count";
}

TEST_F(CochesTest, DragDivisorFollowsTheSelectedCategoryNotTheCar) {
    struct Caso {
        Categoria seleccionada;
        int divisor;
    };
    // The last row is a value outside the enumeration, which must fall through to the same divisor
    // as A1.
    const std::vector<Caso> casos = {{Categoria::A3, 240},
                                     {Categoria::A2, 300},
                                     {Categoria::A1, 350},
                                     {static_cast<Categoria>(7), 350}};
    for (const Caso& caso : casos) {
        VariablesGlobales::categoria_seleccionada = caso.seleccionada;
        EXPECT_EQ(VGC::GetDivisorDragSegunCategoria(), caso.divisor)
            << TextoCategoria(caso.seleccionada);
    }

    // With an A3 car in A1 and every upgrade at 10, race setup's divisor is 350 + 20.
    VariablesGlobales::categoria_seleccionada = Categoria::A1;
    // Car 0 is an A3, so a divisor taken from the car itself would give 240 + 20 = 260 here
    // instead of 370. The 20 is half of four levels of 10.
    Coche& coche = VGC::array_coches[0];
    for (int mejora = 0; mejora < Coche::kNumeroMejoras; ++mejora) {
        coche.SetNivelMejoraCoche(mejora, 10);
    }
    EXPECT_EQ(VGC::GetDivisorDragSegunCategoria() + coche.GetSumaMejoras(), 370);
}

TEST_F(CochesTest, ChampionshipsWonPerCategory) {
    for (Categoria c : {Categoria::A1, Categoria::A2, Categoria::A3}) {
        EXPECT_EQ(VariablesGlobalesEstadisticas::GetCampeonatosGanados(c), 0);
    }
    VariablesGlobalesEstadisticas::SetCampeonatosGanados(Categoria::A3, 2);
    // The key ends in the category's name, so each category has its own count.
    EXPECT_EQ(store->GetInt("CampeonatosGanadosA3", 0), 2);
    EXPECT_EQ(VariablesGlobalesEstadisticas::GetCampeonatosGanados(Categoria::A3), 2);
    EXPECT_EQ(VariablesGlobalesEstadisticas::GetCampeonatosGanados(Categoria::A2), 0)
        << "an A3 title does not open A1";
}

}  // namespace
}  // namespace rally
