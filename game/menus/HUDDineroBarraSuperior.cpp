/*
 * Writes the credits into the top bar from one shared routine, used silently at creation and with
 * the cash register sound after a change.
 */
#include "game/menus/HUDDineroBarraSuperior.h"

#include <cstdint>

#include "engine/ui/Text.h"
#include "game/menus/FormatoDinero.h"
#include "game/menus/SonidosMenus.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"

namespace rally {

void HUDDineroBarraSuperior::OnCreate() {
    sonido_cajero = SonidosMenus::Buscar(GetScene(), nombres::kSonidoCajero);
    MostrarCreditos();
}

void HUDDineroBarraSuperior::ActualizarHUDCreditos() {
    MostrarCreditos();
    Herramientas::ActivarSonido(sonido_cajero);
}

void HUDDineroBarraSuperior::MostrarCreditos() {
    if (texto_creditos == nullptr) {
        return;
    }
    const std::int64_t creditos = VariablesGlobales::GetCreditos();
    // Only a debt changes the colour: -1 is shown in color_numeros_rojos, 0 in color_normal.
    texto_creditos->SetColor(creditos < 0 ? color_numeros_rojos : color_normal);
    texto_creditos->SetText(FormatoDinero::Formatear(creditos));
}

}  // namespace rally
