#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace rally {
class Controles;
}

namespace content {

// The on-screen controls of a race scene, laid out for a landscape phone screen.
struct ControlesCarrera {
    engine::SceneObject* canvas = nullptr;
    rally::Controles* controles = nullptr;
    engine::SceneObject* boton_acelerador = nullptr;
    engine::SceneObject* boton_frenar = nullptr;
    engine::SceneObject* boton_izquierda = nullptr;
    engine::SceneObject* boton_derecha = nullptr;
    engine::SceneObject* volante = nullptr;
    engine::SceneObject* boton_izquierda_volante = nullptr;
    engine::SceneObject* boton_derecha_volante = nullptr;
    // Buttons whose handlers the race scene adds: the pause menu's, and (when the scene holds
    // the scripts) the next camera view and the recovery of the car.
    engine::SceneObject* boton_pausa = nullptr;
    engine::SceneObject* boton_cambiar_camara = nullptr;
    engine::SceneObject* boton_voltear_coche = nullptr;
};

// Builds the accelerator, brake, left and right buttons, the steering wheel with its two halves
// and the pause, camera-view and recovery buttons on a canvas of their own, and puts the
// `Controles` script on `gamelogic` wired to them. Keys and gamepad buttons press the same
// controls: Up/W and the right trigger accelerate, Down/S and the left trigger brake, Left/A and
// Right/D (or the pad's left and right) steer, C changes the view, R recovers the car,
// Escape/P pauses. Build it before the car is placed (the car finds the controls when created)
// and the camera rig before it (the scheme switch tells the rig's roll).
ControlesCarrera ConstruirControlesCarrera(engine::Scene& scene, engine::SceneObject& gamelogic);

// Wires the view and recovery buttons to the scripts that the scene holds (the rig's
// `CambioCamara`, the "GameLogic" object's `SistemaVoltearCoche`); call once both exist.
void ConectarBotonesCarrera(const ControlesCarrera& controles, engine::Scene& scene);

}  // namespace content
