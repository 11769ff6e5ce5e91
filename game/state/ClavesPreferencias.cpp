/*
 * Builds the text keys under which progress is stored, by joining fixed words with driver, stage,
 * car or category. A saved value is found again only if exactly the same text is built, so
 * changing a word or the order of the parts loses touch with existing data.
 */
#include "game/state/ClavesPreferencias.h"

#include <initializer_list>

namespace rally {
namespace {

// Copies the parts into a new string; the views may point at temporaries that live only until the
// calling expression ends.
std::string Unir(std::initializer_list<std::string_view> partes) {
    std::string clave;
    for (std::string_view parte : partes) {
        clave.append(parte);
    }
    return clave;
}

std::string Numero(int valor) {
    return std::to_string(valor);
}

}  // namespace

std::string ClavesPreferencias::CircuitoActualMundial(Categoria categoria) {
    return Unir({"CircuitoActualMundial", TextoCategoria(categoria)});
}

std::string ClavesPreferencias::EstadoMundial(Categoria categoria) {
    return Unir({"Estado_Mundial", TextoCategoria(categoria)});
}

std::string ClavesPreferencias::Puntuacion(int piloto, Categoria categoria, int etapa) {
    // Driver 0 on stage 5 gives "PUNTUACION_PLAYER_0_CATEGORIA_", the category text and
    // "_CIRCUITO_5".
    return Unir({"PUNTUACION_PLAYER_", Numero(piloto), "_CATEGORIA_", TextoCategoria(categoria),
                 "_CIRCUITO_", Numero(etapa)});
}

std::string ClavesPreferencias::RecordEtapa(int etapa, Categoria categoria) {
    return Unir({"SCORE_ETAPA_", Numero(etapa), "_", TextoCategoria(categoria)});
}

std::string ClavesPreferencias::RecordRallyCross(int circuito, Categoria categoria) {
    return Unir({"SCORE_RALLY_CROSS_", Numero(circuito), "_", TextoCategoria(categoria)});
}

// Takes the category before the circuit, the reverse of RecordRallyCross.
std::string ClavesPreferencias::EstrellasRallyCross(Categoria categoria, int circuito) {
    return Unir({"EstrellasConseguidasRallyCross", TextoCategoria(categoria), Numero(circuito)});
}

std::string ClavesPreferencias::TiempoPrimerPuestoEtapa(int etapa, Categoria categoria) {
    return Unir({"TiempoPrimerPuestoEtapa", Numero(etapa), "Categoria", TextoCategoria(categoria)});
}

std::string ClavesPreferencias::NombrePiloto(int piloto) {
    return Unir({"Nombre_Piloto_", Numero(piloto)});
}

std::string ClavesPreferencias::CocheDesbloqueado(int coche) {
    return Unir({"Coche_", Numero(coche), "_Desbloqueado"});
}

// Upgrade first, then car: (2, 5) gives "NivelMejora_2_Coche_5". Swapped arguments still compile
// and name another entry.
std::string ClavesPreferencias::NivelMejora(int mejora, int coche) {
    return Unir({"NivelMejora_", Numero(mejora), "_Coche_", Numero(coche)});
}

std::string ClavesPreferencias::CampeonatosGanados(Categoria categoria) {
    return Unir({"CampeonatosGanados", TextoCategoria(categoria)});
}

}  // namespace rally
