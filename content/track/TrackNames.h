#pragma once

namespace content {

// Names of the objects that only a race scene's builder and its wiring place and look for; the
// names the race scripts look for too are in game/names/Nombres.h. The terrain's corner, the
// road and every point are in world space; the terrain object sits at the world origin so
// terrain metres are world metres.
namespace track_names {

// The terrain's children "BordeMundo_0" to "BordeMundo_3": the walls of the world's edge.
inline constexpr const char* kWorldEdgePrefix = "BordeMundo_";

// The parent of the road pieces, "Carretera_0", "Carretera_1", ..., each tagged with its surface.
inline constexpr const char* kRoad = "Carretera";
// Holds the track's description (TrackInfo).
inline constexpr const char* kTrack = "Pista";

// The volume across the road at a stage's finish.
inline constexpr const char* kFinish = "Meta";
// The parent of the boundary volumes "Limitador_0", "Limitador_1", ...
inline constexpr const char* kBoundaries = "Limitadores";
inline constexpr const char* kBoundaryPrefix = "Limitador_";

// One checkpoint chain per car tag: "ContenedorPosicionadores_" + tag, whose children
// "Posicionador_0", "Posicionador_1", ... are the chain's volumes in the order they are passed.
inline constexpr const char* kChainPrefix = "ContenedorPosicionadores_";
inline constexpr const char* kCheckpointPrefix = "Posicionador_";

// The computer cars' route: "Waypoints" at the world origin, its children "Waypoint_0", ...
// placed on the road and facing the next one.
inline constexpr const char* kWaypoints = "Waypoints";
inline constexpr const char* kWaypointPrefix = "Waypoint_";

}  // namespace track_names
}  // namespace content
