#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/SceneScript.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace rally {

class EfectoNumerosProgresivos;
class HUDDineroBarraSuperior;

// The outcome of a rally-cross race: stars by finishing place (the best ever kept per circuit and
// category), the circuit record, credits for the place and for drifting, and the result shown
// with the stars lighting one after another.
class EscenaResultadoPruebaRallyCross : public engine::SceneScript {
  public:
    static constexpr const char* kTituloModo = "RALLY CROSS";
    static constexpr const char* kEtiquetaCircuito = "Rally Cross: ";
    // Seconds from the opening of the screen to the first star, and between stars.
    static constexpr float kRetardoPrimeraEstrella = 0.5f;
    static constexpr float kRetardoEntreEstrellas = 0.2f;

    // Set in the scene.
    engine::Text* texto_titulo_rally_cross = nullptr;
    engine::Text* texto_titulo = nullptr;
    engine::Text* texto_experiencia_conseguida_posicion = nullptr;
    engine::Text* texto_experiencia_conseguida_drift = nullptr;
    engine::Text* texto_experiencia_total_conseguida = nullptr;
    engine::Text* texto_texto_posicion = nullptr;
    engine::Text* texto_texto_tiempo_etapa_mundial = nullptr;
    engine::Text* texto_texto_etapa_mundial = nullptr;
    engine::Text* valor_experiencia_conseguida_posicion = nullptr;
    engine::Text* valor_experiencia_conseguida_drift = nullptr;
    engine::Text* valor_experiencia_total_conseguida = nullptr;
    engine::Text* texto_valor_posicion = nullptr;
    engine::Text* texto_valor_posicion_grande = nullptr;
    engine::Text* texto_valor_tiempo_etapa_mundial = nullptr;
    engine::Text* texto_valor_etapa_mundial = nullptr;
    // Hidden by the scene at the start; lit by the star sequence.
    std::array<engine::Image*, 3> estrellas{};
    HUDDineroBarraSuperior* script_dinero_barra_superior = nullptr;
    EfectoNumerosProgresivos* script_efecto_numeros_progresivos = nullptr;

    int experiencia_conseguida_posicion = 0;
    int experiencia_conseguida_drift = 0;
    int experiencia_total_conseguida = 0;
    int estrellas_conseguidas = 0;
    std::string texto_tiempo_etapa_mundial;

    void OnBegin() override;

    // Stars for a 0-based finishing place: 3 for a win, 2 for second, 1 for any other place.
    static int EstrellasPorPosicion(int posicion);

    // True when the screen shows again, unchanged, the result it showed before the replay.
    bool MostradoDeNuevo() const { return mostrado_de_nuevo_; }

  private:
    // What the race earned, kept so that the screen can show it again after the replay.
    struct Decidido {
        int experiencia_conseguida_posicion = 0;
        int experiencia_conseguida_drift = 0;
        int experiencia_total_conseguida = 0;
        int estrellas_conseguidas = 0;
    };
    inline static std::optional<Decidido> ultimo_decidido;
    bool mostrado_de_nuevo_ = false;

    void GuardarResultado();
    void GuardarRecord();
    void CalcularEstrellasYCreditos();
    void EscribirTextos();
    engine::TimedSequence EncenderEstrellas();
    void Encender(size_t i);
};

}  // namespace rally
