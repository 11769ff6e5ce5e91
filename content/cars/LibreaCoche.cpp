/*
 * Paints the texture of a car body on the CPU, one pixel at a time. PintarLibrea turns each
 * pixel's centre into a point of the body in metres through PerfilCarroceria, and a Pintor gives
 * the colour at that point. The Pintor works in layers, a later one covering an earlier one: base
 * colour, pattern, dark parts and glass, then roundels and lettering. The number and the name are
 * drawn once into coverage maps when the Pintor is built, and those maps are then sampled for each
 * pixel.
 */
#include "content/cars/LibreaCoche.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "content/cars/DisenoCoche.h"
#include "content/cars/PerfilCarroceria.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kVidrio{0.08f, 0.11f, 0.15f, 1};
constexpr Color kPlastico{0.1f, 0.1f, 0.11f, 1};
constexpr Color kJunta{0.05f, 0.05f, 0.05f, 1};
constexpr Color kCaja{0.16f, 0.16f, 0.17f, 1};
constexpr Color kBlanco{0.97f, 0.97f, 0.97f, 1};
constexpr Color kNegro{0.03f, 0.03f, 0.03f, 1};

// A line of text as coverage, one byte a pixel, with its baseline: the game's bold font drawn
// at `pixeles` a em.
struct Rotulo {
    int ancho = 0;
    int alto = 0;
    float pixeles_por_em = 1.0f;
    std::vector<float> cobertura;

    // Nearest-pixel lookup that gives zero coverage outside the map, so callers may pass points
    // far from the text. It needs floor and not a plain cast: a cast would turn -0.5 into column 0
    // and smear the first column outwards, while floor gives -1, which is rejected.
    float En(float x, float y) const {
        const int ix = static_cast<int>(std::floor(x));
        const int iy = static_cast<int>(std::floor(y));
        if (ix < 0 || iy < 0 || ix >= ancho || iy >= alto) {
            return 0.0f;
        }
        return cobertura[static_cast<size_t>(iy * ancho + ix)];
    }
};

// Goes over the letters twice: first to add up the advances and size the map, then to copy each
// glyph out of the font's atlas at the pen position.
Rotulo Rasterizar(const std::string& texto, float pixeles) {
    const engine::Font& font = engine::Font::Get(engine::FontStyle::Bold);
    Rotulo r;
    r.pixeles_por_em = pixeles;
    const std::u32string letras = engine::DecodeUtf8(texto);
    float ancho = 0.0f;
    for (const char32_t c : letras) {
        ancho += font.Advance(c, pixeles);
    }
    // At least one pixel each way, so an empty text still gives a valid map with no coverage.
    r.ancho = std::max(1, static_cast<int>(std::ceil(ancho)));
    r.alto = std::max(1, static_cast<int>(std::ceil(font.LineHeight(pixeles))));
    r.cobertura.assign(static_cast<size_t>(r.ancho * r.alto), 0.0f);
    const float linea_base = font.Ascent(pixeles);
    float pluma = 0.0f;
    for (const char32_t c : letras) {
        if (const engine::Font::Glyph* g = font.Rasterise(c, pixeles); g && g->texture) {
            const engine::Texture& atlas = *g->texture;
            // The glyph's UV rectangle is turned back into atlas pixels; x1 and y1 are exclusive.
            const int x0 = static_cast<int>(g->uv_min.x * static_cast<float>(atlas.Width()));
            const int y0 = static_cast<int>(g->uv_min.y * static_cast<float>(atlas.Height()));
            const int x1 = static_cast<int>(g->uv_max.x * static_cast<float>(atlas.Width()));
            const int y1 = static_cast<int>(g->uv_max.y * static_cast<float>(atlas.Height()));
            // The atlas may hold the glyph at another size than the one asked for, so this is the
            // ratio of wanted to stored width. A glyph 0.5 em wide at 48 pixels an em should cover
            // 24 pixels; if it takes 32 in the atlas, the scale is 0.75. The same ratio serves for
            // the height.
            const float escala = g->extent.x > 0.0f ? pixeles * g->extent.x /
                                                          static_cast<float>(std::max(1, x1 - x0))
                                                    : 1.0f;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const int tx = static_cast<int>(pluma + g->offset.x * pixeles +
                                                    static_cast<float>(x - x0) * escala);
                    const int ty = static_cast<int>(linea_base + g->offset.y * pixeles +
                                                    static_cast<float>(y - y0) * escala);
                    if (tx >= 0 && ty >= 0 && tx < r.ancho && ty < r.alto) {
                        float& destino = r.cobertura[static_cast<size_t>(ty * r.ancho + tx)];
                        // Several atlas pixels, or two neighbouring glyphs, can land on the same
                        // pixel; the strongest coverage wins instead of the last one written.
                        destino = std::max(destino, atlas.GetPixel(x, y).a);
                    }
                }
            }
        }
        // The pen moves on even when the character had no glyph picture, which keeps the gap it
        // was given in the width pass.
        pluma += font.Advance(c, pixeles);
    }
    return r;
}

