#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "game/names/Nombres.h"
#include "game/state/Enumeraciones.h"
#include "game/state/Piloto.h"

namespace rally {

// The game's shared state, alive for the whole process and untouched by scene changes: the
// current selections, what a race hands to its result screens, a few menu flags, and the
// accessors of the values saved in the preferences store. Each write is saved at once; the writes
// of one player action go inside one engine::StoreTransaction, so they are saved together.
// Every value read back is brought into its range (LecturaPreferencias).
//
// The fields are inline variables: they hold their initial values from the start of the program,
// even for a static initialiser of another file that includes this header.
class VariablesGlobales {
  public:
    VariablesGlobales() = delete;

    static constexpr int kNumeroPilotos = 12;
    static constexpr int kNumeroEtapas = 24;

    // Championship states of a category.
    static constexpr int kCampeonatoReiniciado = 0;  // a new season after a completed one
    static constexpr int kCampeonatoEnCurso = 1;     // the first season; read when never written
    static constexpr int kCampeonatoCompletado = 2;  // the last stage has been driven

    inline static EsquemaControl control_seleccionado = EsquemaControl::Botones;
    // The category of every per-category accessor that takes none; each run starts in A3.
    inline static Categoria categoria_seleccionada = Categoria::A3;
    inline static bool categorias_mostradas_inicio = false;
    inline static int limite_creditos_derrape_carrera = 2000;
    inline static int creditos_conseguido_por_derrape = 0;
    inline static bool llegada_a_meta_etapa_rally = false;
    // The menu camera's pose, kept across the menu scenes.
    inline static engine::Quat rotacion_camara_menus = engine::math::Identity();
    inline static engine::Vec3 posicion_camara_menus{0.0f, 11.0f, 0.0f};
    // Seconds: the player's race time, and the winning time of the current stage.
    inline static float tiempo_rally = 0.0f;
    inline static float tiempo_primer_puesto = 0.0f;
    // 0-based; 9 stands for a retired race.
    inline static int posicion_player_rally_cross = 0;
    inline static bool reproducir_musica_menus = true;
    inline static bool abandonar_carrera = false;
    inline static bool campeonato_ganado = false;
    inline static ModoJuego modo_juego = ModoJuego::campeonato;
    inline static int coche_seleccionado = 15;
    inline static int indice_circuito_rally_cross_actual = 0;
    inline static std::string circuito_texto_escenas = "CANADA";
    // Bonus added to every position reward; in memory only, so 0 after every start.
    inline static int plus_recompensas = 0;

    // Puts every field above back to its initial value: for a fresh start of the game and for
    // tests, which each begin from a clean state.
    static void ReiniciarEstadoEnMemoria();

    // True when this run's progress is not being saved: the save could not be used (another
    // running copy of the game holds it, it cannot be read or written) or a write to it failed.
    // The main menu then tells the player so (TextoAvisoGuardado).
    static bool GetProgresoNoSeGuarda();

    // Credits are 64-bit: a long career passes 2^31.
    static std::int64_t GetCreditos();
    static void SetCreditos(std::int64_t creditos);
    static int GetCocheSeleccionadoGuardado();
    // Also makes `i` the selected car.
    static void SetCocheSeleccionadoGuardado(int i);
    // A saved number that is no scheme reads as the buttons.
    static EsquemaControl GetControlSeleccionadoGuardado();
    // Also makes `esquema` the active control scheme.
    static void SetControlSeleccionadoGuardado(EsquemaControl esquema);
    // 0 Spanish, 1 English.
    static int GetIdiomaSeleccionadoGuardado();
    static void SetIdiomaSeleccionadoGuardado(int i);
    static void SetIdiomaEstablecido();
    static bool GetIdiomaEstablecido();

    // The championship of the selected category: next stage index, state and points.
    static int GetIndiceCircuitoActualMundial();
    static void SetIndiceCircuitoActualMundial(int indice);
    static int GetEstadoCampeonato();
    static void SetEstadoCampeonato(int estado);
    // A new season in the selected category: state 0, stage 0 and no points for anyone.
    static void ReiniciarCampeonato();
    static int GetPuntuacion(int piloto, int etapa);
    static void SetPuntuacion(int piloto, int etapa, int puntuacion);

