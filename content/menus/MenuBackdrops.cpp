/*
 * Builds the 3D scenes behind the menus: a landscape with road, hills, trees and a parked car, and
 * a showroom with a turntable and one model per car. Both set up the shared menu camera, a sun and
 * the sky, then turn generated meshes into objects through Solid, which adds no colliders. In the
 * showroom the box on the turntable is the floor for the cars' wheels. The showroom cars come back
 * inactive, so the caller has to switch on the one to show.
 */
#include "content/menus/MenuBackdrops.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/cars/CochesPlayer.h"
#include "content/cars/ModeloCoche.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/menus/GiroPlataformaExposicion.h"
#include "game/shell/MantenerRotacionPosicionEntreEscenas.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "game/vehicle/RuedaCochesExposicion.h"

namespace content {
namespace {

using engine::Color;
using engine::Mat4;
using engine::SceneObject;
using engine::Vec3;

// Where the menu camera stands when a run begins, and so where the backdrops are seen from.
constexpr Vec3 kCameraStart{0.0f, 11.0f, 0.0f};
// The turntable stands on a plinth, a little below the camera's height, so the car is seen
// from slightly above.
constexpr Vec3 kTurntable{0.0f, 5.0f, 10.5f};
constexpr float kTurntableTop = 0.6f;
// Half the track and half the wheelbase of the showroom cars, as their race templates have them.
constexpr float kHalfTrack = 0.8f;
constexpr float kHalfWheelbase = 1.25f;
// Height of the physics wheel's centre above the car's origin, which lies level with the
// turntable's upper face. With 0.2 of travel downwards the centre can come to 0.25, so a wheel
// with a larger radius than that reaches the floor.
constexpr float kWheelTop = 0.45f;
constexpr float kSuspension = 0.2f;

// The matrices multiply from the right, so a point is scaled first, then turned about the vertical
// axis and moved last. The scale therefore never stretches the position.
Mat4 Trs(Vec3 position, Vec3 scale, float yaw_degrees = 0.0f) {
    Mat4 m = glm::translate(Mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yaw_degrees), Vec3(0.0f, 1.0f, 0.0f));
    return glm::scale(m, scale);
}

// Takes over the mesh and gives the object a material of its own, so one object has one colour.
// The reference returned lets the caller place it; scenery whose vertices are already in world
// coordinates stays where it was created.
SceneObject& Solid(engine::Scene& scene, const std::string& name, SceneObject* parent,
                   engine::Mesh mesh, Color color) {
    SceneObject& object = scene.CreateObject(name, parent);
    object.AddComponent<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(std::move(mesh)),
                                              std::make_shared<engine::Material>(color));
    return object;
}

// The camera that every menu carries: its pose is the one the last menu left it in; the lens
// below it is tilted by each screen towards what it shows.
void AddMenuCamera(engine::Scene& scene, float pitch_degrees) {
    SceneObject& rig = scene.CreateObject("CamaraMenus");
    rig.SetPosition(kCameraStart);
    rig.AddScript<rally::MantenerRotacionPosicionEntreEscenas>();
    SceneObject& lens = scene.CreateObject("Camara", &rig);
    lens.SetLocalEulerAngles(Vec3(pitch_degrees, 0.0f, 0.0f));
    auto& camera = lens.AddComponent<engine::Camera>();
    camera.SetFieldOfView(55.0f);
    // The far plane has to stay beyond the hills, the farthest of which is centred at z = 560.
    camera.SetClipPlanes(0.3f, 1200.0f);
}

void AddSun(engine::Scene& scene, Vec3 angles, float intensity) {
    SceneObject& sun = scene.CreateObject("Sol");
    sun.SetEulerAngles(angles);
    sun.AddComponent<engine::Light>().SetIntensity(intensity);
}