// Text laid on a plane of the car: `centro` is the middle of the line in the plane's
// coordinates (metres along the text, metres up), `alto_em` the size of a em in metres.
struct Sello {
    // Not owned: the map must outlive the stamp.
    const Rotulo* rotulo;
    Vec2 centro;
    float alto_em;
    Color color;
};

// Linear blend from `a` at t = 0 to `b` at t = 1. The result is opaque whatever the alpha of the
// two.
Color Mezcla(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// Finds which pixel of the text map lies over `punto`. With 48 pixels an em and an em of 0.42 m a
// pixel is 0.00875 m, so a point 0.0875 m along from the centre reads 10 pixels right of the map's
// middle. The y difference is reversed because map rows run downwards.
Color Estampar(Color fondo, const Sello& s, Vec2 punto) {
    const Rotulo& r = *s.rotulo;
    const float metros_por_pixel = s.alto_em / r.pixeles_por_em;
    const float x = (punto.x - s.centro.x) / metros_por_pixel + 0.5f * static_cast<float>(r.ancho);
    const float y = (s.centro.y - punto.y) / metros_por_pixel + 0.5f * static_cast<float>(r.alto);
    const float cobertura = r.En(x, y);
    return cobertura > 0.0f ? Mezcla(fondo, s.color, cobertura) : fondo;
}

// The roundel of the race number: a white disc with a black rim.
Color Disco(Color fondo, Vec2 centro, float radio, Vec2 punto) {
    const float d = glm::length(punto - centro);
    if (d > radio) {
        return fondo;
    }
    return d > radio - 0.02f ? kNegro : kBlanco;
}

// Stays in 0 to 1 for negative values too (-0.25 gives 0.75), so stripes keep their rhythm behind
// the car's middle, where z is negative.
float Fraccion(float v) {
    return v - std::floor(v);
}

// Gives the colour of any point of the roof band or of a side. It keeps references to the design
// and the profile, so both must outlive it.
class Pintor {
  public:
    Pintor(const DisenoCoche& d, const PerfilCarroceria& p, const std::string& piloto)
        : d_(d),
          p_(p),
          numero_(Rasterizar(std::to_string(d.dorsal), 48.0f)),
          nombre_(Rasterizar(Mayusculas(piloto), 32.0f)) {
        // The pillar between the side windows, measured forward from the roof's rear edge. On a
        // roof running from -0.8 to 0.4 it stands at -0.2 on a Cupe and at -0.32 on the others.
        pilar_b_ = p.TechoDetras() + (d.silueta == Silueta::Cupe ? 0.5f : 0.4f) * LargoTecho();
        puerta_z_ = p.PieParabrisas() - 0.5f;
        puerta_y_ = 0.5f * (0.3f + p.Cintura(puerta_z_)) + 0.02f;
        // The name goes on the window behind the pillar, or on the one ahead of it where the body
        // has no glass that far back.
        nombre_z_ = p.HayVentanilla(pilar_b_ - 0.3f) ? pilar_b_ - 0.28f : pilar_b_ + 0.28f;
        nombre_y_ = p.Cintura(nombre_z_) + 0.075f;
        const float ancho_nombre = static_cast<float>(nombre_.ancho) / nombre_.pixeles_por_em;
        // Keeps the name within 0.42 m: one 8 ems long gets an em of 0.0525 m, while one under
        // about 4.9 ems stays at the full 0.085 m. The lower bound on the width keeps the quotient
        // small for an empty name.
        alto_nombre_ = std::min(0.085f, 0.42f / std::max(ancho_nombre, 0.1f));
    }

    Color Techo(float z, float x) const {
        const float ax = std::abs(x);
        const float borde = p_.MedioAncho(z) - p_.Entrada(z);
        Color c = d_.color_base;
        const bool en_techo = z > p_.TechoDetras() && z < p_.TechoDelante();
        if (en_techo && d_.dibujo != Dibujo::FranjasCentrales) {
            c = d_.color_tercero;
        }
        switch (d_.dibujo) {
            case Dibujo::FranjasCentrales:
                if (ax > 0.07f && ax < 0.23f) {
                    c = d_.color_segundo;
                } else if (ax >= 0.23f && ax < 0.26f) {
                    c = d_.color_tercero;
                }
                break;
            case Dibujo::Diagonal: {
                // The cut lies further forward the further it is from the centre line, 0.3 m for
                // each metre, which draws a chevron pointing at the tail with a 4 cm edge in the
                // third colour.
                const float corte = p_.PieParabrisas() - 0.35f + 0.3f * ax;
                if (z > corte + 0.04f) {
                    c = d_.color_segundo;
                } else if (z > corte) {
                    c = d_.color_tercero;
                }
                break;
            }
            case Dibujo::BandaLateral:
            case Dibujo::Rayos:
                break;
        }
        // The load bed, leaving a painted rim 14 cm wide along each side.
        if (d_.silueta == Silueta::Pickup && z < p_.PieLuneta() - 0.04f &&
            ax < p_.MedioAncho(z) - 0.14f) {
            c = kCaja;
        }
        // Windscreen and rear window fill the slopes between the roof and their feet, less a 3 cm
        // painted frame at each end.
        const bool parabrisas = z > p_.TechoDelante() + 0.03f && z < p_.PieParabrisas() - 0.03f;
        const bool luneta = z > p_.PieLuneta() + 0.03f && z < p_.TechoDetras() - 0.03f;
        // A pale reflection, strongest on the centre line and fading towards the pillars. The test
        // also keeps `borde` above 0.05 here, so the division is sound.
        if ((parabrisas || luneta) && ax < borde - 0.05f) {
            c = Mezcla(kVidrio, {0.3f, 0.36f, 0.42f, 1}, 0.25f * (1.0f - ax / borde));
        }
        // The roundel is 0.6 m across, so a shorter roof goes without one.
        if (en_techo && LargoTecho() > 0.6f) {
            const Vec2 punto{x, z};
            const Vec2 centro{0.0f, 0.5f * (p_.TechoDetras() + p_.TechoDelante())};
            c = Disco(c, centro, 0.3f, punto);
            // Read from behind: along x, up towards the nose.
            c = Estampar(c, {&numero_, centro, 0.42f, kNegro}, punto);
        }
        return c;
    }

    Color Lado(float z, float y, bool derecho) const {
        Color c = d_.color_base;
        const float cintura = p_.Cintura(z);
        switch (d_.dibujo) {
            case Dibujo::BandaLateral: {
                const float medio = 0.5f * (0.3f + cintura) + 0.03f;
                const float fuera = std::abs(y - medio);
                c = fuera < 0.09f ? d_.color_segundo : fuera < 0.11f ? d_.color_tercero : c;
                break;
            }
            case Dibujo::Rayos:
                if (y > 0.42f && y < cintura - 0.04f && z < p_.PieParabrisas() &&
                    z > -p_.Mitad() + 0.4f) {
                    // Slanted stripes repeating every 0.55 m along the car and leaning back 0.9 m
                    // for each metre of height. The first 26% of each repeat, about 14 cm, takes
                    // the second colour and the next 5% the third.
                    const float f = Fraccion((z + 0.9f * y) / 0.55f);
                    c = f < 0.26f ? d_.color_segundo : f < 0.31f ? d_.color_tercero : c;
                }
                break;
            case Dibujo::Diagonal: {
                const float corte = p_.PieParabrisas() - 0.6f - 0.9f * (y - 0.3f);
                c = z > corte + 0.04f ? d_.color_segundo : z > corte ? d_.color_tercero : c;
                break;
            }
            case Dibujo::FranjasCentrales:
                if (std::abs(y - (cintura - 0.07f)) < 0.015f) {
                    c = d_.color_segundo;
                }
                break;
        }
        // From here on the layers cover the pattern, so the order matters: sill, door shuts,
        // glass, and lettering on top.
        if (y < 0.38f) {
            c = kPlastico;
        }
        if (EsJunta(z, y, cintura)) {
            c = kJunta;
        }
        if (EsVentanilla(z, y, cintura)) {
            c = Mezcla(kVidrio, {0.32f, 0.38f, 0.45f, 1},
                       0.3f * std::clamp((y - cintura) / 0.4f, 0.0f, 1.0f));
        }
        // Along the text: towards the tail on the left side, towards the nose on the right.
        const float a = derecho ? z : -z;
        // `a` is z with its sign changed on the left, so the centres must change sign as well. A
        // door at z = 0.4 is at a = -0.4 on the left, and both roundels end up at the same place
        // along the car.
        const float signo = derecho ? 1.0f : -1.0f;
        const Vec2 punto{a, y};
        const Vec2 puerta{signo * puerta_z_, puerta_y_};
        c = Disco(c, puerta, 0.19f, punto);
        c = Estampar(c, {&numero_, puerta, 0.27f, kNegro}, punto);
        c = Estampar(c, {&nombre_, {signo * nombre_z_, nombre_y_}, alto_nombre_, kBlanco}, punto);
        return c;
    }

  private:
    // Only ASCII letters are raised. Bytes from 0x80 up belong to multi-byte UTF-8 characters and
    // must pass unchanged for DecodeUtf8 to read them.
    static std::string Mayusculas(const std::string& texto) {
        std::string s = texto;
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) {
            return ch < 0x80 ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch);
        });
        return s;
    }

    float LargoTecho() const { return p_.TechoDelante() - p_.TechoDetras(); }

    bool EsVentanilla(float z, float y, float cintura) const {
        if (!p_.HayVentanilla(z) || y < cintura + 0.035f || y > p_.Techo(z) - 0.06f) {
            return false;
        }
        // Leaves a painted pillar 10 cm wide between the front and rear side windows.
        if (std::abs(z - pilar_b_) < 0.05f) {
            return false;
        }
        // These bodies keep a solid rear pillar, reaching 28 cm ahead of the foot of the rear
        // window.
        const bool cola_larga = d_.silueta == Silueta::Compacto || d_.silueta == Silueta::Familiar;
        if (cola_larga && z < p_.PieLuneta() + 0.28f) {
            return false;
        }
        return d_.silueta != Silueta::Pickup || z > p_.TechoDetras() + 0.05f;
    }

    // The dark shut lines round the doors.
    bool EsJunta(float z, float y, float cintura) const {
        if (y < 0.38f || y > cintura) {
            return false;
        }
        const float delante = p_.PieParabrisas() - 0.05f;
        const bool cuatro_puertas =
            d_.silueta == Silueta::Berlina || d_.silueta == Silueta::Familiar;
        // With four doors the last line closes the rear door; with two it runs 2 cm behind the
        // pillar's line. Each line is 1.2 cm wide.
        const float detras = cuatro_puertas ? p_.TechoDetras() + 0.1f : pilar_b_ - 0.02f;
        for (const float junta : {delante, pilar_b_, detras}) {
            if (std::abs(z - junta) < 0.006f) {
                return true;
            }
        }
        return false;
    }

    const DisenoCoche& d_;
    const PerfilCarroceria& p_;
    Rotulo numero_;
    Rotulo nombre_;
    float pilar_b_ = 0.0f;
    float puerta_z_ = 0.0f;
    float puerta_y_ = 0.0f;
    float nombre_z_ = 0.0f;
    float nombre_y_ = 0.0f;
    float alto_nombre_ = 0.08f;
};

}  // namespace

