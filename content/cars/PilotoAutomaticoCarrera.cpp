/*
 * Attaches the autopilot script to the game logic object of a scene and hands it the points of the
 * road to follow. The work can be requested for one scene directly, or left to a subscription that
 * repeats it after each scene load while the autopilot setting is on.
 */
#include "content/cars/PilotoAutomaticoCarrera.h"

#include <vector>

#include "content/cars/EscenaPruebaCoche.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/controls/PilotoAutomatico.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/vehicle/Controles.h"

namespace content {
namespace {

// The centre line in driving order from the sample nearest to the car: to the end of an open
// road, once round a closed one.
std::vector<engine::Vec3> LineaDesde(const RoadSpline& road, const engine::Vec3& coche) {
    const std::vector<RoadSpline::Sample>& muestras = road.Samples();
    const int n = static_cast<int>(muestras.size());
    const int primera = road.NearestSample(coche);
    std::vector<engine::Vec3> linea;
    // With 100 samples and the car nearest to 70, a closed road gives 70 to 99 and then 0 to 69,
    // without repeating the first point, while an open one gives just the 30 from 70 on.
    const int cuantas = road.Closed() ? n : n - primera;
    for (int k = 0; k < cuantas; ++k) {
        linea.push_back(muestras[static_cast<size_t>((primera + k) % n)].position);
    }
    return linea;
}

}  // namespace

void ConducirConPilotoAutomatico(engine::Scene& scene) {
    engine::SceneObject* pista = scene.Find(track_names::kTrack);
    engine::SceneObject* coche = scene.FindWithTag(rally::nombres::kTagPlayer);
    engine::SceneObject* logica = scene.Find(rally::nombres::kGameLogic);
    // These cases are ordinary, so they pass without a warning. The second also prevents a
    // repeated call from adding a second script.
    if (coche == nullptr ||
        (logica != nullptr && logica->GetComponent<rally::PilotoAutomatico>() != nullptr)) {
        return;
    }
    const TrackInfo* info = pista != nullptr ? pista->GetComponent<TrackInfo>() : nullptr;
    // Here a player's car exists but can't be driven, which is worth a warning.
    if (info == nullptr || logica == nullptr ||
        logica->GetComponent<rally::Controles>() == nullptr) {
        engine::Log::Warning("autopilot: scene '" + scene.Name() +
                             "' has no track or controls to drive by");
        return;
    }
    auto& piloto = logica->AddScript<rally::PilotoAutomatico>();
    piloto.linea_central = LineaDesde(info->Road(), coche->Position());
    piloto.circuito_cerrado = info->Road().Closed();
}

engine::SceneLoader::Subscription ActivarPilotoAutomaticoEnCarreras(engine::Runtime& runtime) {
    return runtime.GetLoader().OnSceneLoaded([&runtime](const std::string&) {
        // The setting is read at each load, so switching it does not touch a scene that is already
        // running.
        if (GetPilotoAutomatico()) {
            ConducirConPilotoAutomatico(runtime.ActiveScene());
        }
    });
}

}  // namespace content
