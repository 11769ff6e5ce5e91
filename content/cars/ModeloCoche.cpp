/*
 * Builds the visible parts of a player car from simple shapes: body, wheels, shadow, exhaust flame
 * and the tyre effects. Each public function fills an object the caller has already made, adding
 * components to it or children under it, and leaves that object's own placement to the caller.
 * Body meshes are built once and shared between cars, with the livery supplying the colours that
 * differ. Coordinates are in the car's frame, with y up and the front at +z.
 */
#include "content/cars/ModeloCoche.h"

#include <array>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace content {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Vec3;

// Body colour, stripe colour and roof colour of each car's livery.
struct Librea {
    Color carroceria;
    Color franja;
    Color techo;
};

// The row number is the car index, so reordering the rows repaints the cars.
constexpr std::array<Librea, 18> kLibreas = {{
    {{0.85f, 0.1f, 0.1f}, {1.0f, 1.0f, 1.0f}, {0.85f, 0.1f, 0.1f}},
    {{0.1f, 0.3f, 0.8f}, {1.0f, 0.85f, 0.1f}, {1.0f, 1.0f, 1.0f}},
    {{0.95f, 0.95f, 0.95f}, {0.1f, 0.5f, 0.2f}, {0.1f, 0.5f, 0.2f}},
    {{0.1f, 0.1f, 0.12f}, {0.95f, 0.45f, 0.05f}, {0.1f, 0.1f, 0.12f}},
    {{1.0f, 0.8f, 0.1f}, {0.1f, 0.1f, 0.6f}, {1.0f, 0.8f, 0.1f}},
    {{0.6f, 0.0f, 0.1f}, {0.9f, 0.9f, 0.9f}, {0.1f, 0.1f, 0.1f}},
    {{0.0f, 0.55f, 0.6f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.55f, 0.6f}},
    {{0.95f, 0.4f, 0.0f}, {0.1f, 0.1f, 0.1f}, {0.95f, 0.95f, 0.95f}},
    {{0.2f, 0.6f, 0.15f}, {1.0f, 0.9f, 0.2f}, {0.2f, 0.6f, 0.15f}},
    {{0.5f, 0.1f, 0.6f}, {0.95f, 0.95f, 0.95f}, {0.5f, 0.1f, 0.6f}},
    {{0.75f, 0.75f, 0.78f}, {0.8f, 0.1f, 0.1f}, {0.1f, 0.2f, 0.6f}},
    {{0.05f, 0.15f, 0.4f}, {0.95f, 0.2f, 0.1f}, {0.05f, 0.15f, 0.4f}},
    {{1.0f, 1.0f, 1.0f}, {0.0f, 0.3f, 0.7f}, {0.9f, 0.1f, 0.1f}},
    {{0.3f, 0.3f, 0.3f}, {0.7f, 1.0f, 0.1f}, {0.3f, 0.3f, 0.3f}},
    {{0.9f, 0.85f, 0.7f}, {0.6f, 0.1f, 0.1f}, {0.6f, 0.1f, 0.1f}},
    {{0.1f, 0.45f, 0.9f}, {1.0f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.0f}},
    {{0.0f, 0.0f, 0.0f}, {0.85f, 0.7f, 0.2f}, {0.0f, 0.0f, 0.0f}},
    {{0.95f, 0.2f, 0.5f}, {0.2f, 0.2f, 0.2f}, {1.0f, 1.0f, 1.0f}},
}};

// Rotates first and then moves: the fourth column of the matrix holds the translation, so `giro`
// turns the piece about its own origin and not about the car's.
Mat4 Pose(const Vec3& posicion, const engine::Quat& giro = engine::math::Identity()) {
    Mat4 m = glm::mat4_cast(giro);
    m[3] = engine::Vec4(posicion, 1.0f);
    return m;
}

// The axle of a wheel along x: a cylinder (axis y) turned a quarter about z.
Mat4 Tumbado() {
    return Pose(Vec3(0.0f), engine::math::Euler(0.0f, 0.0f, 90.0f));
}

