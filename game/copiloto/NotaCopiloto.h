#pragma once

namespace rally {

// One call of the co-driver's pace notes: a bend (its severity on the 1 to 6 scale, or a hairpin
// or a square corner, its side and what it does), a crest, a jump or a narrowing of the road, with
// the distance to the next call or how it runs into it. Distances are metres along the road.
struct NotaCopiloto {
    enum class Tipo { Curva, Rasante, Salto, Estrecha };
    enum class Forma { Normal, Escuadra, Horquilla };
    // How the next call follows: after a straight (`distancia_siguiente`), close behind ("and")
    // or straight out of this one ("into").
    enum class Enlace { Ninguno, Y, Entra };

    Tipo tipo = Tipo::Curva;
    // Where the feature begins and ends.
    float desde = 0.0f;
    float hasta = 0.0f;
    // Bends only: 1 (the tightest) to 6 (nearly flat), the shape, -1 left or +1 right.
    int grado = 6;
    Forma forma = Forma::Normal;
    int lado = 1;
    bool larga = false;
    bool corta = false;
    // The severity the bend tightens to later on (0: it does not), or opens to.
    int cierra = 0;
    int abre = 0;
    bool no_cortar = false;
    bool estrecha = false;
    // 30, 50, 80, 100, 150 or 200 m to the next call; 0 when it is far or linked.
    int distancia_siguiente = 0;
    Enlace enlace = Enlace::Ninguno;

    // The tightest severity of the bend: 0 a square corner, -1 a hairpin.
    int GradoMinimo() const {
        if (forma == Forma::Horquilla) {
            return -1;
        }
        if (forma == Forma::Escuadra) {
            return 0;
        }
        return cierra > 0 && cierra < grado ? cierra : grado;
    }
};

}  // namespace rally