std::shared_ptr<const engine::Texture> PintarLibrea(const DisenoCoche& diseno,
                                                    const PerfilCarroceria& perfil,
                                                    const std::string& piloto) {
    using P = PerfilCarroceria;
    auto textura =
        std::make_shared<engine::Texture>("librea " + std::to_string(diseno.dorsal),
                                          P::kAnchoTextura, P::kAltoTextura, diseno.color_base);
    textura->SetRepeat(false);
    const Pintor pintor(diseno, perfil, piloto);
    for (int columna = 0; columna < P::kAnchoTextura; ++columna) {
        // Samples at pixel centres; the half is added to the rows below for the same reason.
        const float u = static_cast<float>(columna) + 0.5f;
        for (int fila = 0; fila < P::kFilasTecho; ++fila) {
            const float x = perfil.XDeFilaTecho(static_cast<float>(fila) + 0.5f);
            textura->SetPixel(columna, fila, pintor.Techo(perfil.ZDeColumna(u, false), x));
        }
        for (int lado = 0; lado < 2; ++lado) {
            const bool derecho = lado == 1;
            const float z = perfil.ZDeColumna(u, derecho);
            for (int fila = 0; fila < P::kFilasLado; ++fila) {
                const float y = perfil.YDeFilaLado(static_cast<float>(fila) + 0.5f);
                // The bands are stacked: the roof's rows first, then the left side's, then the
                // right side's. This layout has to agree with the texture coordinates of the
                // profile's mesh.
                textura->SetPixel(columna, P::kFilasTecho + lado * P::kFilasLado + fila,
                                  pintor.Lado(z, y, derecho));
            }
        }
    }
    return textura;
}

}  // namespace content
