#pragma once

namespace rally {

// How the co-driver grades a bend: by the radius a car can take through it, the centre line's
// tightest radius over a car's length of road (about 16 m). At the sideways grip of gravel
// (about 7.35 m/s²) the speeds through the bends are:
//
// | call    | radius (m)          | speed through (m/s) |
// |---------|---------------------|---------------------|
// | (flat)  | 250 and over        | no call             |
// | 6       | 160 to 250          | 34 to 43            |
// | 5       | 100 to 160          | 27 to 34            |
// | 4       | 65 to 100           | 22 to 27            |
// | 3       | 40 to 65            | 17 to 22            |
// | 2       | 25 to 40            | 13.5 to 17          |
// | 1       | 15 to 25            | 10.5 to 13.5        |
// | square  | under 15, < 135°    | under 10.5          |
// | hairpin | under 25, 135°+     | under 13.5          |
class TablaGravedad {
  public:
    TablaGravedad() = delete;

    static constexpr float kRadioLlano = 250.0f;
    static constexpr float kRadioEscuadra = 15.0f;
    static constexpr float kRadioHorquilla = 25.0f;
    static constexpr float kGiroHorquilla = 135.0f;
    // The tightest radius a driver told of a square corner or a hairpin counts on.
    static constexpr float kRadioMasCerrado = 9.0f;

    // 1 to 6 for a radius under kRadioLlano, 7 for one that needs no call.
    static int Grado(float radio);
    // The tightest radius of a severity (1 to 6; 0 a square corner, -1 a hairpin).
    static float RadioMinimo(int grado);
    // The middle of a severity's band (the geometric mean of its edges), what a bend of that
    // severity is like.
    static float RadioTipico(int grado);
};

}  // namespace rally
