#pragma once

#include <vector>

#include "content/track/RoadSpline.h"
#include "content/track/TrackLayout.h"
#include "game/copiloto/NotaCopiloto.h"

namespace content {

// Writes a stage's pace notes from its road: every bend graded by TablaGravedad (with its side,
// long or short, tightening or opening, "don't cut" where a wall or a stone stands on its inside),
// the record's crests and jumps, the road narrowing between walls close to its edges, then the
// designer's own changes, and the distance from each call to the next ("into" under 10 m of
// straight, "and" under 30 m).
class PaceNotes {
  public:
    // Curvature is measured over this much road, about a car's path through a bend.
    static constexpr float kVentanaCurvatura = 16.0f;
    // A bend goes on while its radius stays under this, once it is under TablaGravedad's flat.
    static constexpr float kRadioFinCurva = 330.0f;
    // Bends of one side closer than this are one bend.
    static constexpr float kHuecoMismaCurva = 12.0f;
    // A bend no tighter than kRadioSoloGiro that turns less than this is a kink nobody calls.
    static constexpr float kGiroMinimoSeis = 10.0f;
    static constexpr float kRadioSoloGiro = 200.0f;
    static constexpr float kGiroLarga = 120.0f;
    static constexpr float kGiroCorta = 40.0f;
    // Gaps to the next call under these are "into" and "and".
    static constexpr float kHuecoEntra = 10.0f;
    static constexpr float kHuecoY = 30.0f;
    // A straight of this length or more gets no distance: the next call comes on its own.
    static constexpr float kHuecoSinDistancia = 250.0f;
    // Walls and stones this close to the inside edge of a bend make it "don't cut"; walls this
    // close to an edge narrow the road.
    static constexpr float kHuecoNoCortar = 3.5f;
    static constexpr float kHuecoEstrecha = 1.5f;

    // The calls from `from` to `to` metres along `road`, in order.
    static std::vector<rally::NotaCopiloto> Generate(const RoadSpline& road,
                                                     const TrackLayout& layout, float from,
                                                     float to);
    // The distance called for a straight of `gap` metres: the longest of 30, 50, 80, 100, 150 and
    // 200 that it holds, 0 for one under 30 m or of kHuecoSinDistancia or more.
    static int DistanciaCantada(float gap);
};

}  // namespace content
