#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"
#include "game/replay/MuestraCoche.h"
#include "game/replay/PistaReproducida.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine

namespace rally {

class CamaraRepeticion;
class ControlCochePlayer;
class RPM;

// Plays the last race back on its own track: every recorded car (the player's first) is its
// race template with the driving switched off, posed from its samples on the replay's clock,
// wheels spinning and steering as recorded. The player's car keeps its engine sound, which
// follows the recorded engine speed and road speed. The player plays and pauses, goes from a
// quarter of the speed to four times it, skips back and forward, changes the camera, and goes
// back to the result the replay was opened from.
class ReproductorCarrera : public engine::SceneScript {
  public:
    static constexpr std::array<float, 5> kVelocidades{0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    static constexpr int kVelocidadNormal = 2;
    // Seconds a skip jumps.
    static constexpr float kSalto = 10.0f;

    // Set by the replay scene.
    CamaraRepeticion* script_camara = nullptr;
    engine::Text* texto_tiempo = nullptr;
    engine::Text* texto_velocidad = nullptr;
    engine::Text* texto_vista = nullptr;
    engine::Text* texto_boton_pausa = nullptr;
    // Found by the object name "SonidoPulsacion".
    engine::AudioSource* sonido_boton = nullptr;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;

    void BotonPausa();
    void BotonMasRapido();
    void BotonMasLento();
    void BotonSaltar(float segundos);
    void BotonCamara();
    void BotonAtras();

    // Seconds of the race being shown, and the race's length.
    double Tiempo() const { return tiempo_; }
    double Duracion() const { return duracion_; }
    float Velocidad() const { return kVelocidades[static_cast<std::size_t>(velocidad_)]; }
    bool Pausado() const { return pausado_; }
    int Coches() const { return static_cast<int>(coches_.size()); }
    // The replayed player's car, the cameras' target; null when no race was recorded.
    engine::SceneObject* CochePlayer() const;

  private:
    struct Coche {
        engine::SceneObject* objeto = nullptr;
        std::array<engine::SceneObject*, MuestraCoche::kRuedas> ruedas{};
        std::array<engine::SceneObject*, MuestraCoche::kRuedas> giros{};
        std::array<engine::Quat, MuestraCoche::kRuedas> reposo{};
        RPM* rpm = nullptr;
        ControlCochePlayer* control = nullptr;
        PistaReproducida pista;
    };

    // A sound of a replayed car, and whether it was muted before the pause.
    struct Fuente {
        engine::AudioSource* sonido = nullptr;
        bool muda = false;
    };

    void AnadirFuentes(engine::SceneObject& objeto);
    void CrearCoche(const std::string& ruta, std::vector<MuestraCoche> muestras);
    void Colocar(Coche& coche) const;
    void ColocarTodo();
    void SetPausado(bool pausado);
    void ActualizarTextos();

    std::vector<Coche> coches_;
    std::vector<Fuente> fuentes_;
    double tiempo_ = 0.0;
    double duracion_ = 0.0;
    int velocidad_ = kVelocidadNormal;
    bool pausado_ = false;
};

}  // namespace rally
