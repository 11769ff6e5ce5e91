/*
 * Keeps one ghost for a stage and category as a binary value in the active preferences store, and
 * writes ghosts out as files on request. Loading and saving build their key through Clave, so a
 * change there orphans the ghosts already stored. GuardarSiMejor reads the saved ghost through
 * Leer before it compares times, so an unreadable entry is dropped and the new run takes its
 * place. ParaCarrera puts the external ghost ahead of the store without writing it there.
 */
#include "game/replay/FantasmasGuardados.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "game/replay/CarreraGrabada.h"

namespace rally {
namespace {

constexpr const char* kCarpeta = "fantasmas";

// Only letters, digits and '_' reach a file name, whatever the scene is called.
std::string NombreArchivo(const ArchivoFantasma& fantasma) {
    // Scene "Rally 1" in category 2 gives "Rally_1_2" followed by the extension.
    std::string nombre;
    for (const char c : fantasma.escena) {
        // The cast is needed because isalnum is undefined for negative values other than EOF,
        // which a signed char can hold.
        nombre += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return nombre + "_" + std::to_string(fantasma.categoria) + ArchivoFantasma::kExtension;
}

}  // namespace

std::string FantasmasGuardados::Clave(std::string_view escena, int categoria) {
    return std::string(kPrefijoClave) + std::string(escena) + "." + std::to_string(categoria);
}

std::optional<ArchivoFantasma> FantasmasGuardados::Leer(std::string_view escena, int categoria) {
    engine::PreferencesStore& store = engine::PreferencesStore::Active();
    const std::string clave = Clave(escena, categoria);
    const std::vector<std::uint8_t> bytes = store.GetBlob(clave);
    // An empty value means no ghost was saved, so it returns without a warning.
    if (bytes.empty()) {
        return std::nullopt;
    }
    std::string problema;
    std::optional<ArchivoFantasma> fantasma = ArchivoFantasma::Leer(bytes, problema);
    // The ghost names its own stage and category; a mismatch with the key is handled like damaged
    // data.
    if (fantasma && (fantasma->escena != escena || fantasma->categoria != categoria)) {
        fantasma.reset();
        problema = "it is the ghost of another stage";
    }
    if (!fantasma) {
        engine::Log::Warning("saved ghost " + clave + " dropped: " + problema);
        store.RemoveBlob(clave);
    }
    return fantasma;
}

std::optional<ArchivoFantasma> FantasmasGuardados::ParaCarrera(std::string_view escena,
                                                               int categoria) {
    if (externo && externo->escena == escena && externo->categoria == categoria) {
        return externo;
    }
    return Leer(escena, categoria);
}

bool FantasmasGuardados::GuardarSiMejor(const CarreraGrabada& carrera) {
    const ArchivoFantasma& nuevo = carrera.fantasma;
    // Written as a negation so that a NaN time is turned away too.
    if (!carrera.terminada || nuevo.muestras < 2 || !(nuevo.tiempo > 0.0f)) {
        return false;
    }
    const std::optional<ArchivoFantasma> guardado = Leer(nuevo.escena, nuevo.categoria);
    // A tie keeps the older run.
    if (guardado && guardado->tiempo <= nuevo.tiempo) {
        return false;
    }
    engine::PreferencesStore::Active().SetBlob(Clave(nuevo.escena, nuevo.categoria),
                                               nuevo.Escribir());
    return true;
}

std::optional<std::filesystem::path> FantasmasGuardados::Exportar(const ArchivoFantasma& fantasma,
                                                                  std::string& problema) {
    const std::filesystem::path carpeta = engine::PreferencesStore::DataFolder() / kCarpeta;
    std::error_code ec;
    // With an error code this reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(carpeta, ec);
    if (ec) {
        problema = "cannot make the ghost folder " + carpeta.string() + ": " + ec.message();
        return std::nullopt;
    }
    const std::filesystem::path ruta = carpeta / NombreArchivo(fantasma);
    if (!fantasma.GuardarArchivo(ruta, problema)) {
        return std::nullopt;
    }
    return ruta;
}

}  // namespace rally
