/*
 * Checks that a recorded drive survives packing and that a damaged or foreign ghost file is
 * refused with a one-line problem. Recorrido makes a drive by formula, PistaGrabada packs it
 * sample by sample, and Fantasma wraps the packed bytes with the race's details. Packing loses a
 * little precision, so decoded samples are compared within tolerances, while a file read and
 * written again must match byte for byte. The drive has no random part, so each call to Fantasma
 * starts from the same samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "game/replay/ArchivoFantasma.h"
#include "game/replay/PistaGrabada.h"

namespace {

// The angle between two rotations in degrees, in double precision: a float arc cosine cannot
// tell rotations closer than a few hundredths of a degree apart.
double Grados(const engine::Quat& a, const engine::Quat& b) {
    // d is the turn from a to b, and the length of its vector part is the sine of half the angle.
    // A quaternion and its negative give the same length, so a rotation stored with the opposite
    // sign still measures 0.
    const engine::Quat d = glm::inverse(a) * b;
    const double seno = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    // Rounding can push the sine just above 1, where asin would return NaN.
    return 2.0 * std::asin(std::min(seno, 1.0)) * 180.0 / 3.14159265358979;
}

using rally::ArchivoFantasma;
using rally::MuestraCoche;
using rally::PistaGrabada;

// A car weaving down a hill for four seconds, wheels spinning past whole turns, shifting up.
std::vector<MuestraCoche> Recorrido() {
    std::vector<MuestraCoche> muestras;
    for (int n = 0; n < 120; ++n) {
        const float t = static_cast<float>(n) / PistaGrabada::kHercios;
        MuestraCoche m;
        m.posicion = {400.0f + 25.0f * t, 30.0f - 2.0f * t + 0.05f * std::sin(9.0f * t),
                      -300.0f + 4.0f * std::sin(t)};
        // Float products drift from unit length, and Grados can read the vector part as a sine
        // only for unit quaternions.
        m.rotacion = glm::normalize(
            engine::math::AngleAxis(170.0f + 40.0f * std::sin(t), engine::math::Up()) *
            engine::math::AngleAxis(3.0f * t, engine::math::Right()));
        for (int r = 0; r < MuestraCoche::kRuedas; ++r) {
            // Runs from -360 to just under 360 and then drops by 720, so the recorder meets jumps
            // of two whole turns between neighbouring samples.
            m.giro_ruedas[r] = std::fmod(2500.0f * t + 30.0f * r, 720.0f) - 360.0f;
        }
        m.direccion = 20.0f * std::sin(2.0f * t);
        m.velocidad = 25.0f + t;
        // Integer division: samples 0 to 39 are in gear 1, 40 to 79 in gear 2 and 80 to 119 in
        // gear 3.
        m.marcha = 1 + n / 40;
        m.rpm = 3000.0f + 900.0f * t;
        muestras.push_back(m);
    }
    return muestras;
}

ArchivoFantasma Fantasma() {
    PistaGrabada pista;
    for (const MuestraCoche& m : Recorrido()) {
        pista.Anadir(m);
    }
    ArchivoFantasma f;
    f.escena = "RALLY_1_ETAPA_1_FINLANDIA";
    f.categoria = 2;
    f.tiempo = 4.0f;
    f.parciales = {1.25f, 2.5f};
    // The sample count must go with the bytes, since Decodificar needs both.
    f.muestras = pista.Muestras();
    f.datos = pista.Bytes();
    return f;
}

TEST(PistaGrabadaTest, EverySampleComesBackWithinAMillimetreAndAHundredthOfADegree) {
    const std::vector<MuestraCoche> vivas = Recorrido();
    PistaGrabada pista;
    for (const MuestraCoche& m : vivas) {
        pista.Anadir(m);
    }
    const auto leidas = PistaGrabada::Decodificar(pista.Bytes(), pista.Muestras());
    ASSERT_TRUE(leidas.has_value());
    // Stops the test on a mismatch, because the loop indexes both vectors with the same i.
    ASSERT_EQ(leidas->size(), vivas.size());
    for (std::size_t i = 0; i < vivas.size(); ++i) {
        const MuestraCoche& a = vivas[i];
        const MuestraCoche& b = (*leidas)[i];
        EXPECT_LT(glm::length(a.posicion - b.posicion), 0.001f) << "sample " << i;
        EXPECT_LT(Grados(a.rotacion, b.rotacion), 0.01) << "sample " << i;
        for (int r = 0; r < MuestraCoche::kRuedas; ++r) {
            // Compares angles around the circle: 359.9 and -0.1 differ by 360, whose remainder is
            // 0. A plain difference would reject a wheel that reads whole turns apart.
            EXPECT_NEAR(std::remainder(a.giro_ruedas[r] - b.giro_ruedas[r], 360.0f), 0.0f, 0.4f);
        }
        EXPECT_NEAR(a.direccion, b.direccion, 0.05f);
        EXPECT_NEAR(a.velocidad, b.velocidad, 0.005f);
        EXPECT_EQ(a.marcha, b.marcha);
        EXPECT_NEAR(a.rpm, b.rpm, 5.0f);
    }
    // Smooth driving costs a few bytes a sample.
    EXPECT_LT(pista.Bytes().size(), 12u * vivas.size());
}

TEST(ArchivoFantasmaTest, BytesAreTheSameAfterReadingAndWritingAgain) {
    const std::vector<std::uint8_t> bytes = Fantasma().Escribir();
    std::string problema;
    const auto leido = ArchivoFantasma::Leer(bytes, problema);
    ASSERT_TRUE(leido.has_value()) << problema;
    EXPECT_EQ(leido->escena, "RALLY_1_ETAPA_1_FINLANDIA");
    EXPECT_EQ(leido->categoria, 2);
    EXPECT_FLOAT_EQ(leido->tiempo, 4.0f);
    EXPECT_FLOAT_EQ(leido->parciales[1], 2.5f);
    // Comparing the bytes also covers what isn't checked above, such as the first split and the
    // packed samples.
    EXPECT_EQ(leido->Escribir(), bytes);

    const std::filesystem::path ruta =
        std::filesystem::path(::testing::TempDir()) / "ida_y_vuelta.fantasma";
    ASSERT_TRUE(leido->GuardarArchivo(ruta, problema)) << problema;
    const auto de_archivo = ArchivoFantasma::LeerArchivo(ruta, problema);
    ASSERT_TRUE(de_archivo.has_value()) << problema;
    EXPECT_EQ(de_archivo->Escribir(), bytes);
    std::filesystem::remove(ruta);
}

TEST(ArchivoFantasmaTest, AnyFlippedByteOrCutIsRefusedWithOneLine) {
    const std::vector<std::uint8_t> bytes = Fantasma().Escribir();
    std::string problema;
    // One bit is flipped in a fresh copy each time, so every single byte has to count, the closing
    // checksum included.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::vector<std::uint8_t> danado = bytes;
        danado[i] ^= 0x10;
        EXPECT_FALSE(ArchivoFantasma::Leer(danado, problema).has_value()) << "byte " << i;
        EXPECT_EQ(problema.find('\n'), std::string::npos);
    }
    // Tries every seventh length from the empty file upwards, stopping short of the full one,
    // which is valid.
    for (std::size_t largo = 0; largo < bytes.size(); largo += 7) {
        const std::vector<std::uint8_t> cortado(bytes.begin(),
                                                bytes.begin() + static_cast<std::ptrdiff_t>(largo));
        EXPECT_FALSE(ArchivoFantasma::Leer(cortado, problema).has_value()) << "cut at " << largo;
    }
}

// nombre is the test's suffix, its printed value and the temporary file's name, so it has to be
// unique and fit all three.
struct Ajeno {
    const char* nombre;
    std::vector<std::uint8_t> bytes;
};

void PrintTo(const Ajeno& ajeno, std::ostream* os) {
    *os << ajeno.nombre;
}

class ArchivoAjenoTest : public ::testing::TestWithParam<Ajeno> {};

TEST_P(ArchivoAjenoTest, IsRefusedWithOneLineNamingTheFile) {
    const std::filesystem::path ruta =
        std::filesystem::path(::testing::TempDir()) / (std::string(GetParam().nombre) + ".bin");
    {
        // The inner block closes the stream, so the bytes are written out before LeerArchivo opens
        // the file. Binary mode keeps line-ending bytes unchanged.
        std::ofstream archivo(ruta, std::ios::binary);
        archivo.write(reinterpret_cast<const char*>(GetParam().bytes.data()),
                      static_cast<std::streamsize>(GetParam().bytes.size()));
    }
    std::string problema;
    EXPECT_FALSE(ArchivoFantasma::LeerArchivo(ruta, problema).has_value());
    EXPECT_NE(problema.find(ruta.string()), std::string::npos) << problema;
    EXPECT_EQ(problema.find('\n'), std::string::npos);
    std::filesystem::remove(ruta);
}

// A complete ghost with byte 4 changed. The checksum is worked out again over all but the last
// four bytes, so it matches, and the refusal has to come from the changed byte itself.
std::vector<std::uint8_t> OtraVersion() {
    std::vector<std::uint8_t> bytes = Fantasma().Escribir();
    bytes[4] = 2;
    const std::uint32_t crc = ArchivoFantasma::Crc32(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: 0x11223344 is stored as 44 33 22 11.
        bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(crc >> (8 * i));
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Ajenos, ArchivoAjenoTest,
    ::testing::Values(Ajeno{"Vacio", {}},
                      Ajeno{"Imagen", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0}},
                      Ajeno{"Texto", {'R', 'F', 'A', 'N', ' ', 'h', 'o', 'l', 'a'}},
                      Ajeno{"OtraVersion", OtraVersion()}),
    [](const ::testing::TestParamInfo<Ajeno>& info) { return std::string(info.param.nombre); });

}  // namespace
