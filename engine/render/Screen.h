#pragma once

namespace engine {

// The size in pixels of the window the game draws into (or of the picture a headless run
// would draw), as the host last reported it.
class Screen {
  public:
    static int Width();
    static int Height();
    // Sizes below 1 pixel are taken as 1.
    static void SetSize(int width, int height);
};

}  // namespace engine
