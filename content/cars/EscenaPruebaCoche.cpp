/*
 * Builds a driving test scene from one closed curve. The curve is sampled into a centre line,
 * which shapes the road mesh and its collider, places and turns the car at the start, and guides
 * the recovery script and the optional autopilot. Construir reads the selected car and the
 * autopilot flag while it runs, so both must be set before the scene is built.
 */
#include "content/cars/EscenaPruebaCoche.h"

#include <cmath>
#include <cstdint>

#include "content/cameras/CamarasCarrera.h"
#include "content/cars/CochesPlayer.h"
#include "content/controls/ControlesCarrera.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/controls/PilotoAutomatico.h"
#include "game/names/Nombres.h"
#include "game/state/VariablesGlobales.h"
#include "game/vehicle/SistemaVoltearCoche.h"

namespace content {
namespace {

using engine::Vec3;

bool g_piloto_automatico = false;

// A closed loop round the origin whose radius swings between 160 and 320 m three times a lap,
// which gives long straights, fast sweepers and a few tight bends.
Vec3 Curva(float t) {
    const float a = 2.0f * engine::math::kPi * t;
    const float radio = 240.0f + 60.0f * std::sin(3.0f * a) + 20.0f * std::cos(5.0f * a);
    return {radio * std::sin(a), 0.0f, radio * std::cos(a)};
}

std::vector<Vec3> MuestrearLinea() {
    // The samples lie under 0.14 m apart, so the points kept by the 2 m test are 2 to 2.14 m
    // apart. The start is not repeated at the end, and the gap that closes the loop may be
    // shorter.
    constexpr int kMuestras = 20000;
    std::vector<Vec3> linea{Curva(0.0f)};
    for (int i = 1; i < kMuestras; ++i) {
        const Vec3 p = Curva(static_cast<float>(i) / kMuestras);
        if (glm::length(p - linea.back()) >= 2.0f) {
            linea.push_back(p);
        }
    }
    return linea;
}

// A flat strip of quads along a closed line, `ancho` metres wide, at height `y`.
void Banda(const std::vector<Vec3>& linea, float ancho, float y, std::vector<Vec3>& vertices,
           std::vector<std::uint32_t>& indices) {
    const size_t n = linea.size();
    for (size_t i = 0; i < n; ++i) {
        // The direction runs from the previous point to the next, so neighbouring quads share an
        // edge and leave no gaps in bends. Adding n before subtracting 1 keeps the unsigned index
        // from wrapping below zero at i = 0.
        const Vec3 dir = glm::normalize(linea[(i + 1) % n] - linea[(i + n - 1) % n]);
        // For a road heading along +z this gives +x, so even vertices lie on the left edge and odd
        // ones on the right.
        const Vec3 lado(dir.z, 0.0f, -dir.x);
        vertices.push_back(linea[i] - lado * (ancho / 2.0f) + Vec3(0.0f, y, 0.0f));
        vertices.push_back(linea[i] + lado * (ancho / 2.0f) + Vec3(0.0f, y, 0.0f));
    }
    for (size_t i = 0; i < n; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        // The modulo joins the last pair of vertices back to pair 0, closing the strip.
        const auto b = static_cast<std::uint32_t>(2 * ((i + 1) % n));
        indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

engine::Mesh MallaDe(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices) {
    std::vector<engine::MeshVertex> v;
    for (const Vec3& p : vertices) {
        engine::MeshVertex mv;
        mv.position = p;
        // World x and z serve as texture coordinates, one unit per 10 m, so the mapping does not
        // depend on how the surface is cut into triangles.
        mv.uv = engine::Vec2(p.x, p.z) * 0.1f;
        v.push_back(mv);
    }
    return engine::Mesh(std::move(v), indices);
}

void Superficie(engine::Scene& scene, const char* nombre, const char* tag,
                std::vector<Vec3> vertices, std::vector<std::uint32_t> indices,
                engine::Color color) {
    engine::SceneObject& objeto = scene.CreateObject(nombre);
    objeto.SetTag(tag);
    // The mesh must be built before the collider is added, because the collider takes the vectors
    // by move and leaves nothing to rely on in them.
    objeto.AddComponent<engine::MeshRenderer>(
        std::make_shared<const engine::Mesh>(MallaDe(vertices, indices)),
        std::make_shared<engine::Material>(color));
    objeto.AddComponent<engine::MeshCollider>(std::move(vertices), std::move(indices));
}

void Construir(engine::Scene& scene) {
    const std::vector<Vec3>& linea = LineaCentralPrueba();
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    Banda(linea, kAnchoCarreteraPrueba, 0.0f, vertices, indices);
    Superficie(scene, "Carretera", rally::nombres::kTierra, std::move(vertices), std::move(indices),
               {0.55f, 0.45f, 0.32f});
    constexpr float kLado = 500.0f;
    // The ground lies 5 cm under the road so the two surfaces do not coincide. Its 500 m half side
    // leaves room around the road, whose outer edge stays within about 325 m of the origin.
    Superficie(scene, "Terreno", rally::nombres::kBaseTierra,
               {{-kLado, -0.05f, -kLado},
                {kLado, -0.05f, -kLado},
                {kLado, -0.05f, kLado},
                {-kLado, -0.05f, kLado}},
               {0, 2, 1, 0, 3, 2}, {0.3f, 0.5f, 0.2f});
    engine::SceneObject& sol = scene.CreateObject("Sol");
    sol.SetEulerAngles(Vec3(50.0f, 30.0f, 0.0f));
    sol.AddComponent<engine::Light>();

    ConstruirCamarasCarrera(scene);
    engine::SceneObject& logica = scene.CreateObject(rally::nombres::kGameLogic);
    const ControlesCarrera controles = ConstruirControlesCarrera(scene, logica);
    auto& recuperar = logica.AddScript<rally::SistemaVoltearCoche>();
    recuperar.linea_central = linea;
    recuperar.circuito_cerrado = true;
    const int coche = rally::VariablesGlobales::coche_seleccionado;
    const auto* plantilla =
        engine::Runtime::Current().GetAssets().Load<engine::ObjectTemplate>(RutaCochePlayer(coche));
    // If the template cannot be loaded, the scene is still built, but without a car.
    if (plantilla != nullptr) {
        const Vec3 salida = linea[0];
        // The heading is measured from +z towards +x, hence x before z in atan2. At the start the
        // line leaves (0, 0, 260) at roughly 56 degrees.
        const float rumbo = std::atan2(linea[1].x - salida.x, linea[1].z - salida.z);
        scene.Instantiate(*plantilla, salida + Vec3(0.0f, 0.05f, 0.0f),
                          engine::math::Euler(0.0f, rumbo * engine::math::kRadToDeg, 0.0f));
    }
    ConectarBotonesCarrera(controles, scene);
    if (g_piloto_automatico) {
        auto& piloto = logica.AddScript<rally::PilotoAutomatico>();
        piloto.linea_central = linea;
        piloto.circuito_cerrado = true;
    }
}

}  // namespace

const std::vector<engine::Vec3>& LineaCentralPrueba() {
    // Sampled once, on the first call; the returned reference then stays valid for the rest of the
    // program.
    static const std::vector<Vec3> linea = MuestrearLinea();
    return linea;
}

void SetPilotoAutomatico(bool activo) {
    g_piloto_automatico = activo;
}

bool GetPilotoAutomatico() {
    return g_piloto_automatico;
}

void RegistrarEscenaPruebaCoche(engine::SceneLoader& loader) {
    loader.Register(kEscenaPruebaCoche, Construir);
}

}  // namespace content
