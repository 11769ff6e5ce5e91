/*
 * Turns a handful of measurements from a car design into a roofline and then into a closed,
 * textured body mesh. The constructor lays height knots along the car, and the waist, the lean of
 * the windows and the side window test are all worked out from the eased curve through them, so
 * moving a knot moves them too. Loft samples these curves ring by ring, joins neighbouring rings
 * and closes both ends. The texture mappings and their inverses share the same margins and band
 * sizes, so each pair has to change together or the picture slides on the body.
 */
#include "content/cars/PerfilCarroceria.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {
namespace {

using engine::MeshVertex;
using engine::Vec2;
using engine::Vec3;

constexpr float kSuelo = 0.3f;  // the sills and bumpers' bottom edge above the ground
constexpr float kRadioArco = 0.44f;
constexpr float kCentroArco = 0.33f;  // the wheel's centre at rest
// The bands of the picture cover these ranges of the car.
constexpr float kMargenLargo = 0.05f;
constexpr float kMargenAncho = 0.14f;
// This is a height above the ground, below the sills at 0.3, while kBandaArriba is added to the
// height of the roof's middle.
constexpr float kBandaAbajo = 0.2f;
constexpr float kBandaArriba = 0.08f;

// The slope is zero at both ends, so curve pieces that meet at a knot join without a kink. For
// example, 0.25 gives 0.156 and 0.5 gives 0.5.
float Suave(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// One corner of a cross-section, and which band of the picture it takes.
struct Punto {
    float x;
    float y;
    // Corners run from false to true just once in a section, which is how Loft finds the waist
    // corner.
    bool techo;
};

// The right half of the section at `z`, from the middle of the underside round to the middle of
// the roof.
std::vector<Punto> Seccion(const PerfilCarroceria& p, float z, bool detalle) {
    const float w = p.MedioAncho(z);
    const float bajo = p.Bajos(z);
    const float cintura = p.Cintura(z);
    const float techo = p.Techo(z);
    const float borde = w - p.Entrada(z);
    // Cintura stays at least 0.05 under the roof, so this is at least 0.02 and the shoulder corner
    // remains above the waist: with a gap of 0.05 it sits 0.03 over it.
    const float redondeo = std::min(0.05f, 0.4f * (techo - cintura));
    // The number of corners and their `techo` flags depend on `detalle` alone, never on `z`, so
    // the rings of one mesh can be joined corner by corner.
    if (!detalle) {
        return {{0.0f, bajo, false},
                {w, bajo + 0.07f, false},
                {w, cintura, false},
                {borde, techo - redondeo, true},
                {0.0f, techo, true}};
    }
    return {{0.0f, bajo, false},
            {w - 0.07f, bajo, false},
            {w, bajo + 0.07f, false},
            {w + 0.012f, 0.5f * (bajo + cintura), false},
            {w - 0.01f, cintura, false},
            {borde, techo - redondeo, true},
            {0.55f * borde, techo - 0.01f, true},
            {0.0f, techo, true}};
}

// Gathers the vertices and triangles of one mesh. Triangles refer to vertices by the index that
// Vertice returned.
class Constructor {
  public:
    std::uint32_t Vertice(const Vec3& posicion, const Vec2& uv) {
        MeshVertex v;
        v.position = posicion;
        v.uv = uv;
        vertices_.push_back(v);
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }
    // A triangle facing away from `dentro`.
    void Triangulo(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& dentro) {
        const Vec3& pa = vertices_[a].position;
        const Vec3& pb = vertices_[b].position;
        const Vec3& pc = vertices_[c].position;
        const Vec3 normal = glm::cross(pb - pa, pc - pa);
        // Drops triangles with practically no area, such as those between two vertices placed at
        // the same point, which have no usable normal.
        if (glm::dot(normal, normal) < 1e-12f) {
            return;
        }
        // Swapping two corners reverses the winding, so callers may pass them in either order. The
        // mirrored left half relies on this, since the same corner order there would face inwards.
        if (glm::dot(normal, (pa + pb + pc) / 3.0f - dentro) < 0.0f) {
            std::swap(b, c);
        }
        indices_.insert(indices_.end(), {a, b, c});
    }
    // Moves both lists out, so a Constructor yields one mesh. Normals are worked out here because
    // Vertice sets only position and texture coordinates.
    engine::Mesh Terminar() {
        engine::Mesh mesh(std::move(vertices_), std::move(indices_));
        mesh.RecalculateNormals();
        return mesh;
    }

  private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace

// TrazarTecho reads `largo_` through Mitad, so the lengths must be set before it runs. `ancho_`
// serves as half the width throughout.
PerfilCarroceria::PerfilCarroceria(const DisenoCoche& diseno, float arcos_z)
    : largo_(diseno.largo), ancho_(diseno.ancho), cintura_(diseno.alto_cintura), arcos_z_(arcos_z) {
    TrazarTecho(diseno);
}

void PerfilCarroceria::TrazarTecho(const DisenoCoche& d) {
    const float mitad = Mitad();
    const float alto = d.alto_techo;
    const float cintura = d.alto_cintura;
    const float largo_techo = d.cabina * largo_;
    const float subida = alto - cintura;
    switch (d.silueta) {
        case Silueta::Compacto:
        case Silueta::Familiar:
            // The roof runs to the tail.
            techo_detras_ = -mitad + (d.silueta == Silueta::Compacto ? 0.3f : 0.2f);
            techo_delante_ = techo_detras_ + largo_techo;
            pie_luneta_ = -mitad + 0.05f;
            break;
        case Silueta::Berlina:
        case Silueta::Cupe:
        case Silueta::Pickup:
            techo_delante_ = d.adelanto_cabina + 0.5f * largo_techo;
            techo_detras_ = d.adelanto_cabina - 0.5f * largo_techo;
            // The foot of the rear screen sets its slope. With a rise of 0.5 m a saloon's lies
            // 0.65 m behind the roof and a coupe's 1.1 m, held at least 0.3 m from the tail, while
            // a pickup's cab back is nearly upright.
            pie_luneta_ = d.silueta == Silueta::Pickup ? techo_detras_ - 0.08f
                          : d.silueta == Silueta::Berlina
                              ? techo_detras_ - 1.3f * subida
                              : std::max(techo_detras_ - 2.2f * subida, -mitad + 0.3f);
            break;
    }
    // The limit keeps the foot of the windscreen behind the bonnet knot at `mitad - 0.16`, however
    // far forward the cabin sits.
    pie_parabrisas_ = std::min(techo_delante_ + 1.6f * subida, mitad - 0.5f);
    techo_.clear();
    techo_.emplace_back(-mitad, cintura - 0.1f);
    switch (d.silueta) {
        case Silueta::Compacto:
        case Silueta::Familiar:
            techo_.emplace_back(pie_luneta_, cintura + 0.02f);
            break;
        case Silueta::Berlina:
        case Silueta::Cupe:
            techo_.emplace_back(-mitad + 0.12f, cintura + 0.03f);
            techo_.emplace_back(pie_luneta_, cintura + 0.06f);
            break;
        case Silueta::Pickup:
            // The load bed's rails, then the back of the cab.
            techo_.emplace_back(-mitad + 0.06f, cintura + 0.06f);
            // Two knots at the same height keep the rails level up to the cab.
            techo_.emplace_back(pie_luneta_, cintura + 0.06f);
            break;
    }
    techo_.emplace_back(techo_detras_, alto);
    // UvLado and YDeFilaLado evaluate the curve at this same midpoint to find the top of the side
    // bands.
    techo_.emplace_back(0.5f * (techo_detras_ + techo_delante_), alto + 0.015f);
    techo_.emplace_back(techo_delante_, alto);
    techo_.emplace_back(pie_parabrisas_, cintura + 0.03f);
    techo_.emplace_back(mitad - 0.16f, d.alto_capo);
    techo_.emplace_back(mitad, d.alto_capo - 0.14f);
    // Evaluar needs ascending `z`, and some proportions put knots out of order: on a 4 m saloon
    // with the roof ending at -1.2 and a rise of 0.6, the screen's foot falls at -1.98, behind the
    // knot at -1.88.
    std::sort(techo_.begin(), techo_.end());
}

// Needs a curve with at least one knot, sorted by `z`. Beyond either end the end height holds, and
// between two knots the result never leaves their range.
float PerfilCarroceria::Evaluar(const Curva& curva, float z) {
    if (z <= curva.front().first) {
        return curva.front().second;
    }
    for (size_t i = 1; i < curva.size(); ++i) {
        if (z <= curva[i].first) {
            const auto& [z0, y0] = curva[i - 1];
            const auto& [z1, y1] = curva[i];
            const float t = z1 > z0 ? (z - z0) / (z1 - z0) : 1.0f;
            return y0 + (y1 - y0) * Suave(t);
        }
    }
    return curva.back().second;
}

float PerfilCarroceria::Techo(float z) const {
    return Evaluar(techo_, z);
}

float PerfilCarroceria::Cintura(float z) const {
    // The waist rises a little towards the tail, as on most cars.
    const float cintura = cintura_ + 0.03f * (-z / Mitad());
    // Keeps a strip of at least 0.05 above the waist where the roofline drops. At the very tail
    // the curve is 0.1 under the design's waist, so the result there is 0.15 under it.
    return std::min(cintura, Techo(z) - 0.05f);
}

float PerfilCarroceria::MedioAncho(float z) const {
    const float al_extremo = Mitad() - std::abs(z);
    // Full width is reached 0.45 m from either end, narrowing to 86% at the tips. The clamp also
    // keeps the root valid for a `z` beyond the car.
    return ancho_ * (0.86f + 0.14f * std::sqrt(std::clamp(al_extremo / 0.45f, 0.0f, 1.0f)));
}

float PerfilCarroceria::Entrada(float z) const {
    const float vidrio = Techo(z) - Cintura(z);
    // Leans in more where there is more glass: 0.06 for a height of 0.05, 0.135 for 0.2, and 0.21
    // from 0.35 up.
    return 0.06f + 0.15f * std::clamp((vidrio - 0.05f) / 0.3f, 0.0f, 1.0f);
}

float PerfilCarroceria::Bajos(float z) const {
    float bajo = kSuelo;
    for (const float rueda : {-arcos_z_, arcos_z_}) {
        const float dz = z - rueda;
        // Inside the arch the edge follows a circle round the wheel's centre, reaching 0.33 + 0.44
        // = 0.77 right above it. The test also keeps the root's argument positive.
        if (std::abs(dz) < kRadioArco) {
            bajo = std::max(bajo, kCentroArco + std::sqrt(kRadioArco * kRadioArco - dz * dz));
        }
    }
    return bajo;
}

bool PerfilCarroceria::HayVentanilla(float z) const {
    return z > pie_luneta_ && z < pie_parabrisas_ && Techo(z) - Cintura(z) > 0.18f;
}

Vec2 PerfilCarroceria::UvTecho(float z, float x) const {
    const float u = (z + Mitad() + kMargenLargo) / (largo_ + 2.0f * kMargenLargo);
    const float ancho = ancho_ + kMargenAncho;
    // The centre line, x = 0, falls on row 56 of 112.
    const float fila = (x + ancho) / (2.0f * ancho) * static_cast<float>(kFilasTecho);
    return {u, fila / static_cast<float>(kAltoTextura)};
}

Vec2 PerfilCarroceria::UvLado(float z, float y, bool derecho) const {
    float u = (z + Mitad() + kMargenLargo) / (largo_ + 2.0f * kMargenLargo);
    if (derecho) {
        // Seen from the right the nose is on the left: the picture reads the same way.
        u = 1.0f - u;
    }
    const float arriba = Evaluar(techo_, 0.5f * (techo_detras_ + techo_delante_)) + kBandaArriba;
    // The left side's band starts at row 112, straight after the top, and the right side's at row
    // 240.
    const float fila = static_cast<float>(kFilasTecho + (derecho ? kFilasLado : 0)) +
                       (arriba - y) / (arriba - kBandaAbajo) * static_cast<float>(kFilasLado);
    return {u, fila / static_cast<float>(kAltoTextura)};
}

Vec2 PerfilCarroceria::UvMuestra() {
    // The three bands end at row 368 of 384, so row 376 is the middle of the strip left over, well
    // away from their edges.
    const float fila = static_cast<float>(kFilasTecho + 2 * kFilasLado) + 8.0f;
    return {0.5f, fila / static_cast<float>(kAltoTextura)};
}

// `columna` counts across the whole picture, whereas the two row inverses below take a row counted
// from the start of their own band.
float PerfilCarroceria::ZDeColumna(float columna, bool derecho) const {
    float u = columna / static_cast<float>(kAnchoTextura);
    if (derecho) {
        u = 1.0f - u;
    }
    return u * (largo_ + 2.0f * kMargenLargo) - Mitad() - kMargenLargo;
}

float PerfilCarroceria::XDeFilaTecho(float fila) const {
    const float ancho = ancho_ + kMargenAncho;
    return fila / static_cast<float>(kFilasTecho) * 2.0f * ancho - ancho;
}

float PerfilCarroceria::YDeFilaLado(float fila) const {
    const float arriba = Evaluar(techo_, 0.5f * (techo_detras_ + techo_delante_)) + kBandaArriba;
    return arriba - fila / static_cast<float>(kFilasLado) * (arriba - kBandaAbajo);
}

engine::Mesh PerfilCarroceria::Loft(int anillos, bool detalle) const {
    // A single ring would divide by zero in the spacing below, and two would leave nothing between
    // tail and nose.
    anillos = std::max(anillos, 3);
    Constructor c;
    // Per ring: the right half's corners, then the left half's.
    std::vector<std::vector<std::uint32_t>> lados(2 * static_cast<size_t>(anillos));
    std::vector<Vec3> centros(static_cast<size_t>(anillos));
    for (int i = 0; i < anillos; ++i) {
        // The first and last rings land on the tail and the nose: five rings on a 4 m car stand at
        // -2, -1, 0, 1 and 2. An arch is 0.88 m long, so rings further apart than that can step
        // over it.
        const float z = -Mitad() + largo_ * static_cast<float>(i) / static_cast<float>(anillos - 1);
        const std::vector<Punto> seccion = Seccion(*this, z, detalle);
        centros[static_cast<size_t>(i)] = {0.0f, 0.5f * (Bajos(z) + Techo(z)), z};
        for (int lado = 0; lado < 2; ++lado) {
            const bool derecho = lado == 0;
            const float signo = derecho ? 1.0f : -1.0f;
            auto& anillo = lados[static_cast<size_t>(2 * i + lado)];
            for (size_t k = 0; k < seccion.size(); ++k) {
                const Punto& p = seccion[k];
                const Vec3 posicion{signo * p.x, p.y, z};
                // The top edge of the greenhouse belongs to both bands.
                const bool borde = k + 1 < seccion.size() && !p.techo && seccion[k + 1].techo;
                if (p.techo || borde) {
                    anillo.push_back(c.Vertice(posicion, UvTecho(z, posicion.x)));
                }
                if (!p.techo) {
                    anillo.push_back(c.Vertice(posicion, UvLado(z, p.y, derecho)));
                }
            }
        }
    }
    for (int i = 0; i + 1 < anillos; ++i) {
        // A point inside the body between the two rings, from which Triangulo tells outwards from
        // inwards.
        const Vec3 dentro =
            0.5f * (centros[static_cast<size_t>(i)] + centros[static_cast<size_t>(i + 1)]);
        for (int lado = 0; lado < 2; ++lado) {
            const auto& a = lados[static_cast<size_t>(2 * i + lado)];
            const auto& b = lados[static_cast<size_t>(2 * (i + 1) + lado)];
            for (size_t k = 0; k + 1 < a.size(); ++k) {
                c.Triangulo(a[k], a[k + 1], b[k + 1], dentro);
                c.Triangulo(a[k], b[k + 1], b[k], dentro);
            }
        }
    }
    // The nose and the tail close with a fan in the base colour.
    for (const int i : {0, anillos - 1}) {
        const Vec3 centro = centros[static_cast<size_t>(i)];
        // The cap is flat and its centre lies in it, so the reference point moves 1 m into the
        // body to give the triangles a side to face away from.
        const Vec3 dentro = centro - Vec3(0.0f, 0.0f, i == 0 ? -1.0f : 1.0f);
        const std::uint32_t medio = c.Vertice(centro, UvMuestra());
        for (int lado = 0; lado < 2; ++lado) {
            std::vector<std::uint32_t> borde;
            const std::vector<Punto> seccion = Seccion(*this, centro.z, detalle);
            const float signo = lado == 0 ? 1.0f : -1.0f;
            for (const Punto& p : seccion) {
                // The caps need vertices of their own, because the ring's vertices at the same
                // places carry coordinates of the picture's bands.
                borde.push_back(c.Vertice({signo * p.x, p.y, centro.z}, UvMuestra()));
            }
            for (size_t k = 0; k + 1 < borde.size(); ++k) {
                c.Triangulo(medio, borde[k], borde[k + 1], dentro);
            }
        }
    }
    return c.Terminar();
}

}  // namespace content
