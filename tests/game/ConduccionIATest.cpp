/*
 * Pins down the driving rules of the computer-driven cars, from gear choice to the recovery of a
 * stuck car. The rules are called directly with plain numbers, so no scene or frame loop runs.
 * Drag is built in steps, ModificadorDivisorDrag into DragBase into DragFinal, and DragFinal also
 * weighs an approach demand such as DragAproximacion returns. VigilarParada works through a timer
 * that the caller owns and passes back in.
 */
#include "game/ai/ConduccionIA.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace rally {
namespace {

constexpr std::array<float, 6> kFinMarchas = {80, 110, 130, 150, 170, 190};
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ConduccionIATest, MarchaSegunVelocidad) {
    struct Caso {
        float km_h;
        int marcha;
    };
    const Caso casos[] = {{0, 0},      {79.9f, 0}, {80, 1},  {109.9f, 1}, {110, 2},
                          {129, 2},    {130, 3},   {150, 4}, {169.9f, 4}, {170, 5},
                          {189.9f, 5}, {190, 6},   {400, 6}, {-10, 0},    {kNaN, 0}};
    for (const Caso& c : casos) {
        EXPECT_EQ(ConduccionIA::Marcha(c.km_h, kFinMarchas), c.marcha) << c.km_h << " km/h";
    }
    EXPECT_EQ(ConduccionIA::Marcha(300, {}), 0) << "no table, no gear change";
}

TEST(ConduccionIATest, AlcanceDeLosRayos) {
    struct Caso {
        float velocidad;
        float alcance;
    };
    // The range is the speed plus 2, held between 5 and 80: 50 gives 52 and 100 stays at 80. NaN
    // takes the lower limit.
    const Caso casos[] = {{0, 5}, {1, 5}, {3, 5}, {50, 52}, {78, 80}, {100, 80}, {kNaN, 5}};
    for (const Caso& c : casos) {
        EXPECT_FLOAT_EQ(ConduccionIA::DistanciaDeteccionColision(c.velocidad), c.alcance)
            << c.velocidad << " m/s";
    }
}

TEST(ConduccionIATest, CarrilesATresYMedioDelWaypoint) {
    EXPECT_EQ(ConduccionIA::DesplazamientoCarril(0), engine::Vec3(-3.5f, 0, 0));
    EXPECT_EQ(ConduccionIA::DesplazamientoCarril(1), engine::Vec3(0.0f));
    EXPECT_EQ(ConduccionIA::DesplazamientoCarril(2), engine::Vec3(3.5f, 0, 0));
    EXPECT_EQ(ConduccionIA::DesplazamientoCarril(7), engine::Vec3(3.5f, 0, 0));
}

TEST(ConduccionIATest, GiroProporcionalYBloqueoHaciaElLadoDelObjetivoAlManiobrar) {
    struct Caso {
        engine::Vec3 objetivo;
        bool maniobrar;
        float input;
    };
    // Without the manoeuvre flag the input is the sideways share of the distance: (3, 0, 4) is 5
    // away, so 3 / 5 = 0.6. A zero vector has no length to divide by and must give 0.
    const Caso casos[] = {
        {{0, 0, 10}, false, 0.0f},
        {{3, 0, 4}, false, 0.6f},
        {{-3, 0, 4}, false, -0.6f},
        {{0, 0, 0}, false, 0.0f},
        {{kNaN, 0, 1}, false, 0.0f},
        // A target behind: full lock towards its side, right when it lies dead behind.
        {{-5, 0, -1}, true, -1.0f},
        {{5, 0, -1}, true, 1.0f},
        {{0, 0, -4}, true, 1.0f},
    };
    for (const Caso& c : casos) {
        EXPECT_FLOAT_EQ(ConduccionIA::InputGiro(c.objetivo, c.maniobrar), c.input)
            << c.objetivo.x << "," << c.objetivo.z << " maniobrar " << c.maniobrar;
    }
}

TEST(ConduccionIATest, FrenadaSoloCercaDeUnPuntoDeFrenadaYRapido) {
    // Each false case below breaks one of the three conditions; both limits are exclusive.
    EXPECT_TRUE(ConduccionIA::Frenar(true, 49, 46));
    EXPECT_FALSE(ConduccionIA::Frenar(true, 49, 45));
    EXPECT_FALSE(ConduccionIA::Frenar(true, 50, 60));
    EXPECT_FALSE(ConduccionIA::Frenar(false, 10, 60));
}

TEST(ConduccionIATest, DragDeAlcanceSegunDondeVaElPlayer) {
    struct Caso {
        float velocidad;
        float z_player;
        float drag;
    };
    // Divisor 300: the player ahead raises the divisor, behind lowers it, at most by 50, and
    // never at 30 m/s or within 30 units.
    const Caso casos[] = {
        {60, 40, 60.0f / 340},  {60, -40, 60.0f / 260}, {60, -100, 60.0f / 250},
        {60, 100, 60.0f / 350}, {60, 30, 60.0f / 300},  {60, -30, 60.0f / 300},
        {30, 100, 0.15f},       {45, -40, 45.0f / 260},
    };
    for (const Caso& c : casos) {
        // The speed is divided by 300 plus the modifier, so a player 100 behind gives 60 / 250.
        // DragFinal passes that on unless it is below 0.15, which is why 30 / 300 = 0.1 reads
        // 0.15.
        const float m = ConduccionIA::ModificadorDivisorDrag(c.velocidad, c.z_player);
        const float base = ConduccionIA::DragBase(c.velocidad, 300, m);
        EXPECT_FLOAT_EQ(ConduccionIA::DragFinal(base, false, 0.0f), c.drag)
            << c.velocidad << " m/s, player at z " << c.z_player;
    }
}

