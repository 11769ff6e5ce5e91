/*
 * Checks the rules that turn what a car's wheels touch into grip, as three static functions with
 * no car or scene behind them: two surface tags become a surface, a surface becomes a pair of
 * stiffness values, and a surface plus an impact flag becomes the change to make in this frame.
 * The last one keeps its memory in two variables of the caller, which lets a helper play a
 * sequence of frames and the tests inspect where it ends.
 */
#include "game/ai/SuperficieIA.h"

#include <gtest/gtest.h>

namespace rally {
namespace {

using Cambio = SuperficieIA::Cambio;

TEST(SuperficieIATest, SuperficieDeLasDosRuedasDelanteras) {
    struct Caso {
        const char* derecha;
        const char* izquierda;
        bool reconocida;
        TipoSuperficie superficie;
    };
    const Caso casos[] = {
        {"Asfalto", "Asfalto", true, TipoSuperficie::asfalto},
        {"Tierra", "Tierra", true, TipoSuperficie::tierra},
        {"Nieve", "Nieve", true, TipoSuperficie::nieve},
        {"BaseTierra", "BaseTierra", true, TipoSuperficie::base_tierra},
        {"BaseNieve", "BaseNieve", true, TipoSuperficie::base_nieve},
        {"Tierra", "Asfalto", false, TipoSuperficie::nieve},
        {"Untagged", "Untagged", false, TipoSuperficie::nieve},
        {"", "", false, TipoSuperficie::nieve},
    };
    for (const Caso& c : casos) {
        // Starts at nieve so the unrecognised rows can show that the output is left as it was:
        // "Tierra" with "Asfalto" returns false and still reads nieve.
        TipoSuperficie superficie = TipoSuperficie::nieve;
        EXPECT_EQ(SuperficieIA::SuperficieDeEtiquetas(c.derecha, c.izquierda, superficie),
                  c.reconocida)
            << c.derecha << "/" << c.izquierda;
        EXPECT_EQ(superficie, c.superficie) << c.derecha << "/" << c.izquierda;
    }
}

TEST(SuperficieIATest, RigidezPorSuperficie) {
    struct Caso {
        TipoSuperficie superficie;
        float forward;
        float sideways;
    };
    // Base stiffness 2 forward and 3 sideways; slippery factors 0.5 forward and 0.25 sideways.
    const Caso casos[] = {
        {TipoSuperficie::asfalto, 2.0f, 3.3f},     {TipoSuperficie::tierra, 2.0f, 3.0f},
        {TipoSuperficie::nieve, 2.0f, 2.1f},       {TipoSuperficie::base_tierra, 1.0f, 0.75f},
        {TipoSuperficie::base_nieve, 1.0f, 0.75f},
    };
    // With base values 2 and 3, asphalt raises sideways from 3 to 3.3 and snow lowers it to 2.1,
    // both leaving forward at 2. Only the two base surfaces use the slippery factors: 2 x 0.5 = 1
    // forward and 3 x 0.25 = 0.75 sideways.
    for (const Caso& c : casos) {
        const auto r = SuperficieIA::RigidezSuperficie(c.superficie, 2.0f, 3.0f, 0.5f, 0.25f);
        EXPECT_FLOAT_EQ(r.forward, c.forward) << static_cast<int>(c.superficie);
        EXPECT_FLOAT_EQ(r.sideways, c.sideways) << static_cast<int>(c.superficie);
    }
}

// Runs a sequence of frames (surface, impact of this car) and collects what each one changed.
std::vector<Cambio> Recorrer(const std::vector<std::pair<TipoSuperficie, bool>>& frames,
                             int& estado, TipoSuperficie& actual) {
    std::vector<Cambio> cambios;
    for (const auto& [superficie, impacto] : frames) {
        // estado and actual are references that each call updates, so a frame sees what the one
        // before it left.
        cambios.push_back(SuperficieIA::SiguienteCambio(estado, superficie, actual, impacto));
    }
    return cambios;
}

TEST(SuperficieIATest, EstadosDeFriccion) {
    const auto asfalto = TipoSuperficie::asfalto;
    const auto tierra = TipoSuperficie::tierra;
    int estado = SuperficieIA::kEstadoInicial;
    // Already equal to the first frame's surface, so the first aplicar_superficie comes from
    // kEstadoInicial and not from a change of surface.
    TipoSuperficie actual = asfalto;
    // Staying on asphalt applies it once; a change of surface applies the new one; an impact
    // removes the grip once and its end brings the same surface back.
    const auto cambios = Recorrer({{asfalto, false},
                                   {asfalto, false},
                                   {tierra, false},
                                   {tierra, false},
                                   {tierra, true},
                                   {tierra, true},
                                   {asfalto, true},
                                   {asfalto, false},
                                   {asfalto, false}},
                                  estado, actual);
    // In the seventh frame the surface turns to asphalt while the impact lasts, and nothing is
    // applied; the eighth, with the impact over, applies it.
    const std::vector<Cambio> esperado = {Cambio::aplicar_superficie,
                                          Cambio::ninguno,
                                          Cambio::aplicar_superficie,
                                          Cambio::ninguno,
                                          Cambio::quitar_agarre,
                                          Cambio::ninguno,
                                          Cambio::ninguno,
                                          Cambio::aplicar_superficie,
                                          Cambio::ninguno};
    EXPECT_EQ(cambios, esperado);
    EXPECT_EQ(estado, SuperficieIA::kEstadoSuperficie);
    EXPECT_EQ(actual, asfalto);
}

TEST(SuperficieIATest, ElImpactoVuelveALaMismaSuperficie) {
    int estado = SuperficieIA::kEstadoSuperficie;
    // The surface is snow in both frames, so the second change can only come from the state the
    // impact left in estado.
    TipoSuperficie actual = TipoSuperficie::nieve;
    const auto cambios =
        Recorrer({{TipoSuperficie::nieve, true}, {TipoSuperficie::nieve, false}}, estado, actual);
    EXPECT_EQ(cambios, (std::vector<Cambio>{Cambio::quitar_agarre, Cambio::aplicar_superficie}));
}

}  // namespace
}  // namespace rally
