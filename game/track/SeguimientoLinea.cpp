/*
 * Moves an index along a line of points to the one nearest a position, ignoring height; each
 * result is where the next search starts.
 */
#include "game/track/SeguimientoLinea.h"

#include <cmath>

namespace rally {
namespace {

float Horizontal(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

int SeguimientoLinea::Seguir(const std::vector<engine::Vec3>& linea, const engine::Vec3& posicion,
                             int ventana, bool cerrada) {
    const int n = static_cast<int>(linea.size());
    if (n == 0) {
        return indice_;
    }
    // An index outside the line, as after a switch to a shorter one, also searches everything.
    const bool todo = indice_ < 0 || indice_ >= n;
    const int desde = todo ? 0 : indice_ - ventana;
    const int hasta = todo ? n - 1 : indice_ + ventana;
    int mejor = todo ? 0 : indice_;
    float menor = Horizontal(posicion, linea[static_cast<size_t>(mejor)]);
    for (int k = desde; k <= hasta; ++k) {
        int i = k;
        if (i < 0 || i >= n) {
            if (!cerrada) {
                continue;
            }
            // The remainder keeps the sign of k, so n is added: with n = 10, -2 becomes 8.
            i = (i % n + n) % n;
        }
        const float d = Horizontal(posicion, linea[static_cast<size_t>(i)]);
        if (d < menor) {
            menor = d;
            mejor = i;
        }
    }
    indice_ = mejor;
    distancia_ = menor;
    return indice_;
}

}  // namespace rally
