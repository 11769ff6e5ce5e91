/*
 * Places the replay camera and sets its zoom from the car's pose. LateTick calls Colocar, which
 * hands over to the method of the current view; SiguienteVista calls it directly so that a change
 * shows at once. The trackside view first finds how far along the road the car is, then picks a
 * camera from that distance. The nearest centre-line sample is remembered between calls to keep
 * that search short.
 */
#include "game/replay/CamaraRepeticion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace rally {
namespace {

// Samples of the centre line searched either side of the last nearest one: a car moves a few
// metres a frame even at four times the speed, and a skip searches the whole line.
constexpr std::size_t kVentana = 40;
constexpr float kAlturaMirada = 1.0f;
constexpr float kAlturaOrbitaMinima = 5.0f;
constexpr float kAlturaOrbitaMaxima = 80.0f;

}  // namespace

void CamaraRepeticion::SiguienteVista() {
    // Wraps from the last view to the first: Orbita is 2, and (2 + 1) % 3 gives Pista. kVistas
    // must match the number of enum values.
    vista_ = static_cast<Vista>((static_cast<int>(vista_) + 1) % kVistas);
    Colocar();
}

void CamaraRepeticion::Orbitar(engine::Vec2 arrastre) {
    // Only the angles change here; the camera moves at the next Colocar. At 0.3 degrees a pixel, a
    // 100-pixel drag turns it 30 degrees.
    orbita_rumbo_ += arrastre.x * grados_por_pixel;
    orbita_altura_ = std::clamp(orbita_altura_ + arrastre.y * grados_por_pixel, kAlturaOrbitaMinima,
                                kAlturaOrbitaMaxima);
}

void CamaraRepeticion::LateTick() {
    Colocar();
}

void CamaraRepeticion::Colocar() {
    if (objetivo == nullptr) {
        return;
    }
    switch (vista_) {
        case Vista::Pista:
            Pista();
            break;
        case Vista::Persecucion:
            Persecucion();
            break;
        case Vista::Orbita:
            Orbita();
            break;
    }
}

// Distance along the road of the centre-line sample nearest in plan, ignoring height and without
// interpolating between samples. Without samples it returns 0.
float CamaraRepeticion::DistanciaEnCarretera(const engine::Vec3& posicion) {
    const std::size_t n = std::min(linea_central.size(), distancias.size());
    if (n == 0) {
        return 0.0f;
    }
    auto cerca = [&](std::size_t i) {
        const engine::Vec3 d = linea_central[i] - posicion;
        return d.x * d.x + d.z * d.z;
    };
    // Far from the last nearest sample (a skip, the first frame), the whole line is searched.
    const bool lejos = cerca(std::min(muestra_cercana_, n - 1)) > 2500.0f;
    // The 2500 above is a squared distance, so 50 m. Within it, a last sample of 100 means
    // searching 60 to 140; the test against kVentana keeps the unsigned subtraction from wrapping.
    const std::size_t desde =
        lejos || muestra_cercana_ < kVentana ? 0 : muestra_cercana_ - kVentana;
    const std::size_t hasta = lejos ? n : std::min(n, muestra_cercana_ + kVentana + 1);
    std::size_t mejor = std::min(muestra_cercana_, n - 1);
    for (std::size_t i = desde; i < hasta; ++i) {
        if (cerca(i) < cerca(mejor)) {
            mejor = i;
        }
    }
    muestra_cercana_ = mejor;
    return distancias[mejor];
}

// Needs the cameras sorted by distance and at least one of them. With cameras at 50, 120 and 200
// m, a car at 130 m gets index 2; at 220 m it gets 0 on a circuit and 2 on a stage.
int CamaraRepeticion::CamaraDelante(float distancia) const {
    const auto delante =
        std::find_if(camaras_pista.begin(), camaras_pista.end(),
                     [distancia](const CamaraPista& c) { return c.distancia >= distancia; });
    if (delante != camaras_pista.end()) {
        return static_cast<int>(delante - camaras_pista.begin());
    }
    // Past the last camera: on a circuit the first one lies ahead again, on a stage the last
    // one watches the car drive away to the finish.
    return circuito_cerrado ? 0 : static_cast<int>(camaras_pista.size()) - 1;
}

void CamaraRepeticion::Pista() {
    if (camaras_pista.empty()) {
        Persecucion();
        return;
    }
    activa_ = CamaraDelante(DistanciaEnCarretera(objetivo->Position()));
    const engine::Vec3 desde = camaras_pista[static_cast<std::size_t>(activa_)].posicion;
    Object().SetPosition(desde);
    Object().LookAt(objetivo->Position() + engine::Vec3(0.0f, kAlturaMirada, 0.0f));
    // The angle that spans encuadre_pista metres at this range: 12 m seen from 60 m is
    // 2·atan(0.1), about 11.4 degrees. From 100 m it would be 6.9, which Campo raises to 8. The 1
    // m floor avoids dividing by zero.
    const float lejos = std::max(glm::length(objetivo->Position() - desde), 1.0f);
    Campo(2.0f * std::atan(0.5f * encuadre_pista / lejos) * engine::math::kRadToDeg);
}

void CamaraRepeticion::Campo(float grados) {
    if (auto* camara = GetComponent<engine::Camera>()) {
        camara->SetFieldOfView(std::clamp(grados, campo_minimo, campo_maximo));
    }
}

void CamaraRepeticion::Persecucion() {
    Campo(campo_maximo);
    engine::Vec3 adelante = objetivo->Forward();
    // Flattened so that pitch does not raise or lower the camera. A car pointing straight up or
    // down has no heading left, and the world's forward is used instead.
    adelante.y = 0.0f;
    adelante = glm::length(adelante) > 1e-3f ? glm::normalize(adelante) : engine::math::Forward();
    Object().SetPosition(objetivo->Position() - adelante * distancia_persecucion +
                         engine::Vec3(0.0f, altura_persecucion, 0.0f));
    Object().LookAt(objetivo->Position() + engine::Vec3(0.0f, kAlturaMirada, 0.0f));
}

void CamaraRepeticion::Orbita() {
    Campo(campo_maximo);
    const float rumbo = orbita_rumbo_ * engine::math::kDegToRad;
    const float altura = orbita_altura_ * engine::math::kDegToRad;
    // Unit direction from the car in world axes, so the orbit does not turn with the car. The
    // initial 30 and 20 degrees at 9 m give an offset of about (4.2, 3.1, 7.3).
    const engine::Vec3 desde{std::sin(rumbo) * std::cos(altura), std::sin(altura),
                             std::cos(rumbo) * std::cos(altura)};
    Object().SetPosition(objetivo->Position() + desde * radio_orbita);
    Object().LookAt(objetivo->Position() + engine::Vec3(0.0f, kAlturaMirada, 0.0f));
}

}  // namespace rally
