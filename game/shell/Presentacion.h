#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// The intro: shows for 3 seconds, applies the saved language and opens the main menu.
class Presentacion : public engine::SceneScript {
public:
    void OnBegin() override;

private:
    engine::TimedSequence Secuencia();
};

}  // namespace rally
