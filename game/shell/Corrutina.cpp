/*
 * Adds up frame times until they pass the limit, then drops the excess and restarts.
 */
#include "game/shell/Corrutina.h"

#include "engine/core/Runtime.h"

namespace rally {

bool Corrutina::Esperar(float tiempo_espera) {
    tiempo_actual += engine::Runtime::Current().GetClock().DeltaTime();
    if (tiempo_actual > tiempo_espera) {
        tiempo_actual = 0.0f;
        return true;
    }
    return false;
}

}  // namespace rally
