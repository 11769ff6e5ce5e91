#include "game/vehicle/ParametrosCoche.h"

#include "engine/storage/PreferencesStore.h"

namespace rally {

void ParametrosCoche::SetInputFrenos(float i) {
    input_frenos = i;
    engine::PreferencesStore::Active().SetFloat(ClavesPreferencias::kAjustesInputFrenos, i);
}

void ParametrosCoche::SetSensibilidadControles(float s) {
    sensibilidad_controles = s;
    engine::PreferencesStore::Active().SetFloat(ClavesPreferencias::kSensibilidadControles, s);
}

}  // namespace rally