// A gravel road from under the camera out to the hills, swinging left and right.
engine::Mesh Road() {
    // Centre points every 8 units from z = -10 to 470. The sine moves x between -24 and 12, and
    // the height of 0.05 keeps the road from flickering against the field at height 0. Dividing z
    // by the width of 9 makes the texture coordinate grow by one for each road width travelled.
    std::vector<engine::RibbonPoint> points;
    for (int i = 0; i <= 60; ++i) {
        const float z = -10.0f + 8.0f * static_cast<float>(i);
        engine::RibbonPoint point;
        point.position = {18.0f * std::sin(z / 70.0f) - 6.0f, 0.05f, z};
        point.width = 9.0f;
        point.v = z / 9.0f;
        points.push_back(point);
    }
    return engine::MeshBuilder::Ribbon(points);
}

engine::Mesh Hills() {
    engine::Mesh hills;
    const engine::Mesh dome = engine::MeshBuilder::Sphere(1.0f, 20, 10);
    // Each row is x, z and then the scale along x, y and z. The centres lie 8 below the field, so
    // the ground cuts through the spheres and only domes show. All seven end up in one mesh.
    const std::array<std::array<float, 5>, 7> placed = {{{-220, 320, 160, 55, 120},
                                                         {-40, 420, 220, 80, 150},
                                                         {180, 360, 180, 65, 130},
                                                         {320, 250, 120, 45, 110},
                                                         {-330, 200, 110, 40, 100},
                                                         {90, 520, 260, 95, 170},
                                                         {-150, 560, 240, 70, 160}}};
    for (const auto& h : placed) {
        hills.Append(dome, Trs({h[0], -8.0f, h[1]}, {h[2], h[3], h[4]}));
    }
    return hills;
}

// Crowns and trunks are kept apart because Solid gives a mesh a single colour.
struct Forest {
    engine::Mesh crowns;
    engine::Mesh trunks;
};

Forest Trees() {
    Forest forest;
    const engine::Mesh crown = engine::MeshBuilder::Cone(1.0f, 1.0f, 8);
    const engine::Mesh trunk = engine::MeshBuilder::Cylinder(1.0f, 1.0f, 6);
    // Trees stand every 11 units from z = 25 to 410, on alternating sides. The remainders scatter
    // them without random numbers, so the forest is the same on every visit: for i = 1, 37 % 23 =
    // 14 puts the tree 26 to the left of the road's centre, and 13 % 7 = 6 makes its crown 15
    // high.
    for (int i = 0; i < 36; ++i) {
        const float z = 25.0f + 11.0f * static_cast<float>(i);
        // The same curve as in Road. Change both together, or trees may end up on the road.
        const float road_x = 18.0f * std::sin(z / 70.0f) - 6.0f;
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const float x = road_x + side * (12.0f + static_cast<float>((i * 37) % 23));
        const float height = 9.0f + static_cast<float>((i * 13) % 7);
        forest.trunks.Append(trunk, Trs({x, 1.0f, z}, {0.5f, 2.0f, 0.5f}));
        // Parts are placed by their centres: the trunk covers heights 0 to 2 and the crown starts
        // at 2, whatever its height.
        forest.crowns.Append(crown, Trs({x, 2.0f + height / 2.0f, z}, {3.2f, height, 3.2f}));
    }
    return forest;
}

