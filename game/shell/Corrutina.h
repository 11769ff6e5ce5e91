#pragma once

namespace rally {

// A wait counted frame by frame by the script that owns it.
class Corrutina {
public:
    float tiempo_actual = 0.0f;

    // Called once per frame: adds the frame's game time; true (and the count starts again) once
    // the sum exceeds `tiempo_espera`.
    bool Esperar(float tiempo_espera);
};

}  // namespace rally