// A piece of `size` centred at `centro`, added to `mesh`.
void Caja(Mesh& mesh, const Vec3& centro, const Vec3& size) {
    mesh.Append(MeshBuilder::Box(size), Pose(centro));
}

// The meshes are the same for every car; only the materials differ.
struct Piezas {
    std::shared_ptr<const Mesh> pintura;
    std::shared_ptr<const Mesh> franjas;
    std::shared_ptr<const Mesh> techo;
    std::shared_ptr<const Mesh> cristales;
    std::shared_ptr<const Mesh> negro;
    std::shared_ptr<const Mesh> faros;
};

// Boxes of one colour are merged into one mesh, so a whole body needs just six renderers. The
// lambda runs on the first call only, and later cars reuse the result.
const Piezas& PiezasCarroceria() {
    static const Piezas piezas = [] {
        Mesh pintura, franjas, techo, cristales, negro, faros;
        // The main block, 0.25 to 0.75 high and 1.95 to either end. The other boxes overlap it or
        // the cabin and stick out a little, because faces in the same plane would flicker.
        Caja(pintura, {0.0f, 0.5f, 0.0f}, {1.56f, 0.5f, 3.9f});
        Caja(pintura, {0.0f, 0.8f, 1.45f}, {1.5f, 0.12f, 1.0f});
        Caja(pintura, {0.0f, 1.0f, -0.4f}, {1.3f, 0.4f, 1.9f});
        Caja(franjas, {0.0f, 0.76f, 0.0f}, {0.4f, 0.03f, 3.92f});
        // The side stripe is 1.58 wide against the body's 1.56, so it shows by 1 cm on each side.
        Caja(franjas, {0.0f, 0.5f, 0.0f}, {1.58f, 0.12f, 2.9f});
        Caja(techo, {0.0f, 1.22f, -0.45f}, {1.26f, 0.05f, 1.6f});
        Caja(cristales, {0.0f, 1.0f, 0.57f}, {1.2f, 0.34f, 0.05f});
        // One box makes the windows of both sides: it passes through the cabin, 1.3 wide, and
        // emerges 1 cm on each side.
        Caja(cristales, {0.0f, 1.0f, -0.4f}, {1.32f, 0.3f, 1.7f});
        Caja(negro, {0.0f, 0.32f, 1.97f}, {1.6f, 0.2f, 0.12f});
        Caja(negro, {0.0f, 0.32f, -1.97f}, {1.6f, 0.2f, 0.12f});
        Caja(negro, {0.0f, 1.3f, -1.35f}, {1.4f, 0.05f, 0.35f});
        // The two supports run from 1.0 to 1.3 high, so their tops end inside the wing above.
        Caja(negro, {-0.6f, 1.15f, -1.35f}, {0.06f, 0.3f, 0.1f});
        Caja(negro, {0.6f, 1.15f, -1.35f}, {0.06f, 0.3f, 0.1f});
        Caja(faros, {-0.6f, 0.55f, 1.96f}, {0.35f, 0.15f, 0.05f});
        Caja(faros, {0.6f, 0.55f, 1.96f}, {0.35f, 0.15f, 0.05f});
        return Piezas{std::make_shared<const Mesh>(std::move(pintura)),
                      std::make_shared<const Mesh>(std::move(franjas)),
                      std::make_shared<const Mesh>(std::move(techo)),
                      std::make_shared<const Mesh>(std::move(cristales)),
                      std::make_shared<const Mesh>(std::move(negro)),
                      std::make_shared<const Mesh>(std::move(faros))};
    }();
    return piezas;
}

// The mesh is shared, but each call makes a new material, so changing the colour of one car's
// piece leaves the other cars alone.
void Pieza(engine::Scene& scene, engine::SceneObject& carroceria, const char* nombre,
           std::shared_ptr<const Mesh> mesh, Color color) {
    engine::SceneObject& object = scene.CreateObject(nombre, &carroceria);
    object.AddComponent<engine::MeshRenderer>(std::move(mesh),
                                              std::make_shared<engine::Material>(color));
}

