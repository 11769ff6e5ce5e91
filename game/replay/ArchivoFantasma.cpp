/*
 * Turns a ghost run into a block of bytes and back, in memory or through a file. Escribir appends
 * the fields in a fixed order and closes with a checksum over them; Leer must consume the same
 * fields in the same order and widths. Leer tests signature, size, checksum and version before it
 * looks at the fields, and decodes the samples once before it accepts the run. The two file
 * methods wrap these and add the path to the reason for a failure.
 */
#include "game/replay/ArchivoFantasma.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "game/replay/PistaGrabada.h"

namespace rally {
namespace {

constexpr std::array<std::uint8_t, 4> kFirma{'R', 'F', 'A', 'N'};
constexpr int kCategorias = 3;

// Appends the low `largo` bytes of `valor`, lowest first: 1000 with largo 4 gives E8 03 00 00.
// Higher bytes are dropped, so the value must fit the width.
void Poner(std::vector<std::uint8_t>& bytes, std::uint32_t valor, int largo) {
    for (int i = 0; i < largo; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(valor >> (8 * i)));
    }
}

// Rounds to the nearest millisecond, 61.5 s giving 61500. Zero, negative and NaN times become 0,
// which for a split time means not passed.
std::uint32_t Milisegundos(float segundos) {
    return segundos > 0.0f ? static_cast<std::uint32_t>(std::lround(segundos * 1000.0f)) : 0u;
}

// Reads the fields in order; any read past the end leaves it failed.
class Lector {
  public:
    // Keeps a reference, so `bytes` must outlive the reader. Reading stops at `fin`, which may lie
    // before the end of the vector.
    explicit Lector(const std::vector<std::uint8_t>& bytes, std::size_t fin)
        : bytes_(bytes), fin_(fin) {}

    // Returns 0 when too few bytes are left. The caller can therefore read a whole run of fields
    // and ask Fallo() once at the end.
    std::uint32_t Numero(int largo) {
        std::uint32_t valor = 0;
        if (!Quedan(static_cast<std::size_t>(largo))) {
            return 0;
        }
        for (int i = 0; i < largo; ++i) {
            valor |= static_cast<std::uint32_t>(bytes_[posicion_++]) << (8 * i);
        }
        return valor;
    }

    bool Quedan(std::size_t largo) {
        // Subtracting keeps a huge `largo` from overflowing a sum; it relies on posicion_ never
        // passing fin_. On failure the position jumps to the end, so later non-empty reads fail
        // too.
        if (fin_ - posicion_ < largo) {
            fallo_ = true;
            posicion_ = fin_;
            return false;
        }
        return true;
    }

    std::size_t Posicion() const { return posicion_; }
    // Does no check of its own: call Quedan first, or know that the length fits.
    void Avanzar(std::size_t largo) { posicion_ += largo; }
    bool Fallo() const { return fallo_; }

