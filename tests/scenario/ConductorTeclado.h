/*
 * Drives one car through a scene in a headless runtime and reports whether it finished, its time
 * and its longest standstill. The run waits for the start to be allowed, then lets the driver read
 * the road spline and car and inject key states, which hold until its next decision. Selection and
 * loading flags are globals, so they are set before the scene loads and cleared up after the
 * runtime is gone.
 */
#pragma once

// A keyboard driver: it presses only what a keyboard can (left, right or nothing; accelerator
// or brake, each on or off), deciding ten times a second from the road it sees ahead and the
// speedometer, with a driver's rule of thumb for how fast a bend can be taken and no knowledge
// of the car's physics.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/PreferencesStore.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/EstadoLimpio.h"

namespace conductor_teclado {

// Heading in the ground plane, in radians: 0 along +z and positive towards +x. Height is ignored.
inline float Rumbo(const engine::Vec3& v) {
    return std::atan2(v.x, v.z);
}

// Signed turn from a to b by the shorter way round: from 170° to -170° it gives +20°, not -340°.
inline float Diferencia(float a, float b) {
    return std::remainder(b - a, 2.0f * engine::math::kPi);
}

struct Conductor {
    const content::RoadSpline& carretera;
    const engine::SceneObject& coche;
    // How hard a person dares to corner (m/s²), the same on every surface.
    static constexpr float kAtrevimiento = 6.0f;

    // Sharpest bend ahead, as the angle between two successive 15 m chords, tried every 5 m. The
    // end bounds only where the first chord starts, so the road is read up to 30 m beyond it.
    float CurvaAdelante(float desde, float hasta) const {
        float mayor = 0.0f;
        for (float d = desde; d < hasta; d += 5.0f) {
            const float a = Rumbo(carretera.At(d + 15.0f).position - carretera.At(d).position);
            const float b =
                Rumbo(carretera.At(d + 30.0f).position - carretera.At(d + 15.0f).position);
            mayor = std::max(mayor, std::abs(Diferencia(a, b)));
        }
        return mayor;
    }

    void Decidir(float velocidad) const {
        const float aqui =
            carretera.Samples()[static_cast<size_t>(carretera.NearestSample(coche.Position()))]
                .distance;
        // Aims further ahead as speed rises: 16 m at 20 m/s.
        const engine::Vec3 punto = carretera.At(aqui + 6.0f + 0.5f * velocidad).position;
        const float error = Diferencia(Rumbo(coche.Forward()), Rumbo(punto - coche.Position()));
        // Within 2.5° neither key is pressed, which keeps on-off steering from flicking side to
        // side.
        const float zona = 2.5f * engine::math::kDegToRad;
        engine::Input::InjectKey(engine::Key::Right, error > zona);
        engine::Input::InjectKey(engine::Key::Left, error < -zona);
        const float giro = CurvaAdelante(aqui, aqui + 15.0f + 1.4f * velocidad);
        // The bend's radius is 15 / giro and the speed is the root of acceleration times radius:
        // 0.3 rad gives 50 m and about 17.3 m/s. A nearly straight road skips the division.
        const float objetivo = giro < 1e-3f ? 70.0f : std::sqrt(kAtrevimiento * 15.0f / giro);
        engine::Input::InjectKey(engine::Key::Up, velocidad < objetivo);
        // Between the target and 4 m/s above it the car coasts.
        engine::Input::InjectKey(engine::Key::Down, velocidad > objetivo + 4.0f);
    }
};

struct Vuelta {
    bool terminada = false;
    float tiempo = 0.0f;
    float parado_mas_largo = 0.0f;
};

// If an object is missing or the start is not allowed within 15 s, the result keeps its defaults:
// unfinished, with zero times.
inline Vuelta ConducirConTeclado(int coche, rally::Categoria categoria, const std::string& escena) {
    // The seed the stages were calibrated with.
    const rally_test::EstadoLimpio estado(17);
    rally::VariablesGlobales::coche_seleccionado = coche;
    rally::VariablesGlobales::categoria_seleccionada = categoria;
    // The injected keys must be what drives the car.
    content::SetPilotoAutomatico(false);
    Vuelta v;
    {
        engine::Runtime runtime;
        engine::HeadlessHost host(runtime, 0.02f);
        content::RegisterContent(runtime);
        runtime.GetLoader().Load(escena);
        host.Step();
        engine::Scene& scene = runtime.ActiveScene();
        auto* logica = scene.FindScript<rally::GameLogic>();
        auto* salida = scene.FindScript<rally::GestionarSalida>();
        const engine::SceneObject* pista = scene.Find(content::track_names::kTrack);
        const engine::SceneObject* car = scene.FindWithTag(rally::nombres::kTagPlayer);
        if (logica != nullptr && salida != nullptr && pista != nullptr && car != nullptr &&
            host.RunUntil([&] { return salida->salida_permitida; }, 15.0f)) {
            const Conductor conductor{pista->GetComponent<content::TrackInfo>()->Road(), *car};
            const engine::RigidBody* body = car->GetComponent<engine::RigidBody>();
            float parado = 0.0f;
            int frame = 0;
            v.terminada = host.RunUntil(
                [&] {
                    const float velocidad = glm::length(body->Velocity());
                    // Every fifth step makes ten decisions a second, beginning with the first.
                    if (frame++ % 5 == 0) {
                        conductor.Decidir(velocidad);
                    }
                    // Any step at 1.5 m/s or more resets the streak; pulling away from the start
                    // counts too.
                    parado = velocidad < 1.5f ? parado + 0.02f : 0.0f;
                    v.parado_mas_largo = std::max(v.parado_mas_largo, parado);
                    return logica->GetFinalCarrera();
                },
                600.0f);
            // A finished run takes the game's own time, an unfinished one the time driven until
            // the 600 s limit.
            v.tiempo = v.terminada ? rally::VariablesGlobales::tiempo_rally
                                   : static_cast<float>(frame) * 0.02f;
        }
    }
    // This static flag outlives the runtime, so it is cleared for the next run.
    rally::Herramientas::cargando_escena = false;
    return v;
}

}  // namespace conductor_teclado
