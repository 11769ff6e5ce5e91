#pragma once

#include "engine/math/Math.h"

namespace engine {

// The size of the window (or of the headless screen) in pixels: what the user interface scales
// its canvases to and what pointer positions refer to. 1280 × 720 until the host sets it.
class Screen {
  public:
    static int Width();
    static int Height();
    static Vec2 Size();
    // Sizes below one pixel are refused with a warning.
    static void SetSize(int width, int height);
};

}  // namespace engine
