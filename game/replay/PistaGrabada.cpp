/*
 * Packs car samples into a bit stream and unpacks them again. Anadir rounds a sample to integer
 * fields, predicts them from the two samples before and writes only the differences; Decodificar
 * makes the same predictions from the fields it has decoded and adds the differences back. Both
 * sides predict from rounded integers, so rounding errors do not build up along the stream. Field
 * order, scales, prediction and bit code must agree between the two, and changing one of them
 * makes existing streams decode wrongly.
 */
#include "game/replay/PistaGrabada.h"

#include <bit>
#include <cmath>

namespace rally {
namespace {

constexpr float kMilimetros = 1000.0f;
constexpr float kCuaternion = 32767.0f;
constexpr std::int32_t kPasosVuelta = 1024;
constexpr float kDecimasGrado = 10.0f;
constexpr float kCentesimas = 100.0f;
constexpr float kPasoRpm = 10.0f;
// Fields 0-2 position, 3-6 rotation (x, y, z, w), 7-10 wheel spin, then steering, speed, gear
// and engine speed.
constexpr int kPrimeraRueda = 7;
constexpr int kDireccion = 11;
constexpr int kVelocidad = 12;
constexpr int kMarcha = 13;
constexpr int kRpm = 14;
// A generous average for a bumpy road; a smooth one takes far less.
constexpr float kBitsPorMuestra = 160.0f;
// No field of a recording needs a longer code.
constexpr int kBitsMaximos = 33;

bool EsRueda(int campo) {
    return campo >= kPrimeraRueda && campo < kPrimeraRueda + MuestraCoche::kRuedas;
}

// The wheel spin lives on a circle: its difference is the shorter way round.
std::int32_t DentroDeVuelta(std::int32_t pasos) {
    // The result runs from -512 to 511: going from 1020 to 4 is -1016 steps, which becomes 8.
    // Exactly half a turn comes out as -512.
    const std::int32_t resto = ((pasos % kPasosVuelta) + kPasosVuelta) % kPasosVuelta;
    return resto >= kPasosVuelta / 2 ? resto - kPasosVuelta : resto;
}

std::int32_t EnVuelta(std::int32_t pasos) {
    // The % operator keeps the sign of its left side, so a turn is added and the remainder taken
    // again: -3 gives 1021.
    return ((pasos % kPasosVuelta) + kPasosVuelta) % kPasosVuelta;
}

std::int32_t Redondear(float valor) {
    return static_cast<std::int32_t>(std::lround(valor));
}

// Reads the bit codes back, failing rather than reading past the end.
class LectorBits {
  public:
    // Only a reference is kept, so the bytes must outlive the reader.
    explicit LectorBits(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool Leer(std::int32_t& valor) {
        int ceros = 0;
        while (true) {
            int bit = 0;
            if (!Bit(bit)) {
                return false;
            }
            if (bit == 1) {
                break;
            }
            // The largest code is 2^32, a 1 with 32 bits after it, so a 33rd zero cannot come from
            // the writer. The limit also keeps the shifts below within 64 bits.
            if (++ceros >= kBitsMaximos) {
                return false;
            }
        }
        // The 1 that ended the zeros is the top bit of the code, and as many bits follow as there
        // were zeros. The bits 00101 give code 5, folded value 4 and so the value 2.
        std::uint64_t codigo = 1;
        for (int i = 0; i < ceros; ++i) {
            int bit = 0;
            if (!Bit(bit)) {
                return false;
            }
            codigo = (codigo << 1) | static_cast<std::uint64_t>(bit);
        }
        // With 32 zeros the bits can spell a code above 2^32, which no folded 32-bit value
        // produces.
        if (codigo - 1 > 0xffffffffull) {
            return false;
        }
        const auto zigzag = static_cast<std::uint32_t>(codigo - 1);
        // The low bit holds the sign: 3 becomes 1 with all its bits flipped, which is -2.
        valor = static_cast<std::int32_t>((zigzag >> 1) ^ (0u - (zigzag & 1u)));
        return true;
    }

  private:
    bool Bit(int& bit) {
        if (posicion_ >= bytes_.size() * 8) {
            return false;
        }
        // The highest bit of a byte comes first, as EscribirBits lays them down.
        bit = (bytes_[posicion_ / 8] >> (7 - posicion_ % 8)) & 1;
        ++posicion_;
        return true;
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t posicion_ = 0;
};

}  // namespace

void PistaGrabada::Reservar(float segundos) {
    // 600 seconds come to 18,000 samples of 20 bytes, 360,000 bytes a car.
    bytes_.reserve(static_cast<std::size_t>(segundos * kHercios * kBitsPorMuestra / 8.0f));
}

void PistaGrabada::Anadir(const MuestraCoche& muestra) {
    const Campos campos = Cuantizar(muestra, anterior_);
    const Campos prediccion = Prediccion(anterior_, antes_, muestras_);
    for (int i = 0; i < kCampos; ++i) {
        const std::int32_t resto = campos[i] - prediccion[i];
        // An unwrapped wheel difference would still decode, but would cost far more bits whenever
        // a wheel passes zero.
        EscribirCodigo(EsRueda(i) ? DentroDeVuelta(resto) : resto);
    }
    antes_ = anterior_;
    anterior_ = campos;
    ++muestras_;
}

std::optional<std::vector<MuestraCoche>> PistaGrabada::Decodificar(
    const std::vector<std::uint8_t>& bytes, int muestras) {
    // A field takes at least one bit, so 30 bytes hold at most 16 samples. Checking this before
    // the reserve keeps a wrong count from claiming a huge block of memory.
    if (muestras < 0 || static_cast<std::uint64_t>(muestras) > bytes.size() * 8 / kCampos) {
        return std::nullopt;
    }
    std::vector<MuestraCoche> salida;
    salida.reserve(static_cast<std::size_t>(muestras));
    LectorBits lector(bytes);
    Campos anterior{};
    Campos antes{};
    for (int n = 0; n < muestras; ++n) {
        // n equals what muestras_ was when this sample was written, so the prediction is the same.
        const Campos prediccion = Prediccion(anterior, antes, n);
        Campos campos{};
        for (int i = 0; i < kCampos; ++i) {
            std::int32_t resto = 0;
            if (!lector.Leer(resto)) {
                return std::nullopt;
            }
            // A wheel's prediction can lie outside 0 to 1023; wrapping the sum gives back the step
            // that was written.
            campos[i] = EsRueda(i) ? EnVuelta(prediccion[i] + resto) : prediccion[i] + resto;
        }
        salida.push_back(Restaurar(campos));
        antes = anterior;
        anterior = campos;
    }
    // Bits after the last sample are not examined; the writer leaves the unused end of the final
    // byte at zero.
    return salida;
}

PistaGrabada::Campos PistaGrabada::Cuantizar(const MuestraCoche& muestra, const Campos& anterior) {
    // q and -q are the same rotation: the one nearer the last sample keeps the differences small.
    engine::Quat q = glm::normalize(muestra.rotacion);
    const float punto =
        q.x * static_cast<float>(anterior[3]) + q.y * static_cast<float>(anterior[4]) +
        q.z * static_cast<float>(anterior[5]) + q.w * static_cast<float>(anterior[6]);
    // Before the first sample the fields are all zero, so the product is 0 and the sign stays as
    // it came.
    if (punto < 0.0f) {
        q = -q;
    }
    Campos campos{};
    for (int i = 0; i < 3; ++i) {
        campos[i] = Redondear(muestra.posicion[i] * kMilimetros);
    }
    campos[3] = Redondear(q.x * kCuaternion);
    campos[4] = Redondear(q.y * kCuaternion);
    campos[5] = Redondear(q.z * kCuaternion);
    campos[6] = Redondear(q.w * kCuaternion);
    for (int r = 0; r < MuestraCoche::kRuedas; ++r) {
        // Taking away the floor also works for negative angles: -90 degrees is -0.25 turns, which
        // becomes 0.75 and step 768. A fraction just under 1 can round to 1024, which EnVuelta
        // turns into 0.
        const float vueltas = muestra.giro_ruedas[r] / 360.0f;
        campos[kPrimeraRueda + r] =
            EnVuelta(Redondear((vueltas - std::floor(vueltas)) * kPasosVuelta));
    }
    campos[kDireccion] = Redondear(muestra.direccion * kDecimasGrado);
    campos[kVelocidad] = Redondear(muestra.velocidad * kCentesimas);
    campos[kMarcha] = muestra.marcha;
    campos[kRpm] = Redondear(muestra.rpm / kPasoRpm);
    return campos;
}

MuestraCoche PistaGrabada::Restaurar(const Campos& campos) {
    MuestraCoche muestra;
    for (int i = 0; i < 3; ++i) {
        muestra.posicion[i] = static_cast<float>(campos[i]) / kMilimetros;
    }
    // The constructor takes w first, while the fields hold x, y, z, w.
    const engine::Quat q(static_cast<float>(campos[6]), static_cast<float>(campos[3]),
                         static_cast<float>(campos[4]), static_cast<float>(campos[5]));
    const float largo = glm::length(q);
    // Rounding leaves the length slightly off 1, hence the division. Four zero components give no
    // rotation instead of dividing by zero.
    muestra.rotacion = largo > 0.0f ? q / largo : engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (int r = 0; r < MuestraCoche::kRuedas; ++r) {
        muestra.giro_ruedas[r] =
            static_cast<float>(campos[kPrimeraRueda + r]) * 360.0f / kPasosVuelta;
    }
    muestra.direccion = static_cast<float>(campos[kDireccion]) / kDecimasGrado;
    muestra.velocidad = static_cast<float>(campos[kVelocidad]) / kCentesimas;
    muestra.marcha = campos[kMarcha];
    muestra.rpm = static_cast<float>(campos[kRpm]) * kPasoRpm;
    return muestra;
}

PistaGrabada::Campos PistaGrabada::Prediccion(const Campos& anterior, const Campos& antes,
                                              int muestras) {
    // One earlier sample gives no slope, so the second sample is predicted equal to the first, and
    // the first as all zeros.
    if (muestras < 2) {
        return anterior;
    }
    Campos prediccion{};
    for (int i = 0; i < kCampos; ++i) {
        // Repeats the last step: 1000 then 1030 predicts 1060, so an actual 1062 costs only a 2. A
        // wheel going from 1020 to 4 moved 8 steps and is predicted at 12.
        prediccion[i] = EsRueda(i) ? anterior[i] + DentroDeVuelta(anterior[i] - antes[i])
                                   : 2 * anterior[i] - antes[i];
    }
    return prediccion;
}

void PistaGrabada::EscribirCodigo(std::int32_t valor) {
    // Signed values folded onto 0, 1, 2, ... (0, -1, 1, -2, ...), then an Elias gamma code of
    // one more: 0 takes one bit, ±1 three, ±2 and ±3 five.
    const std::uint32_t zigzag =
        (static_cast<std::uint32_t>(valor) << 1) ^ static_cast<std::uint32_t>(valor >> 31);
    // Widened before the addition, because the folded value can be 2^32 - 1.
    const std::uint64_t codigo = static_cast<std::uint64_t>(zigzag) + 1;
    const int largo = std::bit_width(codigo);
    // The zeros tell the reader how many bits follow the leading 1. There are at most 32, which
    // keeps the shift in EscribirBits in range.
    EscribirBits(0, largo - 1);
    // Sent bit by bit because a code can have 33 bits, one more than EscribirBits takes.
    for (int i = largo - 1; i >= 0; --i) {
        EscribirBits(static_cast<std::uint32_t>((codigo >> i) & 1), 1);
    }
}

void PistaGrabada::EscribirBits(std::uint32_t bits, int cuantos) {
    for (int i = cuantos - 1; i >= 0; --i) {
        // A new byte starts at zero, so only the ones have to be set.
        if (bits_escritos_ % 8 == 0) {
            bytes_.push_back(0);
        }
        if (((bits >> i) & 1) != 0) {
            bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (bits_escritos_ % 8));
        }
        ++bits_escritos_;
    }
}

}  // namespace rally
