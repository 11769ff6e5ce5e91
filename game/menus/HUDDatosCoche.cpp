/*
 * Writes the shown car's figures, adding its upgrade levels to the base values from the catalogue.
 * SetIndiceCoche redraws at once, but an upgrade bought for the same car appears only after
 * another call to EstablecerDatosPantalla.
 */
#include "game/menus/HUDDatosCoche.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/state/VariablesGlobalesCoches.h"

namespace rally {

void HUDDatosCoche::OnBegin() {
    EstablecerDatosPantalla();
}

void HUDDatosCoche::SetIndiceCoche(int ind) {
    indice_coche = ind;
    EstablecerDatosPantalla();
}

void HUDDatosCoche::EstablecerDatosPantalla() {
    if (indice_coche < 0 || indice_coche >= VariablesGlobalesCoches::kNumeroCoches) {
        return;
    }
    const Coche& coche = VariablesGlobalesCoches::array_coches[static_cast<size_t>(indice_coche)];
    // Levels 3 and 4 in upgrades 0 and 1 sum to 7, which shows as 14 CV above the base power.
    valor_potencia = coche.GetNivelMejoraCoche(0) + coche.GetNivelMejoraCoche(1);
    valor_peso = coche.GetNivelMejoraCoche(2) + coche.GetNivelMejoraCoche(3);
    if (guitext_potencia != nullptr) {
        guitext_potencia->SetText(std::to_string(coche.GetPotencia() + 2 * valor_potencia) + " CV");
    }
    if (guitext_peso != nullptr) {
        guitext_peso->SetText(std::to_string(coche.GetPeso() - 2 * valor_peso) + " Kg");
    }
    if (guitext_categoria != nullptr) {
        guitext_categoria->SetText(TextoCategoria(coche.GetCategoria()));
    }
}

}  // namespace rally
