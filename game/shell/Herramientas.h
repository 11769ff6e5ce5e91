#pragma once

#include <string>

#include "engine/core/TimedSequence.h"
#include "engine/math/Math.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace rally {

// Shared helpers of every screen: the guarded, delayed scene change, the one-shot button sound,
// showing and hiding, colour alpha and pausing.
class Herramientas {
  public:
    // A delayed scene change is pending.
    static bool cargando_escena;
    // The last colour made by ModificarAlphaGUI.
    static engine::Color color_aux;

    // Loads `escena` after `retardo` game seconds unless a change is already pending; start it
    // with StartSequence on one of the caller's scripts. If the sequence ends before it loads
    // (its script went with its scene), the pending flag is cleared so later changes still work.
    static engine::TimedSequence CargarEscena(std::string escena, float retardo);
    // Plays the source's own clip once at full volume scale, over whatever it plays.
    static void ActivarSonido(engine::AudioSource* sonido);
    // Shows or hides an object a scene may leave out (a screen's optional parts); none is no-op.
    static void Mostrar(engine::SceneObject* objeto, bool visible);
    static engine::Color ModificarAlphaGUI(engine::Color color_gui, float alpha);
    // Pause: time scale 0 and listener volume 0.
    static void PararTiempoEscena();
    // Resume: time scale 1 and listener volume 1.
    static void ActivarTiempoEscena();

    // What FormatearTiempo shows for 300 seconds or more: the game's "no time".
    static constexpr const char* kTextoSinTiempo = "--:--,--";
    // A stored or final time as "mm:ss:hh" (01:05:50 for 65.5); zero and negative times give
    // "00:00:00". Builds a new text on each call: for screens that show a handful of times.
    static std::string FormatearTiempo(float tiempo_crono);
};

}  // namespace rally
