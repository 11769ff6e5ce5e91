#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rally {

// A finished run that another run can race against: the stage, the category, the time, the
// two split times and the coded samples of the car (PistaGrabada). The same bytes go into the
// save and into a ghost file. All numbers little-endian:
//   0   4  "RFAN"
//   4   2  version (1)
//   6   1  category (0 A1, 1 A2, 2 A3)
//   7   1  length n of the scene name (1 to 64)
//   8   n  scene name (ASCII)
//   +0  4  finish time, milliseconds
//   +4  8  the two split times, milliseconds (0: not passed)
//   +12 4  number of samples (30 a second from the start)
//   +16 4  length m of the coded samples
//   +20 m  coded samples
//   +m  4  CRC-32 (IEEE, as zlib) of every byte before it
// A file of another version, a damaged or a foreign one is refused whole with one reason.
class ArchivoFantasma {
  public:
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::size_t kLargoNombreMaximo = 64;
    static constexpr int kParciales = 2;
    // Larger than any run the game records: a longer file is not a ghost.
    static constexpr std::size_t kBytesMaximos = 4u << 20;
    static constexpr const char* kExtension = ".fantasma";

    std::string escena;
    int categoria = 0;
    float tiempo = 0.0f;
    std::array<float, kParciales> parciales{};
    int muestras = 0;
    std::vector<std::uint8_t> datos;

    std::vector<std::uint8_t> Escribir() const;
    // The ghost in `bytes`, or nothing with the reason in `problema`.
    static std::optional<ArchivoFantasma> Leer(const std::vector<std::uint8_t>& bytes,
                                               std::string& problema);

    // The same through a file; `problema` names the file.
    static std::optional<ArchivoFantasma> LeerArchivo(const std::filesystem::path& ruta,
                                                      std::string& problema);
    bool GuardarArchivo(const std::filesystem::path& ruta, std::string& problema) const;

    static std::uint32_t Crc32(const std::uint8_t* datos, std::size_t largo);
};

}  // namespace rally
