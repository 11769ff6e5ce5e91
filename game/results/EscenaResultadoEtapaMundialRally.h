#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"
#include "engine/storage/StoreTransaction.h"
#include "game/state/Enumeraciones.h"
#include "game/state/Piloto.h"
#include "game/state/VariablesGlobales.h"

namespace engine {
class AudioSource;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace rally {

class EfectoNumerosProgresivos;
class HUDDineroBarraSuperior;

// The outcome of a championship stage: the player's time placed among the eleven computer
// drivers, the stage points of all twelve written to the season, the stage's winning time and the
// player's record kept, the end of the season recognised (and whether it was won), the credits
// paid, and the season moved on to the next stage. Everything is decided before the first frame.
class EscenaResultadoEtapaMundialRally : public engine::SceneScript {
  public:
    static constexpr int kBonoCompletado = 5000;
    static constexpr int kBonoGanado = 10000;
    static constexpr float kSinTiempo = 300.0f;

    using Textos = std::array<engine::Text*, VariablesGlobales::kNumeroPilotos>;

    // Set in the scene.
    engine::Text* texto_titulo_resumen = nullptr;
    engine::Text* texto_titulo_tiempos = nullptr;
    engine::Text* texto_experiencia_conseguida_posicion = nullptr;
    engine::Text* texto_experiencia_conseguida_drift = nullptr;
    engine::Text* texto_experiencia_total_conseguida = nullptr;
    engine::Text* texto_posicion = nullptr;
    engine::Text* texto_tiempo_etapa_mundial = nullptr;
    engine::Text* texto_etapa_mundial = nullptr;
    // The credit values, also the texts the counting effect animates.
    engine::Text* valor_experiencia_conseguida_posicion = nullptr;
    engine::Text* valor_experiencia_conseguida_drift = nullptr;
    engine::Text* valor_experiencia_total_conseguida = nullptr;
    engine::Text* valor_posicion = nullptr;
    engine::Text* valor_posicion_grande = nullptr;
    engine::Text* valor_tiempo_etapa_mundial = nullptr;
    engine::Text* valor_etapa_mundial = nullptr;
    // The stage classification, one row per driver, fastest first.
    Textos array_textos_nombres{};
    Textos array_textos_tiempos{};
    // Optional: the rows' backgrounds, the player's tinted so the player finds it at a glance.
    std::array<engine::Image*, VariablesGlobales::kNumeroPilotos> array_fondos_filas{};
    engine::Color color_fila_player{1.0f, 0.62f, 0.1f, 0.28f};
    // The player's row in the classification, 0 at the top.
    int fila_player = 0;
    engine::SceneObject* boton_atras = nullptr;
    engine::SceneObject* boton_resumen_campeonato = nullptr;
    HUDDineroBarraSuperior* script_dinero_barra_superior = nullptr;
    EfectoNumerosProgresivos* script_efecto_numeros_progresivos = nullptr;
    // Found by the object name "SonidoPulsacion".
    engine::AudioSource* sonido_boton = nullptr;

    Categoria categoria = Categoria::A3;
    int numero_rally_actual = 0;
    // Points by stage position.
    const std::array<int, VariablesGlobales::kNumeroPilotos> array_puntuaciones_a_repartir{
        25, 18, 15, 10, 8, 6, 4, 2, 1, 0, 0, 0};
    std::vector<Piloto> array_pilotos_listado;
    std::array<std::array<int, VariablesGlobales::kNumeroEtapas>, VariablesGlobales::kNumeroPilotos>
        matriz_puntuaciones{};
    // By driver index, and the same sorted ascending.
    std::array<int, VariablesGlobales::kNumeroPilotos> array_puntuaciones_totales{};
    std::array<int, VariablesGlobales::kNumeroPilotos> array_puntos_totales{};
    int experiencia_conseguida_posicion = 0;
    int experiencia_conseguida_drift = 0;
    int experiencia_total_conseguida = 0;
    bool campeonato_completado = false;
    std::string tiempo_etapa_mundial;

    void OnCreate() override;
    void OnBegin() override;

    // The summary button, shown only once the season is complete.
    void BotonResumenCampeonato();

    // Ranks twelve stage times: each driver's place and points, where drivers with exactly equal
    // times share the worst of the places their time takes.
    struct Clasificacion {
        std::array<int, VariablesGlobales::kNumeroPilotos> posicion{};
        std::array<int, VariablesGlobales::kNumeroPilotos> puntos{};
    };
    static Clasificacion ClasificarTiempos(
        const std::array<float, VariablesGlobales::kNumeroPilotos>& tiempos,
        const std::array<int, VariablesGlobales::kNumeroPilotos>& puntos_por_puesto);

    // True when the screen shows again, unchanged, the result it showed before the replay.
    bool MostradoDeNuevo() const { return mostrado_de_nuevo_; }

  private:
    // What the outcome decided, kept so that the screen can show it again after the replay.
    struct Decidido {
        Categoria categoria = Categoria::A3;
        int numero_rally_actual = 0;
        int experiencia_conseguida_posicion = 0;
        int experiencia_conseguida_drift = 0;
        int experiencia_total_conseguida = 0;
        bool campeonato_completado = false;
    };
    inline static std::optional<Decidido> ultimo_decidido;
    bool mostrado_de_nuevo_ = false;

    // The whole outcome reaches the save at once, from the first write at creation to the stage
    // index before the first frame: a crash half-way leaves the save as it was before the stage.
    std::optional<engine::StoreTransaction> transaccion_resultado;

    void GuardarTiempoPlayer();
    void RepartirPuntos();
    void RellenarListado();
    void SumarTemporada();
    void ComprobarFinTemporada();
    void GuardarRecord();
    void CalcularCreditos();
    void EscribirTextos();
    void MostrarBotones(bool completado);
    void RecuperarDecidido();
};

}  // namespace rally
