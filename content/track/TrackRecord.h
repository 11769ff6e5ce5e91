#pragma once

#include "content/track/CircuitDesign.h"
#include "content/track/RaceSceneKind.h"
#include "content/track/StageDesign.h"
#include "content/track/TrackLayout.h"

namespace content {

// One race scene as its record describes it: a stage or a circuit and the design of its track.
// Only the design of its own kind is used.
struct TrackRecord {
    RaceSceneKind kind = RaceSceneKind::Stage;
    StageDesign stage;
    CircuitDesign circuit;

    const TrackLayout& Layout() const {
        return kind == RaceSceneKind::Stage ? stage.layout : circuit.layout;
    }
};

}  // namespace content
