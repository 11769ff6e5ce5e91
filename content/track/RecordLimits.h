#pragma once

#include <cstddef>

namespace content {

// The most a track record may hold. Each is well beyond what a stage or circuit on the 1000 m
// terrain needs, and the largest record within all of them still builds its scene in well under
// a second; one past a limit is one problem line and that part of the record is left out.
namespace record_limits {
inline constexpr std::size_t kBytes = 1 << 20;
// Objects and lists inside one another; a record needs four.
inline constexpr std::size_t kNesting = 16;
inline constexpr std::size_t kRoadPoints = 400;
// Metres along the centre line through the points (round again to the first on a circuit).
inline constexpr float kRoadLength = 8000.0f;
// Each of road.surfaces, road.banking, road.crests and road.jumps.
inline constexpr std::size_t kRoadKeys = 100;
inline constexpr std::size_t kWalls = 32;
inline constexpr std::size_t kWallPoints = 256;
inline constexpr std::size_t kRoadWalls = 8;
inline constexpr std::size_t kTriggerChains = 32;
inline constexpr std::size_t kChainPoints = 256;
inline constexpr std::size_t kBanners = 200;
inline constexpr std::size_t kProps = 100;
inline constexpr std::size_t kStoneSpots = 1000;
// The co-driver's changes: at most one call per road point.
inline constexpr std::size_t kPaceNotes = 400;
}  // namespace record_limits

}  // namespace content