// Built anew on each call because the radius can differ from car to car.
std::shared_ptr<const Mesh> MeshRueda(float radio) {
    Mesh rueda;
    rueda.Append(MeshBuilder::Cylinder(radio, 0.24f, 14), Tumbado());
    return std::make_shared<const Mesh>(std::move(rueda));
}

// The rim is 0.26 wide against the tyre's 0.24, so it stands out 1 cm on each side instead of
// being buried in it. The spoke is wider again at 0.27, and at 1.1 radii long it stays within the
// rim's diameter of 1.2 radii.
std::shared_ptr<const Mesh> MeshLlanta(float radio) {
    Mesh llanta;
    llanta.Append(MeshBuilder::Cylinder(radio * 0.6f, 0.26f, 10), Tumbado());
    // A spoke so the spin shows.
    llanta.Append(MeshBuilder::Box(Vec3(0.27f, radio * 1.1f, 0.08f)));
    return std::make_shared<const Mesh>(std::move(llanta));
}

}  // namespace

void ConstruirCarroceria(engine::Scene& scene, engine::SceneObject& coche, int indice_coche) {
    // The modulo keeps the index inside the table: 18 wraps to row 0. The cast to unsigned comes
    // first, so a negative index also lands on a valid row.
    const Librea& librea = kLibreas[static_cast<size_t>(indice_coche) % kLibreas.size()];
    const Piezas& piezas = PiezasCarroceria();
    engine::SceneObject& carroceria = scene.CreateObject("Carroceria", &coche);
    Pieza(scene, carroceria, "Pintura", piezas.pintura, librea.carroceria);
    Pieza(scene, carroceria, "Franjas", piezas.franjas, librea.franja);
    Pieza(scene, carroceria, "Techo", piezas.techo, librea.techo);
    // Glass, black trim and headlights have the same colours on every car.
    Pieza(scene, carroceria, "Cristales", piezas.cristales, {0.08f, 0.1f, 0.14f});
    Pieza(scene, carroceria, "Negro", piezas.negro, {0.05f, 0.05f, 0.05f});
    Pieza(scene, carroceria, "Faros", piezas.faros, {1.0f, 1.0f, 0.85f});
}

// The tyre is drawn by `giro` itself and the rim by its child, so turning `giro` spins both. The
// two materials are static and shared by all wheels, so editing one would recolour every car's
// wheels.
void ConstruirModeloRueda(engine::SceneObject& giro, float radio) {
    static const auto neumatico = std::make_shared<engine::Material>(Color{0.06f, 0.06f, 0.06f});
    static const auto metal = std::make_shared<engine::Material>(Color{0.7f, 0.7f, 0.72f});
    giro.AddComponent<engine::MeshRenderer>(MeshRueda(radio), neumatico);
    engine::SceneObject& llanta = giro.GetScene().CreateObject("Llanta", &giro);
    llanta.AddComponent<engine::MeshRenderer>(MeshLlanta(radio), metal);
}

void ConstruirSombra(engine::SceneObject& sombra) {
    auto& blob = sombra.AddComponent<engine::BlobShadow>();
    // Slightly larger than the car's outline, which is 1.6 by 4.06 at the bumpers, so the shadow
    // shows around it.
    blob.SetSize({2.2f, 4.4f});
    blob.SetOpacity(0.7f);
}

// Additive and unlit, so the flame brightens what is behind it and looks the same in shade. The
// turn of -90 degrees about x takes the cone's y axis to -z, the rear of the car.
void ConstruirFuegoEscape(engine::SceneObject& fuego) {
    auto material = std::make_shared<engine::Material>(Color{1.0f, 0.55f, 0.1f, 0.9f});
    material->SetBlend(engine::BlendMode::Additive);
    material->SetLit(false);
    Mesh llama;
    // The cone points backwards, out of the exhaust.
    llama.Append(MeshBuilder::Cone(0.09f, 0.45f, 8),
                 Pose(Vec3(0.0f, 0.0f, -0.22f), engine::math::Euler(-90.0f, 0.0f, 0.0f)));
    fuego.AddComponent<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(llama)),
                                             std::move(material));
}