// One car as it stands on display: its body and four wheel models that rest on whatever is
// below their physics wheels.
SceneObject& ShowroomCar(engine::Scene& scene, SceneObject& turntable, int index) {
    SceneObject& car = scene.CreateObject("CocheExposicion_" + std::to_string(index), &turntable);
    car.SetLocalPosition(Vec3(0.0f, kTurntableTop, 0.0f));
    ConstruirCarroceria(scene, car, index);
    // Held still on the turntable: its wheels only find the floor under them.
    car
        .AddComponent<engine::RigidBody>(static_cast<float>(
            rally::VariablesGlobalesCoches::array_coches[static_cast<size_t>(index)].GetPeso()))
        .SetKinematic(true);
    const float radius = AfinadoSegunCatalogo(index).radio_rueda;
    const std::array<Vec3, 4> corners = {
        Vec3(kHalfTrack, 0.0f, kHalfWheelbase), Vec3(-kHalfTrack, 0.0f, kHalfWheelbase),
        Vec3(kHalfTrack, 0.0f, -kHalfWheelbase), Vec3(-kHalfTrack, 0.0f, -kHalfWheelbase)};
    for (size_t i = 0; i < corners.size(); ++i) {
        // Each corner gets two siblings under the car: an axle with the physics wheel, and the
        // visible model, whose script is handed that wheel.
        SceneObject& axle = scene.CreateObject("Wheel_" + std::to_string(i), &car);
        axle.SetLocalPosition(corners[i]);
        auto& wheel = axle.AddComponent<engine::WheelCollider>();
        wheel.SetCenter(Vec3(0.0f, kWheelTop, 0.0f));
        wheel.SetRadius(radius);
        wheel.SetSuspensionDistance(kSuspension);
        SceneObject& model = scene.CreateObject("Rueda_" + std::to_string(i), &car);
        model.SetLocalPosition(corners[i] + Vec3(0.0f, radius, 0.0f));
        // The drawn tyre, smaller than the rolling radius, rests on the same floor.
        SceneObject& giro = scene.CreateObject("Giro", &model);
        const float drawn = AfinadoSegunCatalogo(index).radio_visual;
        // The model's origin is one rolling radius above the floor, so this offset brings the
        // drawn wheel's centre to its own radius. With a rolling radius of 0.35 and a drawn one of
        // 0.32, for example, it goes down by 0.03 and the tyre touches the floor.
        giro.SetLocalPosition(Vec3(0.0f, drawn - radius, 0.0f));
        ConstruirModeloRueda(giro, drawn, index);
        model.AddScript<rally::RuedaCochesExposicion>().wheel_collider_rueda = &wheel;
    }
    // All showroom cars stand on the same spot, so each one starts hidden.
    car.SetActive(false);
    return car;
}

}  // namespace

void BuildScenicBackdrop(engine::Scene& scene) {
    AddMenuCamera(scene, 9.0f);
    AddSun(scene, {35.0f, -40.0f, 0.0f}, 1.1f);
    auto& render = scene.System<engine::RenderSettings>();
    render.SetSky({{0.22f, 0.45f, 0.85f, 1.0f},
                   {0.85f, 0.78f, 0.62f, 1.0f},
                   {0.35f, 0.33f, 0.3f, 1.0f},
                   nullptr,
                   {1.0f, 1.0f, 1.0f, 1.0f},
                   0.35f});
    render.SetFogEnabled(true);
    render.SetFogColor({0.80f, 0.76f, 0.66f, 1.0f});
    // Linear fog is complete at 700, while the field reaches 1200 from its centre, so its edge
    // disappears in the fog.
    render.SetFogDistances(120.0f, 700.0f);
    render.SetFogMode(engine::FogMode::Linear);
    Solid(scene, "Campo", nullptr, engine::MeshBuilder::Plane(2400.0f, 2400.0f, 60),
          {0.36f, 0.50f, 0.22f, 1.0f});
    Solid(scene, "Carretera", nullptr, Road(), {0.62f, 0.52f, 0.38f, 1.0f});
    Solid(scene, "Colinas", nullptr, Hills(), {0.30f, 0.42f, 0.22f, 1.0f});
    Forest forest = Trees();
    // The meshes are moved out of forest, which is not to be read after these two calls.
    Solid(scene, "Copas", nullptr, std::move(forest.crowns), {0.13f, 0.30f, 0.14f, 1.0f});
    Solid(scene, "Troncos", nullptr, std::move(forest.trunks), {0.35f, 0.24f, 0.14f, 1.0f});
    SceneObject& car = scene.CreateObject("CocheParado");
    // Beside the road: at z = 38 its centre is at about x = 3.3, and with half its width of 9 it
    // reaches to about -1.2.
    car.SetPosition({-4.0f, 0.05f, 38.0f});
    car.SetEulerAngles({0.0f, 155.0f, 0.0f});
    ConstruirCarroceria(scene, car, 0);
}

