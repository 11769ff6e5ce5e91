#pragma once

#include <string>
#include <string_view>

namespace rally {

// The way from a result screen to the replay of the run just raced and back. The result has
// already paid and saved everything when its "Repetición" button is pressed, so coming back
// marks the result scene to show the same result again without applying any of it.
class Repeticion {
  public:
    Repeticion() = delete;

    // Whether the last race left a run that can be played back.
    static bool Disponible();
    // The replay is opened from `escena_resultado`, to which its back button returns.
    static void Abrir(std::string escena_resultado);
    // The scene the back button leads to: the result the replay was opened from, else the main
    // menu (a replay scene started on its own).
    static std::string EscenaVuelta();
    // Called by the back button just before the result scene loads again.
    static void Volver();
    // True once, for the result scene the replay returns to: it shows its kept result and
    // writes nothing.
    static bool TomarVuelta(std::string_view escena_resultado);

  private:
    inline static std::string escena_resultado_;
    inline static bool volviendo_ = false;
};

}  // namespace rally
