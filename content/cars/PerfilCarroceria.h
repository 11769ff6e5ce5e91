#pragma once

#include <utility>
#include <vector>

#include "content/cars/DisenoCoche.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace content {

// The profile curves of one car's body, and the body lofted along them: cross-sections from the
// tail to the nose, each a rounded side under a greenhouse that leans in, over the sills and
// round the wheel arches. The livery picture is laid on the body by the same curves: a band for
// the top (roof, screens, bonnet, boot) and one for each side, in metres of the car's frame.
class PerfilCarroceria {
  public:
    // `arcos_z`: where along the car the wheels stand (their arches are cut out of the sides).
    PerfilCarroceria(const DisenoCoche& diseno, float arcos_z);

    float Largo() const { return largo_; }
    float Mitad() const { return 0.5f * largo_; }
    // Along the centre line: the top of the body at `z`.
    float Techo(float z) const;
    // The waist: the top of the sides under the windows, and of the bonnet's edges.
    float Cintura(float z) const;
    float MedioAncho(float z) const;
    // How far the greenhouse's top edge lies inside the sides.
    float Entrada(float z) const;
    // The body's bottom edge: the sills, raised round the wheel arches.
    float Bajos(float z) const;

    // Where the screens and the roof begin and end along the car.
    float PieParabrisas() const { return pie_parabrisas_; }
    float TechoDelante() const { return techo_delante_; }
    float TechoDetras() const { return techo_detras_; }
    // Where the rear screen (or tailgate, or cab's back window) meets the body.
    float PieLuneta() const { return pie_luneta_; }
    // A side window lies above the waist here.
    bool HayVentanilla(float z) const;

    // The picture's size and its three bands.
    static constexpr int kAnchoTextura = 512;
    static constexpr int kAltoTextura = 384;
    static constexpr int kFilasTecho = 112;
    static constexpr int kFilasLado = 128;
    // Texture coordinates of a point of the top, of a side (`derecho`: the car's right), and of
    // the plain swatch in the base colour.
    engine::Vec2 UvTecho(float z, float x) const;
    engine::Vec2 UvLado(float z, float y, bool derecho) const;
    static engine::Vec2 UvMuestra();
    // The inverse: the point of the car that a texel of a band shows.
    float ZDeColumna(float columna, bool derecho) const;
    float XDeFilaTecho(float fila) const;
    float YDeFilaLado(float fila) const;

    // The lofted body: `anillos` cross-sections; `detalle` rounds the sections (the near model)
    // or keeps them plain (the far one).
    engine::Mesh Loft(int anillos, bool detalle) const;

  private:
    using Curva = std::vector<std::pair<float, float>>;
    static float Evaluar(const Curva& curva, float z);
    void TrazarTecho(const DisenoCoche& d);

    float largo_;
    float ancho_;
    float cintura_;
    float arcos_z_;
    float pie_parabrisas_ = 0.0f;
    float techo_delante_ = 0.0f;
    float techo_detras_ = 0.0f;
    float pie_luneta_ = 0.0f;
    Curva techo_;
};

}  // namespace content
