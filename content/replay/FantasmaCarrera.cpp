#include "content/replay/FantasmaCarrera.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/race/GameLogic.h"
#include "game/replay/GrabadorCarrera.h"

namespace content {

void FantasmaCarrera::Anadir(engine::Scene& scene) {
    engine::SceneObject* logica = scene.Find(rally::GameLogic::kNombreObjeto);
    auto* game_logic = logica != nullptr ? logica->GetComponent<rally::GameLogic>() : nullptr;
    if (game_logic == nullptr) {
        return;
    }
    logica->AddScript<rally::GrabadorCarrera>().script_game_logic = game_logic;
}

}  // namespace content
