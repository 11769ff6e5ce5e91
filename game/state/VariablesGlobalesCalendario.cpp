// The championship calendar, the stage and driver tables and the operations on them: the part of
// VariablesGlobales that holds the calendar.
#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLoader.h"
#include "engine/storage/PreferencesStore.h"
#include "game/state/ClavesPreferencias.h"
#include "game/state/LecturaPreferencias.h"
#include "game/state/VariablesGlobales.h"

namespace rally {

// Default winning time of each stage in category A1, by calendar index. In every stage the A1 time
// is below the A2 time and the A2 time below the A3 one: stage 0 gives 103, 106 and 109. An edit
// to one table should keep that order.
const std::array<float, VariablesGlobales::kNumeroEtapas>
    VariablesGlobales::tiempos_primeros_puestosA1 = {103, 99, 104, 106, 115, 111, 87, 84,
                                                     70,  65, 79,  77,  80,  78,  91, 89,
                                                     89,  82, 91,  94,  121, 121, 73, 70};
const std::array<float, VariablesGlobales::kNumeroEtapas>
    VariablesGlobales::tiempos_primeros_puestosA2 = {106, 102, 107, 109, 118, 114, 90, 86,
                                                     72,  67,  81,  79,  82,  80,  94, 92,
                                                     92,  84,  94,  96,  124, 124, 75, 72};
const std::array<float, VariablesGlobales::kNumeroEtapas>
    VariablesGlobales::tiempos_primeros_puestosA3 = {109, 104, 110, 112, 121, 117, 92, 89,
                                                     74,  69,  83,  81,  84,  82,  96, 94,
                                                     94,  86,  96,  99,  128, 128, 77, 74};

// The tables by stage share one index and go in pairs, two stages to a rally: index 9 is "CO2"
// here, "Rally Córcega 2" in the long names and the second stage of rally 4 in the scene names. A
// stage moved in one table has to move in all of them, the three tables of times included.
const std::array<std::string_view, VariablesGlobales::kNumeroEtapas>
    VariablesGlobales::array_nombres_cortos_etapas = {
        "GB1", "GB2", "FI1", "FI2", "MX1", "MX2", "NZ1", "NZ2", "CO1", "CO2", "PO1", "PO2",
        "ES1", "ES2", "SU1", "SU2", "KE1", "KE2", "AR1", "AR2", "AU1", "AU2", "MA1", "MA2"};

// "Rally Corcega 1" has no accent while "Rally Córcega 2" has one: both are the names players
// know from the screens.
const std::array<std::string_view, VariablesGlobales::kNumeroEtapas>
    VariablesGlobales::array_nombres_largos_etapas = {
        "Rally Gran Bretaña 1",  "Rally Gran Bretaña 2",  "Rally Finlandia 1",
        "Rally Finlandia 2",     "Rally México 1",        "Rally México 2",
        "Rally Nueva Zelanda 1", "Rally Nueva Zelanda 2", "Rally Corcega 1",
        "Rally Córcega 2",       "Rally Portugal 1",      "Rally Portugal 2",
        "Rally España 1",        "Rally España 2",        "Rally Suecia 1",
        "Rally Suecia 2",        "Rally Kenya 1",         "Rally Kenya 2",
        "Rally Argentina 1",     "Rally Argentina 2",     "Rally Australia 1",
        "Rally Australia 2",     "Rally Marruecos 1",     "Rally Marruecos 2"};

// The number after RALLY_ is the index divided by two and the one after ETAPA_ is the remainder
// plus one: index 9 gives 4 and 2. These strings go to the scene loader as they stand, so they
// have to match the scenes' own names and cannot be built from the long names.
const std::array<std::string_view, VariablesGlobales::kNumeroEtapas>
    VariablesGlobales::array_nombres_escenas = {
        "RALLY_0_ETAPA_1_GRAN_BRETANA",  "RALLY_0_ETAPA_2_GRAN_BRETANA",
        "RALLY_1_ETAPA_1_FINLANDIA",     "RALLY_1_ETAPA_2_FINLANDIA",
        "RALLY_2_ETAPA_1_MEXICO",        "RALLY_2_ETAPA_2_MEXICO",
        "RALLY_3_ETAPA_1_NUEVA_ZELANDA", "RALLY_3_ETAPA_2_NUEVA_ZELANDA",
        "RALLY_4_ETAPA_1_CORCEGA",       "RALLY_4_ETAPA_2_CORCEGA",
        "RALLY_5_ETAPA_1_PORTUGAL",      "RALLY_5_ETAPA_2_PORTUGAL",
        "RALLY_6_ETAPA_1_SPAIN",         "RALLY_6_ETAPA_2_SPAIN",
        "RALLY_7_ETAPA_1_SUECIA",        "RALLY_7_ETAPA_2_SUECIA",
        "RALLY_8_ETAPA_1_KENYA",         "RALLY_8_ETAPA_2_KENYA",
        "RALLY_9_ETAPA_1_ARGENTINA",     "RALLY_9_ETAPA_2_ARGENTINA",
        "RALLY_10_ETAPA_1_AUSTRALIA",    "RALLY_10_ETAPA_2_AUSTRALIA",
        "RALLY_11_ETAPA_1_MARRUECOS",    "RALLY_11_ETAPA_2_MARRUECOS"};

// Entry 0 is a placeholder, the slot EstablecerTiemposIA leaves out. Raising kNumeroPilotos
// without adding a name here still compiles, and gives the new driver an empty name.
const std::array<std::string_view, VariablesGlobales::kNumeroPilotos>
    VariablesGlobales::array_nombres_pilotos_predeterminados = {
        "-----",    "Robert", "Louis",   "Brad", "Michael", "Kevin",
        "Fernando", "Carlos", "William", "Kurt", "Matt",    "Marcus"};

namespace {

using Pilotos = std::array<Piloto, VariablesGlobales::kNumeroPilotos>;

template <std::size_t... I>
Pilotos CrearPilotos(std::index_sequence<I...>) {
    // The std::string is spelled out because a string_view does not convert to one implicitly.
    return {Piloto(static_cast<int>(I),
                   std::string(VariablesGlobales::array_nombres_pilotos_predeterminados[I]))...};
}

// Supplies the index sequence from which the template above deduces I, one number for each driver.
Pilotos CrearPilotos() {
    return CrearPilotos(std::make_index_sequence<VariablesGlobales::kNumeroPilotos>());
}

// Comes before every subscript of a stage table in this file, because std::array's operator[] does
// not check its range and the current stage index comes from the store.
bool EtapaValida(int indice_etapa) {
    return indice_etapa >= 0 && indice_etapa < VariablesGlobales::kNumeroEtapas;
}

// Returns a reference to one of the static tables, so nothing is copied and the reference stays
// good for the whole run.
const std::array<float, VariablesGlobales::kNumeroEtapas>& TiemposPrimerosPuestos(
    Categoria categoria) {
    switch (categoria) {
        case Categoria::A1:
            return VariablesGlobales::tiempos_primeros_puestosA1;
        case Categoria::A2:
            return VariablesGlobales::tiempos_primeros_puestosA2;
        // A3 leaves the switch for the return below, which also serves a value outside the
        // enumeration. With no default label, compilers can warn when a new category is left out.
        case Categoria::A3:
            break;
    }
    return VariablesGlobales::tiempos_primeros_puestosA3;
}

// Loads a scene at the start of the next frame; without a running game there is nothing to load.
void CargarEscena(std::string_view escena) {
    if (!engine::Runtime::HasCurrent()) {
        engine::Log::Error("Cannot load scene '" + std::string(escena) +
                           "': the game is not running");
        return;
    }
    engine::Runtime::Current().GetLoader().Load(escena);
}

}  // namespace

// Built by a function call at program start. The names table it reads is constant data and is
// ready by then, but a static initializer in another file must not count on this array, as the
// order between files is not fixed.
Pilotos VariablesGlobales::array_pilotos = CrearPilotos();

// Assigns new drivers over the old ones in the same storage: a pointer to an element stays good
// but now sees a driver with its default name. Names saved through SetNombresPilotos stay in the
// store.
void VariablesGlobales::ReiniciarPilotos() {
    array_pilotos = CrearPilotos();
}

// The table of the category supplies the default and the store may override it: stage 8 in A2
// defaults to 72. An index outside the calendar is still looked up in the store, with "no time" as
// its default.
float VariablesGlobales::GetTiempoPrimerPuestoEtapa(int indice_etapa, Categoria categoria) {
    float predeterminado = ClavesPreferencias::kSinTiempo;
    if (EtapaValida(indice_etapa)) {
        predeterminado = TiemposPrimerosPuestos(categoria)[indice_etapa];
    } else {
        engine::Log::Warning("No championship stage " + std::to_string(indice_etapa) +
                             ": its winning time defaults to no time");
    }
    // kSinTiempo is also the upper limit, so the "no time" default lies within the accepted range.
    return LecturaPreferencias::Real(
        ClavesPreferencias::TiempoPrimerPuestoEtapa(indice_etapa, categoria), predeterminado,
        ClavesPreferencias::kTiempoMinimo, ClavesPreferencias::kSinTiempo);
}

// Writes the time as given; the limits are applied on reading. The key comes from the same
// function as in GetTiempoPrimerPuestoEtapa, which is what makes the two agree on stage and
// category.
void VariablesGlobales::SetTiempoPrimerPuestoEtapa(int indice_etapa, Categoria categoria,
                                                   float tiempo) {
    engine::PreferencesStore::Active().SetFloat(
        ClavesPreferencias::TiempoPrimerPuestoEtapa(indice_etapa, categoria), tiempo);
}

// Draws the time to beat from 0.5 to 1.5 above the stored winning time, so it varies between runs
// of a stage: a stored 109 gives a value from 109.5 to 110.5. The stored time itself is not
// changed.
void VariablesGlobales::EstablecerTiempoPrimerPuestoEtapaActual() {
    const float tiempo_guardado =
        GetTiempoPrimerPuestoEtapa(GetIndiceCircuitoActualMundial(), categoria_seleccionada);
    tiempo_primer_puesto = engine::Random::Range(tiempo_guardado + 0.5f, tiempo_guardado + 1.5f);
    // Has to follow the draw: the drivers' times are worked out from tiempo_primer_puesto and
    // would otherwise use its previous value.
    EstablecerTiemposIA();
}

// Starts at 1 because entry 0 is the placeholder. Each driver is handed the same winning time, so
// tiempo_primer_puesto must be set before the call.
void VariablesGlobales::EstablecerTiemposIA() {
    for (int i = 1; i < kNumeroPilotos; ++i) {
        array_pilotos[i].EstablecerTiempoEtapaActual(tiempo_primer_puesto);
    }
}

// Reads the store and not array_pilotos, which is built with the default names. For an index
// outside the table the default stays an empty view, and the store is still asked.
std::string VariablesGlobales::GetNombresPilotos(int indice) {
    std::string_view predeterminado;
    if (indice >= 0 && indice < kNumeroPilotos) {
        predeterminado = array_nombres_pilotos_predeterminados[indice];
    } else {
        engine::Log::Warning("No driver " + std::to_string(indice) + ": no default name for it");
    }
    return LecturaPreferencias::Texto(ClavesPreferencias::NombrePiloto(indice), predeterminado,
                                      ClavesPreferencias::kCaracteresNombrePiloto);
}

// Changes the store alone: the driver's entry in array_pilotos keeps its name. The length limit is
// applied when GetNombresPilotos reads the name back.
void VariablesGlobales::SetNombresPilotos(const std::string& n, int indice) {
    engine::PreferencesStore::Active().SetString(ClavesPreferencias::NombrePiloto(indice), n);
}

// Sets the text only. GestionarCargaSiguienteCircuitoMundial loads the scene from the same index
// with the same check, so text and scene agree as long as the index does not change between the
// two calls.
void VariablesGlobales::EstablecerParametrosCircuitoActualCampeonatoMundial() {
    const int etapa = GetIndiceCircuitoActualMundial();
    if (!EtapaValida(etapa)) {
        engine::Log::Error("Stored championship stage " + std::to_string(etapa) +
                           " is not in the calendar: the stage name is left as it was");
        return;
    }
    circuito_texto_escenas = array_nombres_largos_etapas[etapa];
}

void VariablesGlobales::EstablecerParametrosCircuitoRallyCross() {
    // The index counts from 0 and the text from 1: index 0 reads "Rally Cross 1", while its scene
    // is CIRCUITO_RALLYCROSS_0.
    circuito_texto_escenas =
        "Rally Cross " + std::to_string(indice_circuito_rally_cross_actual + 1);
}

int VariablesGlobales::GetIndiceCircuitoActualRallyCross() {
    return indice_circuito_rally_cross_actual;
}

// Loads the stage the stored index names and does not move the index on, so whoever wants the
// following stage advances it before this call.
void VariablesGlobales::GestionarCargaSiguienteCircuitoMundial() {
    const int etapa = GetIndiceCircuitoActualMundial();
    if (!EtapaValida(etapa)) {
        engine::Log::Error("Stored championship stage " + std::to_string(etapa) +
                           " is not in the calendar: no stage is loaded");
        return;
    }
    CargarEscena(array_nombres_escenas[etapa]);
}

// Appends the index as it is, counted from 0, unlike the text the player sees.
std::string VariablesGlobales::NombreEscenaCircuitoRallyCross(int indice) {
    return "CIRCUITO_RALLYCROSS_" + std::to_string(indice);
}

void VariablesGlobales::CargarEscenaCircuitoRallyCross() {
    CargarEscena(NombreEscenaCircuitoRallyCross(indice_circuito_rally_cross_actual));
}

}  // namespace rally
