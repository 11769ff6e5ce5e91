#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/replay/MuestraCoche.h"

namespace rally {

// One car's run as a stream of samples taken 30 times a second, quantised and coded as the
// difference from a straight-line guess from the two samples before, in variable-length bit
// codes: a car driving smoothly costs a few bits a field. The steps keep every decoded pose
// within 0.5 mm and 0.01 degrees of the live one:
//   position 1 mm; rotation quaternion components 1/32767; wheel spin 1/1024 of a turn;
//   steering 0.1 degree; speed 0.01 m/s; gear 1; engine speed 10 rpm.
// The stream only grows at its end, so recording allocates nothing once enough is reserved.
class PistaGrabada {
  public:
    static constexpr float kHercios = 30.0f;
    static constexpr int kCampos = 15;

    // Room for `segundos` of driving at a generous number of bits a sample.
    void Reservar(float segundos);
    void Anadir(const MuestraCoche& muestra);

    int Muestras() const { return muestras_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    // The samples of a coded stream of `muestras` samples; nothing when the bytes run out
    // before them or hold a code no recording writes.
    static std::optional<std::vector<MuestraCoche>> Decodificar(
        const std::vector<std::uint8_t>& bytes, int muestras);

  private:
    using Campos = std::array<std::int32_t, kCampos>;
    static Campos Cuantizar(const MuestraCoche& muestra, const Campos& anterior);
    static MuestraCoche Restaurar(const Campos& campos);
    static Campos Prediccion(const Campos& anterior, const Campos& antes, int muestras);
    void EscribirCodigo(std::int32_t valor);
    void EscribirBits(std::uint32_t bits, int cuantos);

    std::vector<std::uint8_t> bytes_;
    std::uint64_t bits_escritos_ = 0;
    int muestras_ = 0;
    Campos anterior_{};
    Campos antes_{};
};

}  // namespace rally
