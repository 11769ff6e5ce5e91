#pragma once

namespace engine {

// Whether the player can see the game: the host reports when it goes to the background (a
// hidden browser tab, a minimised window) and comes back. Scripts compare TimesSentBack() with
// the count they last saw, so a trip to the background is noticed even when it had no frames.
class AppLifecycle {
  public:
    static void SetInBackground(bool in_background);
    static bool InBackground();
    static int TimesSentBack();
};

}  // namespace engine
