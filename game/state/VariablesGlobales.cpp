/*
 * Resets the shared fields, reads and writes the saved values and works out race rewards. Getters
 * pass a key, a default and a range to LecturaPreferencias, while setters write what they are
 * given without checking it. Championship and star accessors build their keys from
 * categoria_seleccionada, so the category must be selected before they are called; the time
 * records take it as an argument. The reward streak lives in plus_recompensas and never reaches
 * the store.
 */
#include "game/state/VariablesGlobales.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/PreferencesStore.h"
#include "engine/storage/StoreTransaction.h"
#include "game/state/ClavesPreferencias.h"
#include "game/state/LecturaPreferencias.h"
#include "game/state/VariablesGlobalesCoches.h"

namespace rally {
namespace {

constexpr int kPlusRecompensasMaximo = 10000;

engine::PreferencesStore& Store() {
    return engine::PreferencesStore::Active();
}

// A value outside the enumeration falls through the switch to 0, which leaves only the streak
// bonus as the reward.
double FactorCategoria(Categoria c) {
    switch (c) {
        case Categoria::A1:
            return 2.0;
        case Categoria::A2:
            return 1.5;
        case Categoria::A3:
            return 1.0;
    }
    return 0.0;
}

// Every position other than 0, 1 and 2 earns the same 1000, negative ones included.
int CreditosBase(int posicion) {
    switch (posicion) {
        case 0:
            return 3500;
        case 1:
            return 2500;
        case 2:
            return 1500;
        default:
            return 1000;
    }
}

}  // namespace

// These values repeat the initialisers in the class, so a changed default must be changed in both
// places. The preferences store is not touched.
void VariablesGlobales::ReiniciarEstadoEnMemoria() {
    control_seleccionado = EsquemaControl::Botones;
    categoria_seleccionada = Categoria::A3;
    categorias_mostradas_inicio = false;
    limite_creditos_derrape_carrera = 2000;
    creditos_conseguido_por_derrape = 0;
    llegada_a_meta_etapa_rally = false;
    rotacion_camara_menus = engine::math::Identity();
    posicion_camara_menus = engine::Vec3{0.0f, 11.0f, 0.0f};
    tiempo_rally = 0.0f;
    tiempo_primer_puesto = 0.0f;
    posicion_player_rally_cross = 0;
    reproducir_musica_menus = true;
    abandonar_carrera = false;
    campeonato_ganado = false;
    modo_juego = ModoJuego::campeonato;
    coche_seleccionado = 15;
    indice_circuito_rally_cross_actual = 0;
    circuito_texto_escenas = "CANADA";
    plus_recompensas = 0;
    ReiniciarPilotos();
}

bool VariablesGlobales::GetProgresoNoSeGuarda() {
    return !Store().SavesProgress();
}

std::int64_t VariablesGlobales::GetCreditos() {
    return LecturaPreferencias::Entero64(ClavesPreferencias::kCreditos, 0, 0,
                                         ClavesPreferencias::kCreditosMaximos);
}

void VariablesGlobales::SetCreditos(std::int64_t creditos) {
    Store().SetInt64(ClavesPreferencias::kCreditos, creditos);
}

// With nothing saved this gives car 0, while coche_seleccionado starts at 15. Reading does not
// change the selected car; only the setter updates both.
int VariablesGlobales::GetCocheSeleccionadoGuardado() {
    return LecturaPreferencias::Entero(ClavesPreferencias::kCocheSeleccionadoGuardado, 0, 0,
                                       VariablesGlobalesCoches::kNumeroCoches - 1);
}

void VariablesGlobales::SetCocheSeleccionadoGuardado(int i) {
    Store().SetInt(ClavesPreferencias::kCocheSeleccionadoGuardado, i);
    coche_seleccionado = i;
}

// The range is applied before the cast, so a damaged number becomes scheme 0 instead of an
// enumeration value above kControlMaximo.
EsquemaControl VariablesGlobales::GetControlSeleccionadoGuardado() {
    return static_cast<EsquemaControl>(LecturaPreferencias::Entero(
        ClavesPreferencias::kControl, 0, 0, ClavesPreferencias::kControlMaximo));
}

void VariablesGlobales::SetControlSeleccionadoGuardado(EsquemaControl esquema) {
    Store().SetInt(ClavesPreferencias::kControl, static_cast<int>(esquema));
    control_seleccionado = esquema;
}

int VariablesGlobales::GetIdiomaSeleccionadoGuardado() {
    return LecturaPreferencias::Entero(ClavesPreferencias::kIdioma, 0, 0, 1);
}

void VariablesGlobales::SetIdiomaSeleccionadoGuardado(int i) {
    Store().SetInt(ClavesPreferencias::kIdioma, i);
}

void VariablesGlobales::SetIdiomaEstablecido() {
    Store().SetInt(ClavesPreferencias::kIdiomaEstablecido, 1);
}

// Read straight from the store because any number other than 0 counts as set, so no range is
// needed.
bool VariablesGlobales::GetIdiomaEstablecido() {
    return Store().GetInt(ClavesPreferencias::kIdiomaEstablecido, 0) != 0;
}

int VariablesGlobales::GetIndiceCircuitoActualMundial() {
    return LecturaPreferencias::Entero(
        ClavesPreferencias::CircuitoActualMundial(categoria_seleccionada), 0, 0, kNumeroEtapas - 1);
}

void VariablesGlobales::SetIndiceCircuitoActualMundial(int indice) {
    Store().SetInt(ClavesPreferencias::CircuitoActualMundial(categoria_seleccionada), indice);
}

// The default is 1, not the lowest state: a category never played is in its first season, while 0
// marks a season begun by a reset.
int VariablesGlobales::GetEstadoCampeonato() {
    return LecturaPreferencias::Entero(ClavesPreferencias::EstadoMundial(categoria_seleccionada),
                                       kCampeonatoEnCurso, kCampeonatoReiniciado,
                                       kCampeonatoCompletado);
}

void VariablesGlobales::SetEstadoCampeonato(int estado) {
    Store().SetInt(ClavesPreferencias::EstadoMundial(categoria_seleccionada), estado);
}

// One transaction: a season reset cut short would leave the new state with the old points, and
// the main menu would never reset them again.
void VariablesGlobales::ReiniciarCampeonato() {
    // Stays open until the function returns, so it covers all 290 writes: the state, the stage
    // index and 12 times 24 points.
    engine::StoreTransaction nueva_temporada;
    SetEstadoCampeonato(kCampeonatoReiniciado);
    SetIndiceCircuitoActualMundial(0);
    // Only the selected category's points are cleared; the other two championships keep theirs.
    for (int piloto = 0; piloto < kNumeroPilotos; ++piloto) {
        for (int etapa = 0; etapa < kNumeroEtapas; ++etapa) {
            SetPuntuacion(piloto, etapa, 0);
        }
    }
}

// Points outside 0 to 25 read as 0, so a damaged entry adds nothing to a driver's total.
int VariablesGlobales::GetPuntuacion(int piloto, int etapa) {
    return LecturaPreferencias::Entero(
        ClavesPreferencias::Puntuacion(piloto, categoria_seleccionada, etapa), 0, 0,
        ClavesPreferencias::kPuntosMaximosEtapa);
}

void VariablesGlobales::SetPuntuacion(int piloto, int etapa, int puntuacion) {
    Store().SetInt(ClavesPreferencias::Puntuacion(piloto, categoria_seleccionada, etapa),
                   puntuacion);
}

// 300 is both the default and the upper limit, so a missing, too long or too short time reads the
// same: a saved 0.5 gives 300 and cannot stand as an unbeatable record.
float VariablesGlobales::GetRecordEtapa(int etapa, Categoria c) {
    return LecturaPreferencias::Real(
        ClavesPreferencias::RecordEtapa(etapa, c), ClavesPreferencias::kSinTiempo,
        ClavesPreferencias::kTiempoMinimo, ClavesPreferencias::kSinTiempo);
}

void VariablesGlobales::SetRecordEtapa(int etapa, Categoria c, float tiempo_record) {
    Store().SetFloat(ClavesPreferencias::RecordEtapa(etapa, c), tiempo_record);
}

// Here `etapa` is a rally-cross circuit index, not a championship stage; the key comes from a
// separate function.
float VariablesGlobales::GetRecordRallyCross(int etapa, Categoria c) {
    return LecturaPreferencias::Real(
        ClavesPreferencias::RecordRallyCross(etapa, c), ClavesPreferencias::kSinTiempo,
        ClavesPreferencias::kTiempoMinimo, ClavesPreferencias::kSinTiempo);
}

void VariablesGlobales::SetRecordRallyCross(int etapa, Categoria c, float tiempo_record) {
    Store().SetFloat(ClavesPreferencias::RecordRallyCross(etapa, c), tiempo_record);
}

int VariablesGlobales::GetEstrellasConseguidasRallyCross(int indice_etapa) {
    return LecturaPreferencias::Entero(
        ClavesPreferencias::EstrellasRallyCross(categoria_seleccionada, indice_etapa), 0, 0,
        ClavesPreferencias::kEstrellasMaximas);
}

void VariablesGlobales::SetEstrellasConseguidasRallyCross(int indice_etapa,
                                                          int estrellas_conseguidas) {
    Store().SetInt(ClavesPreferencias::EstrellasRallyCross(categoria_seleccionada, indice_etapa),
                   estrellas_conseguidas);
}

// The bonus is added after the category factor, so it is never multiplied.
int VariablesGlobales::GetRecompensa(int posicion, Categoria c) {
    // Second place in A2 gives 1.5 times 2500, or 3750; with a bonus of 1500 the reward is 5250.
    // With the present factors and bases each product is already whole, so the floor matters only
    // if those numbers change.
    const double creditos = FactorCategoria(c) * CreditosBase(posicion);
    return static_cast<int>(std::floor(creditos)) + plus_recompensas;
}

void VariablesGlobales::AumentarPlusRecompensa(int posicion) {
    // Must come before the formula below, which would give 0 for position 3 and a negative step
    // from position 4 on.
    if (posicion < 0 || posicion > 2) {
        plus_recompensas = 0;
        return;
    }
    // 1500 for a win, 1000 for second place and 500 for third.
    const int aumento = 1500 - 500 * posicion;
    // The old bonus is lowered to leave room for the step before adding it, so the sum never
    // passes the maximum. A win at 9500 takes the smaller of 9500 and 8500, then adds 1500 to
    // reach exactly 10000.
    plus_recompensas = std::min(plus_recompensas, kPlusRecompensasMaximo - aumento) + aumento;
}

}  // namespace rally