    // Best times in seconds, 300 when there is none; the setters do not compare.
    static float GetRecordEtapa(int etapa, Categoria c);
    static void SetRecordEtapa(int etapa, Categoria c, float tiempo_record);
    static float GetRecordRallyCross(int etapa, Categoria c);
    static void SetRecordRallyCross(int etapa, Categoria c, float tiempo_record);

    // Stars of one rally-cross circuit in the selected category; the setter does not compare.
    static int GetEstrellasConseguidasRallyCross(int indice_etapa);
    static void SetEstrellasConseguidasRallyCross(int indice_etapa, int estrellas_conseguidas);

    // Credits for a 0-based finishing position, plus the current streak bonus. After a race, call
    // this first and AumentarPlusRecompensa afterwards, so a streak pays from the next race on.
    static int GetRecompensa(int posicion, Categoria c);
    // A podium place raises the bonus (up to 10000); any other position clears it.
    static void AumentarPlusRecompensa(int posicion);

    // ---- Championship calendar, stage data and drivers (VariablesGlobalesCalendario.cpp) ----
    // Twelve rallies of two stages each, driven in order: rally r holds stages 2r and 2r + 1.
    // The computer drivers of a stage do not drive; their times are drawn around the stage's
    // winning time, which falls each time the player beats it.

    static constexpr int kNumeroCircuitosRallyCross = 11;
    // The scene of rally-cross circuit `indice`: "CIRCUITO_RALLYCROSS_" + index.
    static std::string NombreEscenaCircuitoRallyCross(int indice);

    // Default winning time of each stage in seconds, one table per category.
    static const std::array<float, kNumeroEtapas> tiempos_primeros_puestosA1;
    static const std::array<float, kNumeroEtapas> tiempos_primeros_puestosA2;
    static const std::array<float, kNumeroEtapas> tiempos_primeros_puestosA3;
    // Per stage: the code that heads the standings' columns ("GB1"), the display name shown in
    // both languages ("Rally Gran Bretaña 1") and the name of the scene that holds the stage.
    static const std::array<std::string_view, kNumeroEtapas> array_nombres_cortos_etapas;
    static const std::array<std::string_view, kNumeroEtapas> array_nombres_largos_etapas;
    static const std::array<std::string_view, kNumeroEtapas> array_nombres_escenas;
    // Driver 0 is the player, "-----" until a name is entered.
    static const std::array<std::string_view, kNumeroPilotos> array_nombres_pilotos_predeterminados;
    // Entry i is driver i with its default name; the computer drivers' times (entries 1 to 11)
    // are redrawn for every championship stage, the stage result writes the player's into entry 0.
    // ReiniciarEstadoEnMemoria puts them back to their first state.
    static std::array<Piloto, kNumeroPilotos> array_pilotos;

    // The stored winning time of a stage, or the category's default when none is stored.
    static float GetTiempoPrimerPuestoEtapa(int indice_etapa, Categoria categoria);
    // Writes unconditionally: the caller stores only a time lower than the current one.
    static void SetTiempoPrimerPuestoEtapa(int indice_etapa, Categoria categoria, float tiempo);
    // For the stage about to be driven in the selected category: tiempo_primer_puesto is drawn
    // 0.5 to 1.5 seconds above the stored winning time, then the computer drivers' times.
    static void EstablecerTiempoPrimerPuestoEtapaActual();
    // Draws the times of drivers 1 to 11, in that order, from tiempo_primer_puesto.
    static void EstablecerTiemposIA();
    // The name a driver is shown with: the stored one, else the default name.
    static std::string GetNombresPilotos(int indice);
    static void SetNombresPilotos(const std::string& n, int indice);

    // Set circuito_texto_escenas to the display name of the stage or circuit about to be driven.
    static void EstablecerParametrosCircuitoActualCampeonatoMundial();
    static void EstablecerParametrosCircuitoRallyCross();
    static int GetIndiceCircuitoActualRallyCross();
    // Ask the scene loader, without delay, for the scene of the current stage of the selected
    // category, or of the chosen rally-cross circuit ("CIRCUITO_RALLYCROSS_" + index).
    static void GestionarCargaSiguienteCircuitoMundial();
    static void CargarEscenaCircuitoRallyCross();

    // The twelve drivers as the game starts them: index, default name and zero results.
    static void ReiniciarPilotos();
};

}  // namespace rally
