#pragma once

namespace engine {
class Runtime;
}

namespace content {

// The first scene of the game.
inline constexpr const char* kIntroScene = "PRESENTACION";

// Registers every scene and packaged asset of the game with the runtime.
void RegisterContent(engine::Runtime& runtime);

}  // namespace content
