#pragma once

#include "content/ui/MenuKit.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace rally {
class EfectoNumerosProgresivos;
}

namespace content {

// The label and value texts of one line of a result.
struct ResultLine {
    engine::Text& label;
    engine::Text& value;
};

// What both result screens show of a race: the place large on a bar that grows in, then the
// stage (or circuit), time and place, and the credits for the place, for drifting and in all,
// which count up with a ticking sound.
struct ResultPanel {
    engine::SceneObject& panel;
    engine::Text& heading;
    engine::Text& place_large;
    ResultLine track;
    ResultLine time;
    ResultLine place;
    ResultLine position_credits;
    ResultLine drift_credits;
    ResultLine total_credits;
    rally::EfectoNumerosProgresivos& counting;
};

ResultPanel AddResultPanel(MenuKit& kit, engine::SceneObject& parent, const Box& box);

}  // namespace content