TEST(ConduccionIATest, DragFinalFrenadaAproximacionYMinimo) {
    struct Caso {
        float base;
        bool frenar;
        float demanda;
        float drag;
    };
    // Without braking the largest of base, demand and 0.15 wins. Comparisons with NaN are false,
    // so the order of operands matters for the NaN row.
    const Caso casos[] = {
        {0.2f, true, 5.0f, 1.0f},  // braking wins over any approach demand
        {0.2f, false, 0.5f, 0.5f},   {0.6f, false, 0.5f, 0.6f},  {0.0f, false, 0.0f, 0.15f},
        {0.1f, false, 0.12f, 0.15f}, {kNaN, false, 0.0f, 0.15f},
    };
    for (const Caso& c : casos) {
        EXPECT_FLOAT_EQ(ConduccionIA::DragFinal(c.base, c.frenar, c.demanda), c.drag);
    }
    EXPECT_FLOAT_EQ(ConduccionIA::DragFinal(ConduccionIA::DragBase(0, 300, 0), false, 0), 0.15f)
        << "a standing car";
    EXPECT_TRUE(std::isfinite(ConduccionIA::DragBase(60, 40, -50))) << "divisor brought below 0";
}

TEST(ConduccionIATest, DemandaDeAproximacionAlPlayer) {
    struct Caso {
        float distancia;
        bool delante;
        float a;
        engine::Vec3 relativa;
        float demanda;
    };
    // (0.01 + 3) / 19 is about 0.158, while 43 / 15, about 2.87, is cut to 1.5, as is the quotient
    // at distance 0. The 5.0 and 3.0 rows lie above that ceiling, so the places right behind and
    // beside him follow rules of their own.
    const Caso casos[] = {
        {4, true, 0, {0, 0, 4}, 5.0f},      // right behind him at equal speed
        {4, false, 0, {0, 0, 4}, 0.0f},     // not seen by the rays
        {10, true, 2, {0, 0, 10}, 0.5f},    // (2 + 3) / 10
        {6, true, 2, {6, 0, 1}, 3.0f},      // beside: a + 1
        {6, true, -1, {0, 0, 6}, 0.0f},     // slower than him
        {15, false, 40, {0, 0, 15}, 1.5f},  // closing fast: limited
        {19, false, 0.01f, {0, 0, 19}, (0.01f + 3) / 19},
        {10, true, 2, {0, 0, -10}, 0.0f},      // he is behind
        {10, true, 2, {5, 0, 9}, 0.0f},        // another lane
        {25, true, 5, {0, 0, 25}, 0.0f},       // too far
        {0, false, 1, {0, 0, 0.0001f}, 1.5f},  // touching
    };
    for (const Caso& c : casos) {
        EXPECT_FLOAT_EQ(ConduccionIA::DragAproximacion(c.distancia, c.delante, c.a, c.relativa),
                        c.demanda)
            << "distance " << c.distancia << " a " << c.a;
    }
}

TEST(ConduccionIATest, RecolocacionSoloLejosDelPlayerOVolcadoOAtascadoDeVerdad) {
    struct Caso {
        float distancia_al_player;
        bool volcado;
        int frames;  // of 0.02 s, stopped
        bool recolocar;
    };
    // 250 frames are 5 s, 390 are 7.8 s and 500 are 10 s. Five seconds suffice beyond 400 from the
    // player or when overturned; an upright car near him is left alone for longer.
    for (const Caso c :
         {Caso{401, false, 250, true}, Caso{400, false, 250, false}, Caso{50, false, 250, false},
          Caso{50, true, 250, true}, Caso{50, false, 390, false}, Caso{50, false, 500, true}}) {
        float parado = 0.0f;
        int recolocaciones = 0;
        for (int frame = 0; frame < c.frames; ++frame) {
            recolocaciones +=
                ConduccionIA::VigilarParada(parado, 0.1f, 0.02f, c.distancia_al_player, c.volcado);
        }
        EXPECT_EQ(recolocaciones > 0, c.recolocar) << c.distancia_al_player << ", " << c.frames;
        if (c.recolocar) {
            EXPECT_EQ(recolocaciones, 1) << "the timer starts again after a recovery";
        }
    }
}

TEST(ConduccionIATest, ElTiempoParadoCreceSeMantieneOSeReinicia) {
    float parado = 3.9f;
    EXPECT_FALSE(ConduccionIA::VigilarParada(parado, 2.0f, 0.5f, 1000));
    EXPECT_FLOAT_EQ(parado, 3.9f) << "between 0.3 and 5 m/s the timer holds";
    EXPECT_FALSE(ConduccionIA::VigilarParada(parado, 6.0f, 0.5f, 1000));
    EXPECT_FLOAT_EQ(parado, 0.0f);
    parado = 3.9f;
    // Slow reversing counts as standing, and 3.9 + 0.2 = 4.1 s is enough at this distance.
    EXPECT_TRUE(ConduccionIA::VigilarParada(parado, -0.2f, 0.2f, 1000)) << "rolling back";
    EXPECT_FLOAT_EQ(parado, 0.0f);
    parado = 4.5f;
    // At 3 m/s the timer holds, so the answer comes from the 4.5 s already stored.
    EXPECT_TRUE(ConduccionIA::VigilarParada(parado, 3.0f, 0.02f, 1000))
        << "stopped long enough, crawling now";
}

}  // namespace
}  // namespace rally
