#pragma once

namespace engine {
class Scene;
}

namespace content {

// The front end's screens, each built from the menu kit over its 3D backdrop. Buttons carry the
// names the game's scripts and the tests know them by.
void BuildMainMenu(engine::Scene& scene);
void BuildCarSelection(engine::Scene& scene);
void BuildPreload(engine::Scene& scene);

}  // namespace content