  private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t fin_;
    std::size_t posicion_ = 0;
    bool fallo_ = false;
};

bool NombreValido(const std::string& nombre) {
    if (nombre.empty() || nombre.size() > ArchivoFantasma::kLargoNombreMaximo) {
        return false;
    }
    for (const char c : nombre) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first comparison;
        // where it is unsigned they fail the second.
        if (c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::uint32_t ArchivoFantasma::Crc32(const std::uint8_t* datos, std::size_t largo) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < largo; ++i) {
        crc ^= datos[i];
        for (int bit = 0; bit < 8; ++bit) {
            // The mask is all ones when the low bit is set and zero otherwise, so the polynomial
            // is applied without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::vector<std::uint8_t> ArchivoFantasma::Escribir() const {
    std::vector<std::uint8_t> bytes(kFirma.begin(), kFirma.end());
    Poner(bytes, kVersion, 2);
    Poner(bytes, static_cast<std::uint32_t>(categoria), 1);
    // The cut to 64 characters also keeps the length within its one-byte field.
    const std::string nombre = escena.substr(0, kLargoNombreMaximo);
    Poner(bytes, static_cast<std::uint32_t>(nombre.size()), 1);
    bytes.insert(bytes.end(), nombre.begin(), nombre.end());
    Poner(bytes, Milisegundos(tiempo), 4);
    for (const float parcial : parciales) {
        Poner(bytes, Milisegundos(parcial), 4);
    }
    Poner(bytes, static_cast<std::uint32_t>(muestras), 4);
    Poner(bytes, static_cast<std::uint32_t>(datos.size()), 4);
    bytes.insert(bytes.end(), datos.begin(), datos.end());
    // The checksum is computed before Poner appends it, so it covers everything but itself.
    Poner(bytes, Crc32(bytes.data(), bytes.size()), 4);
    return bytes;
}

std::optional<ArchivoFantasma> ArchivoFantasma::Leer(const std::vector<std::uint8_t>& bytes,
                                                     std::string& problema) {
    // The minimum of 8 bytes, signature plus checksum, also keeps the `size() - 4` below from
    // wrapping round.
    if (bytes.size() < kFirma.size() + 4 ||
        !std::equal(kFirma.begin(), kFirma.end(), bytes.begin())) {
        problema = "not a ghost file";
        return std::nullopt;
    }
    if (bytes.size() > kBytesMaximos) {
        problema = "too large for a ghost";
        return std::nullopt;
    }
    const std::size_t fin = bytes.size() - 4;
    // This reader spans the whole vector to reach the checksum; the one for the fields stops at
    // `fin`, so no field can run into those last four bytes.
    Lector cola(bytes, bytes.size());
    cola.Avanzar(fin);
    if (cola.Numero(4) != Crc32(bytes.data(), fin)) {
        problema = "damaged or cut short (checksum)";
        return std::nullopt;
    }
    Lector lector(bytes, fin);
    lector.Avanzar(kFirma.size());
    if (const std::uint32_t version = lector.Numero(2); version != kVersion) {
        problema = "ghost version " + std::to_string(version) + ", this game reads " +
                   std::to_string(kVersion);
        return std::nullopt;
    }
    ArchivoFantasma fantasma;
    fantasma.categoria = static_cast<int>(lector.Numero(1));
    const std::uint32_t largo_nombre = lector.Numero(1);
    // If the name does not fit, it stays empty and the reader stays failed; the remaining reads
    // run on harmlessly until the Fallo() test.
    if (lector.Quedan(largo_nombre)) {
        fantasma.escena.assign(
            bytes.begin() + static_cast<std::ptrdiff_t>(lector.Posicion()),
            bytes.begin() + static_cast<std::ptrdiff_t>(lector.Posicion() + largo_nombre));
        lector.Avanzar(largo_nombre);
    }
    fantasma.tiempo = static_cast<float>(lector.Numero(4)) / 1000.0f;
    for (float& parcial : fantasma.parciales) {
        parcial = static_cast<float>(lector.Numero(4)) / 1000.0f;
    }
    // Clearing the top bit keeps the count from turning negative as an int.
    fantasma.muestras = static_cast<int>(lector.Numero(4) & 0x7fffffffu);
    const std::uint32_t largo_datos = lector.Numero(4);
    if (lector.Quedan(largo_datos)) {
        fantasma.datos.assign(
            bytes.begin() + static_cast<std::ptrdiff_t>(lector.Posicion()),
            bytes.begin() + static_cast<std::ptrdiff_t>(lector.Posicion() + largo_datos));
        lector.Avanzar(largo_datos);
    }
    // Leftover bytes are refused as well: if the samples claim 10 bytes and 12 remain, the
    // position ends 2 short of `fin`.
    if (lector.Fallo() || lector.Posicion() != fin) {
        problema = "its fields do not fit its length";
        return std::nullopt;
    }
    // The decoded samples are thrown away here; the call only proves that `datos` yields a run of
    // `muestras` samples.
    if (fantasma.categoria >= kCategorias || !NombreValido(fantasma.escena) ||
        fantasma.tiempo <= 0.0f || fantasma.muestras < 2 ||
        !PistaGrabada::Decodificar(fantasma.datos, fantasma.muestras)) {
        problema = "its run cannot be read";
        return std::nullopt;
    }
    return fantasma;
}

std::optional<ArchivoFantasma> ArchivoFantasma::LeerArchivo(const std::filesystem::path& ruta,
                                                            std::string& problema) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ruta, ec)) {
        problema = "ghost " + ruta.string() + ": not a file that can be read";
        return std::nullopt;
    }
    if (std::filesystem::file_size(ruta, ec) > kBytesMaximos || ec) {
        problema = "ghost " + ruta.string() + ": too large for a ghost";
        return std::nullopt;
    }
    std::ifstream archivo(ruta, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(archivo)),
                                          std::istreambuf_iterator<char>());
    // A stream that could not be opened has its fail bit set without end-of-file, and is caught
    // here.
    if (!archivo.good() && !archivo.eof()) {
        problema = "ghost " + ruta.string() + ": cannot be read";
        return std::nullopt;
    }
    std::optional<ArchivoFantasma> fantasma = Leer(bytes, problema);
    if (!fantasma) {
        problema = "ghost " + ruta.string() + ": " + problema;
    }
    return fantasma;
}

bool ArchivoFantasma::GuardarArchivo(const std::filesystem::path& ruta,
                                     std::string& problema) const {
    const std::vector<std::uint8_t> bytes = Escribir();
    // Written beside and renamed, so a ghost file is whole or absent.
    const std::filesystem::path temporal = ruta.string() + ".tmp";
    {
        // The stream lives in its own block so that the file is closed before the rename.
        std::ofstream archivo(temporal, std::ios::binary | std::ios::trunc);
        archivo.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        if (!archivo) {
            problema = "cannot write ghost " + ruta.string();
            std::error_code ec;
            std::filesystem::remove(temporal, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporal, ruta, ec);
    if (ec) {
        // The message is taken before remove() reuses `ec`.
        problema = "cannot write ghost " + ruta.string() + ": " + ec.message();
        std::filesystem::remove(temporal, ec);
        return false;
    }
    return true;
}

}  // namespace rally
