/*
 * Fetches a saved value, tests it against the caller's limits and hands back either the value or a
 * replacement. Numbers out of range give way to the default, while a text that is too long is
 * shortened. Each replacement goes through one warning routine, which remembers what it has
 * already reported. The store itself is only read.
 */
#include "game/state/LecturaPreferencias.h"

#include <cmath>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"

namespace rally {
namespace {

engine::PreferencesStore& Store() {
    return engine::PreferencesStore::Active();
}

// A value read every frame must not fill the log: each bad value of a key is reported once a run.
void AvisarFueraDeRango(std::string_view clave, const std::string& valor, const std::string& rango,
                        const std::string& usado) {
    // Both parts are cut to 64 bytes, so a huge damaged text cannot flood the log. Two values of a
    // key that share their first 64 bytes count as the same one.
    constexpr std::size_t kMostrado = 64;
    const std::string clave_corta(clave.substr(0, kMostrado));
    const std::string valor_corto = valor.substr(0, kMostrado);
    // Kept until the program ends. The line break between key and value keeps pairs such as "a"
    // with "bc" and "ab" with "c" apart, and insert reports false for a pair already seen.
    static std::set<std::string> avisados;
    if (!avisados.insert(clave_corta + '\n' + valor_corto).second) {
        return;
    }
    engine::Log::Warning("saved value " + valor_corto + " of \"" + clave_corta + "\" is not in " +
                         rango + "; using " + usado);
}

// A stream writes 1.5 as "1.5", where std::to_string would give "1.500000".
std::string Numero(double valor) {
    std::ostringstream texto;
    texto << valor;
    return texto.str();
}

// The byte length of the first `caracteres` characters of UTF-8 text.
std::size_t BytesDeCaracteres(const std::string& texto, std::size_t caracteres) {
    std::size_t contados = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // A UTF-8 continuation byte has the form 10xxxxxx, so any other byte starts a character.
        const bool inicio = (static_cast<unsigned char>(texto[i]) & 0xc0) != 0x80;
        // The count goes up only on starting bytes, and the cut falls where the first surplus
        // character starts. For "Ñu" (3 bytes) and a limit of 1, byte 0 raises the count to 1,
        // byte 1 is skipped and byte 2 returns 2, so Ñ stays whole.
        if (inicio && contados++ == caracteres) {
            return i;
        }
    }
    return texto.size();
}

}  // namespace

std::int64_t LecturaPreferencias::Entero64(std::string_view clave, std::int64_t predeterminado,
                                           std::int64_t minimo, std::int64_t maximo) {
    const std::int64_t valor = Store().GetInt64(clave, predeterminado);
    // Both limits are allowed values. The default is not checked on its way out, so the caller
    // must pass one that lies within the limits.
    if (valor >= minimo && valor <= maximo) {
        return valor;
    }
    AvisarFueraDeRango(clave, std::to_string(valor),
                       std::to_string(minimo) + " to " + std::to_string(maximo),
                       std::to_string(predeterminado));
    return predeterminado;
}

int LecturaPreferencias::Entero(std::string_view clave, int predeterminado, int minimo,
                                int maximo) {
    // The range test runs on 64 bits before narrowing; otherwise 4294967297 would wrap to 1 and
    // pass as valid. The cast loses nothing, as the result is either within two int limits or the
    // int default.
    return static_cast<int>(Entero64(clave, predeterminado, minimo, maximo));
}

float LecturaPreferencias::Real(std::string_view clave, float predeterminado, float minimo,
                                float maximo) {
    const float valor = Store().GetFloat(clave, predeterminado);
    // Any comparison with NaN is false, so NaN fails this test and falls through to the default.
    // Writing the test the other way round, as below or above the limits, would let it pass.
    if (valor >= minimo && valor <= maximo) {
        return valor;
    }
    AvisarFueraDeRango(clave, Numero(valor), Numero(minimo) + " to " + Numero(maximo),
                       Numero(predeterminado));
    return predeterminado;
}

std::string LecturaPreferencias::Texto(std::string_view clave, std::string_view predeterminado,
                                       std::size_t caracteres) {
    std::string texto = Store().GetString(clave, predeterminado);
    const std::size_t bytes = BytesDeCaracteres(texto, caracteres);
    if (bytes < texto.size()) {
        // Reported before the cut, so that the log shows the text as it was saved.
        AvisarFueraDeRango(clave, "\"" + texto + "\"",
                           "texts of up to " + std::to_string(caracteres) + " characters",
                           "its first " + std::to_string(caracteres));
        texto.resize(bytes);
    }
    return texto;
}

}  // namespace rally