namespace {

// One emitter at each end of an axle `via` wide, aimed backwards and `inclinacion` degrees up.
void EmisoresRuedas(engine::Scene& scene, engine::SceneObject& padre, const char* nombre, float via,
                    float inclinacion, const engine::ParticleSystem::Settings& s) {
    // `via` is measured from the middle to each wheel: 0.75 places emitters at -0.75 and 0.75, 1.5
    // apart.
    for (float x : {-via, via}) {
        engine::SceneObject& rueda = scene.CreateObject(nombre, &padre);
        rueda.SetLocalPosition(Vec3(x, 0.0f, 0.0f));
        rueda.SetLocalEulerAngles(Vec3(inclinacion, 180.0f, 0.0f));
        rueda.AddComponent<engine::ParticleSystem>(s);
    }
}

}  // namespace

// Puffs start at 0.6 to 1.0, grow to three times that and fade to zero alpha, so they thin out
// instead of vanishing suddenly. At 40 a second and a mean life of 1.2 s, each wheel keeps about
// 48 alive, which is what to watch when raising either value.
void ConstruirHumoDerrape(engine::Scene& scene, engine::SceneObject& humo, float via) {
    engine::ParticleSystem::Settings s;
    s.lifetime = {0.8f, 1.6f};
    s.speed = {0.5f, 1.5f};
    s.size = {0.6f, 1.0f};
    s.end_size_factor = 3.0f;
    s.start_color = {0.85f, 0.85f, 0.85f, 0.5f};
    s.end_color = {0.9f, 0.9f, 0.9f, 0.0f};
    s.rate_over_time = 40.0f;
    s.cone_angle = 60.0f;
    s.gravity = -0.5f;
    s.drag = 0.8f;
    EmisoresRuedas(scene, humo, "Humo", via, -60.0f, s);
}

void ConstruirEstelaTierra(engine::Scene& scene, engine::SceneObject& estela, float via) {
    engine::ParticleSystem::Settings s;
    s.lifetime = {1.2f, 2.2f};
    s.speed = {1.0f, 3.0f};
    s.size = {1.0f, 1.6f};
    s.end_size_factor = 4.0f;
    s.start_color = {0.86f, 0.78f, 0.64f, 0.75f};
    s.end_color = {0.9f, 0.84f, 0.72f, 0.0f};
    s.rate_over_time = 30.0f;
    // Added to the rate over time, so dust thickens with speed: at 20 m/s it adds 30 particles a
    // second to the steady 30.
    s.rate_over_distance = 1.5f;
    s.cone_angle = 35.0f;
    s.gravity = -0.2f;
    s.drag = 1.0f;
    // A flatter angle than the smoke's -60, so the dust streams out behind the car more than it
    // rises.
    EmisoresRuedas(scene, estela, "Polvo", via, -25.0f, s);
}

// Leaves one ribbon per wheel, of constant width close to the tyre's 0.24, that fades through
// alpha alone over 6 seconds. At 20 m/s that is a 120 m mark, and the 0.3 m spacing limits it to
// about 400 points.
void ConstruirMarcasDerrape(engine::Scene& scene, engine::SceneObject& marcas, float via) {
    engine::TrailRenderer::Settings s;
    s.time = 6.0f;
    s.start_width = 0.22f;
    s.end_width = 0.22f;
    s.start_color = {0.05f, 0.05f, 0.05f, 0.7f};
    s.end_color = {0.05f, 0.05f, 0.05f, 0.0f};
    s.min_vertex_distance = 0.3f;
    // Keeps the ribbon lying on the ground; one turned towards the camera would stand up from the
    // road.
    s.alignment = engine::TrailAlignment::Flat;
    for (float x : {-via, via}) {
        engine::SceneObject& marca = scene.CreateObject("Marca", &marcas);
        marca.SetLocalPosition(Vec3(x, 0.0f, 0.0f));
        marca.AddComponent<engine::TrailRenderer>(s);
    }
}

}  // namespace content
