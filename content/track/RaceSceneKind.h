#pragma once

namespace content {

// A championship stage (open road, one finish volume) or a rally-cross circuit (closed lap,
// grid and checkpoint chains).
enum class RaceSceneKind {
    Stage,
    Circuit,
};

}  // namespace content
