#pragma once

#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace rally {

// The replay's camera on the replayed car, in three views: trackside cameras standing beside
// the road (the one in use is the nearest ahead of the car, so the car drives towards it and
// past it, and the next one takes over), the chase view behind the car, and a free orbit that
// the player turns by dragging across the screen.
class CamaraRepeticion : public engine::SceneScript {
  public:
    enum class Vista { Pista, Persecucion, Orbita };
    static constexpr int kVistas = 3;

    // A trackside camera: where it stands and how far along the road it watches.
    struct CamaraPista {
        engine::Vec3 posicion{0.0f};
        float distancia = 0.0f;
    };

    // Set by the replay scene. The cameras in order along the road.
    std::vector<CamaraPista> camaras_pista;
    // The road's centre line, for how far along it the car is.
    std::vector<engine::Vec3> linea_central;
    std::vector<float> distancias;
    bool circuito_cerrado = false;
    engine::SceneObject* objetivo = nullptr;

    // Chase view: metres behind and above the car.
    float distancia_persecucion = 7.5f;
    float altura_persecucion = 2.6f;
    // Trackside cameras zoom so that this many metres around the car fill the picture's height,
    // within these fields of view; the other views keep the widest.
    float encuadre_pista = 12.0f;
    float campo_minimo = 8.0f;
    float campo_maximo = 55.0f;
    // Orbit: metres from the car, and degrees turned per pixel dragged.
    float radio_orbita = 9.0f;
    float grados_por_pixel = 0.3f;

    void LateTick() override;

    Vista GetVista() const { return vista_; }
    void SiguienteVista();
    // The trackside camera in use, or -1 in the other views.
    int CamaraPistaActiva() const { return vista_ == Vista::Pista ? activa_ : -1; }
    // A drag of the free orbit, in screen pixels.
    void Orbitar(engine::Vec2 arrastre);
    // The camera's place at once, without waiting for the next frame (after a skip).
    void Colocar();

  private:
    void Campo(float grados);
    float DistanciaEnCarretera(const engine::Vec3& posicion);
    int CamaraDelante(float distancia) const;
    void Pista();
    void Persecucion();
    void Orbita();

    Vista vista_ = Vista::Pista;
    int activa_ = 0;
    std::size_t muestra_cercana_ = 0;
    float orbita_rumbo_ = 30.0f;
    float orbita_altura_ = 20.0f;
};

}  // namespace rally
