// Slides on flat ground: a steady turn at 80 km/h held at 85 % of the grip the surface gives on
// paper, then the accelerator let go (or the brake pressed) with the steering held, then a driver
// who catches the slide with counter-steer and the throttle. Steering through the tilt input gives
// the probe a steady, analogue wheel; the physics sees the same steering angle a player's buttons
// would set.
#include "bench/sondas/Sondas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "game/vehicle/CurvaDeFriccion.h"
#include "game/vehicle/ParametrosCoche.h"
#include "tests/game/PistaPrueba.h"

namespace sondas {
namespace {

using coche_test::PistaPrueba;

// The tilt reading that gives the steering input `u` at sensitivity 1.5 (input = 3·x·|x|).
float Inclinacion(float u) {
    return std::copysign(std::sqrt(std::abs(u) / 3.0f), u);
}

void Girar(float u) {
    engine::Input::InjectAcceleration(engine::Vec3(Inclinacion(u), -1.0f, 0.0f));
}

float DerivaGrados(const PistaPrueba& pista) {
    const engine::Vec3 v = pista.body->Velocity();
    const engine::Vec3 f = pista.coche->Forward();
    if (std::hypot(v.x, v.z) < 1.0f) {
        return 0.0f;
    }
    const float rumbo_v = std::atan2(v.x, v.z);
    const float rumbo_f = std::atan2(f.x, f.z);
    float d = rumbo_v - rumbo_f;
    while (d > engine::math::kPi)
        d -= 2.0f * engine::math::kPi;
    while (d < -engine::math::kPi)
        d += 2.0f * engine::math::kPi;
    return d * engine::math::kRadToDeg;
}

}  // namespace

void AplicarPrueba(engine::SceneObject& coche, const Prueba& prueba) {
    rally::ParametrosCoche& p = *coche.GetComponent<rally::ParametrosCoche>();
    engine::RigidBody& body = *coche.GetComponent<engine::RigidBody>();
    auto Poner = [](float valor, float& campo) {
        if (valor >= 0.0f) {
            campo = valor;
        }
    };
    Poner(prueba.agarre_trasero_sueltas, p.agarre_trasero_superficies_sueltas);
    Poner(prueba.agarre_delantero_sueltas, p.agarre_delantero_superficies_sueltas);
    Poner(prueba.agarre_trasero_sin_gas, p.agarre_trasero_sin_gas_superficies_sueltas);
    Poner(prueba.frontal_base, p.factor_stiffness_friccion_frontal_superficies_deslizantes);
    Poner(prueba.lateral_base, p.factor_stiffness_friccion_lateral_superficies_deslizantes);
    Poner(prueba.asintota_lateral, p.curva_de_friccion->sideways_friction_asymptote_value);
    Poner(prueba.agarre_lateral, p.curva_de_friccion->sideways_friction_stiffness_factor);
    Poner(prueba.traslado_asfalto, p.traslado_peso_asfalto);
    Poner(prueba.umbral_derrape, p.sideways_slip_minimo_derrape);
    Poner(prueba.traslado_sueltas, p.traslado_peso_superficies_sueltas);
    if (prueba.altura_centro_de_masa >= 0.0f) {
        engine::Vec3 centro = body.CenterOfMass();
        centro.y = prueba.altura_centro_de_masa;
        body.SetCenterOfMass(centro);
    }
}

Derrape ProbarDerrape(int coche, const char* superficie, Maniobra maniobra, const Prueba& prueba) {
    PistaPrueba pista(superficie, coche, 2);
    AplicarPrueba(*pista.coche, prueba);
    rally::ParametrosCoche& p = *pista.parametros;
    engine::Input::SetAccelerometerPresent(true);
    Girar(0.0f);
    pista.Acelerar(true);
    // Up to 80 km/h on a straight; from there the throttle holds the speed.
    while (pista.Kmh() < 80.0f && pista.runtime.GetClock().Time() < 30.0f) {
        pista.Frames(1);
    }
    Derrape d{};
    float u = 0.0f;
    // A right turn that tightens slowly: the steering follows the yaw rate that gives the
    // wanted sideways acceleration, which rises until the car no longer follows it (the nose
    // pushes on, or the tail steps out). Then the turn is held just inside that limit.
    auto Paso = [&](float aceleracion) {
        const float v = std::max(pista.Velocidad(), 5.0f);
        const float giro = pista.body->AngularVelocity().y;
        u = std::clamp(u + 0.06f * (aceleracion / v - giro), 0.0f, pista.control->giro_maximo);
        Girar(u);
        pista.Acelerar(pista.Kmh() < 80.0f);
        pista.Frames(1);
        return aceleracion / v - giro;
    };
    // Near the limit of the surface: 85 % of the sideways acceleration its tyres give on paper.
    const float factor = std::string(superficie) == "Asfalto"  ? 1.1f
                         : std::string(superficie) == "Tierra" ? 1.0f
                         : std::string(superficie) == "Nieve"
                             ? 0.7f
                             : p.factor_stiffness_friccion_lateral_superficies_deslizantes;
    const float aceleracion =
        0.85f * 9.81f * p.curva_de_friccion->sideways_friction_stiffness_factor * factor;
    for (int frame = 0; frame < 100; ++frame) {
        Paso(aceleracion);
    }
    d.limite = aceleracion;
    for (int frame = 0; frame < 50 * 3; ++frame) {
        Paso(0.9f * d.limite);
        if (frame >= 50) {
            d.deriva_estable = std::max(d.deriva_estable, std::abs(DerivaGrados(pista)));
            d.bandera_estable = d.bandera_estable || pista.efectos->derrapando;
        }
    }
    // The last steps: the throttle on, the steering held.
    pista.Acelerar(true);
    Girar(u);
    pista.Frames(5);
    d.kmh_giro = pista.Kmh();
    d.giro_estable = pista.body->AngularVelocity().y * engine::math::kRadToDeg;
    // Lift off (or brake) with the steering held for up to a second.
    pista.Acelerar(false);
    pista.Frenar(maniobra == Maniobra::Frenar);
    int frame = 0;
    for (; frame < 50; ++frame) {
        pista.Frames(1);
        d.deriva_maxima = std::max(d.deriva_maxima, std::abs(DerivaGrados(pista)));
        d.bandera_derrape = d.bandera_derrape || pista.efectos->derrapando;
        if (maniobra == Maniobra::Frenar && frame >= 25) {
            pista.Frenar(false);
        }
    }
    pista.Frenar(false);
    // Catch it: counter-steer against the slide and feed the throttle back in.
    pista.Acelerar(true);
    d.recuperada = -1.0f;
    float peor = 0.0f;
    for (frame = 0; frame < 50 * 3; ++frame) {
        const float deriva = DerivaGrados(pista);
        peor = std::max(peor, std::abs(deriva));
        // The slide points the nose inside the path (velocity to the left of the nose when the
        // car turns right): steer towards the velocity.
        Girar(std::clamp(deriva / 20.0f, -1.0f, 1.0f));
        pista.Frames(1);
        if (d.recuperada < 0.0f && std::abs(DerivaGrados(pista)) < 5.0f) {
            d.recuperada = static_cast<float>(frame + 1) * 0.02f;
        }
        d.bandera_derrape = d.bandera_derrape || pista.efectos->derrapando;
    }
    d.trompo = peor > 90.0f;
    d.kmh_final = pista.Kmh();
    engine::Input::SetAccelerometerPresent(false);
    return d;
}

void TablaDerrapes(const char* titulo, const Prueba& prueba) {
    std::printf(
        "\nSlides (%s): a right turn at the steering's limit, throttle held, settled at 80 "
        "km/h; then lift-off or brake\n",
        titulo);
    std::printf(
        "car surface     move  limit  km/h  yaw deg/s  steady slip  flag  max slip 1s  flag  under "
        "5 "
        "deg  spin\n");
    for (int coche : {0, 8, 5}) {
        for (const char* superficie : {"Tierra", "Nieve", "BaseTierra", "Asfalto"}) {
            for (Maniobra m : {Maniobra::Soltar, Maniobra::Frenar}) {
                const Derrape d = ProbarDerrape(coche, superficie, m, prueba);
                std::printf(
                    "%3d %-11s %-6s %4.1f  %5.1f  %6.1f     %6.1f       %-4s  %6.1f       %-4s  "
                    "%5.2f s   "
                    "%s\n",
                    coche, superficie, m == Maniobra::Soltar ? "lift" : "brake", d.limite,
                    d.kmh_giro, d.giro_estable, d.deriva_estable, d.bandera_estable ? "on" : "off",
                    d.deriva_maxima, d.bandera_derrape ? "on" : "off", d.recuperada,
                    d.trompo ? "SPIN" : "no");
            }
        }
    }
}

void TablaDerrapes() {
    TablaDerrapes("the cars' templates", Prueba{});
}

}  // namespace sondas