std::vector<SceneObject*> BuildShowroom(engine::Scene& scene) {
    AddMenuCamera(scene, 24.0f);
    AddSun(scene, {55.0f, 25.0f, 0.0f}, 1.2f);
    auto& render = scene.System<engine::RenderSettings>();
    render.SetSky({{0.05f, 0.06f, 0.09f, 1.0f},
                   {0.12f, 0.13f, 0.17f, 1.0f},
                   {0.05f, 0.05f, 0.06f, 1.0f},
                   nullptr,
                   {1.0f, 1.0f, 1.0f, 1.0f},
                   0.0f});
    render.SetAmbientColor({0.45f, 0.45f, 0.52f, 1.0f});
    Solid(scene, "Suelo", nullptr, engine::MeshBuilder::Plane(200.0f, 200.0f, 20),
          {0.16f, 0.17f, 0.20f, 1.0f});
    Solid(scene, "Fondo", nullptr, engine::MeshBuilder::Box({80.0f, 30.0f, 1.0f}),
          {0.10f, 0.11f, 0.15f, 1.0f})
        .SetPosition({0.0f, 15.0f, 45.0f});
    // Bars from x = -24 to 24 in front of the back wall, whose near face is at z = 44.5. They are
    // bright boxes and carry no light component.
    for (int i = 0; i < 5; ++i) {
        Solid(scene, "Foco_" + std::to_string(i), nullptr,
              engine::MeshBuilder::Box({6.0f, 0.4f, 0.4f}), {1.0f, 0.92f, 0.75f, 1.0f})
            .SetPosition({-24.0f + 12.0f * static_cast<float>(i), 14.0f, 40.0f});
    }
    // Centred at half its height, so it stands on the floor and its top meets the underside of the
    // turntable at 5.0.
    Solid(scene, "Pedestal", nullptr, engine::MeshBuilder::Cylinder(5.2f, kTurntable.y, 48),
          {0.22f, 0.23f, 0.27f, 1.0f})
        .SetPosition({kTurntable.x, kTurntable.y / 2.0f, kTurntable.z});
    SceneObject& turntable =
        Solid(scene, "Plataforma", nullptr, engine::MeshBuilder::Cylinder(4.6f, kTurntableTop, 48),
              {0.55f, 0.57f, 0.62f, 1.0f});
    turntable.SetPosition(kTurntable + Vec3(0.0f, kTurntableTop / 2.0f, 0.0f));
    // The floor that the wheel colliders find. The square fits within the disc of radius 4.6,
    // since its corners are about 4.53 from the centre.
    turntable.AddComponent<engine::BoxCollider>(Vec3(6.4f, kTurntableTop, 6.4f));
    turntable.AddScript<rally::GiroPlataformaExposicion>();
    SceneObject& stand = scene.CreateObject("Exposicion", &turntable);
    // Takes back the half thickness added to the turntable's position, so the stand's origin is at
    // kTurntable again and a car kTurntableTop above it rests on the upper face: 5.3 - 0.3 + 0.6 =
    // 5.6. As a child of the turntable, the stand carries the cars along when it turns.
    stand.SetLocalPosition({0.0f, -kTurntableTop / 2.0f, 0.0f});
    Solid(scene, "Aro", &turntable, engine::MeshBuilder::Cylinder(4.8f, 0.1f, 48),
          {1.0f, 0.62f, 0.10f, 1.0f})
        .SetLocalPosition({0.0f, -kTurntableTop / 2.0f + 0.05f, 0.0f});
    // A car's place in this vector is its index in array_coches. The scene owns the objects; the
    // vector only points to them.
    std::vector<SceneObject*> models;
    for (int i = 0; i < rally::VariablesGlobalesCoches::kNumeroCoches; ++i) {
        models.push_back(&ShowroomCar(scene, stand, i));
    }
    return models;
}

}  // namespace content
