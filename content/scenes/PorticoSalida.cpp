#include "content/scenes/PorticoSalida.h"

#include <array>
#include <memory>
#include <string>

#include "content/dressing/DressingAssets.h"
#include "content/dressing/MeshParts.h"
#include "content/sounds/SoundLibrary.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

// Far enough ahead that the chase camera sees the whole gantry above the road from the grid.
constexpr float kDistanciaDelante = 30.0f;
// Half the span between the posts: clear of the widest road of any stage or circuit.
constexpr float kMedioAncho = 9.0f;
constexpr float kAlturaViga = 6.5f;
// The posts reach this far below the road, so uneven ground never shows their feet.
constexpr float kPieEnterrado = 3.0f;
// The lamps hang in a column on the outer face of each post: the minimap covers the middle of the
// beam from the chase camera on the grid, so lamps in the middle could not be seen.
constexpr float kSeparacionLuces = 1.75f;
constexpr float kRadioLuz = 0.72f;
// The top lamp's centre hangs this far below the beam.
constexpr float kBajoViga = 1.2f;
// Lamp centres this far out from a post's centre line.
constexpr float kFueraPoste = 1.15f;
constexpr Color kGris{0.22f, 0.23f, 0.26f, 1.0f};
constexpr Color kNegro{0.05f, 0.05f, 0.06f, 1.0f};
constexpr Color kLenteApagada{0.22f, 0.04f, 0.04f, 1.0f};
constexpr Color kLuzEncendida{1.0f, 0.12f, 0.08f, 1.0f};

std::shared_ptr<engine::Material> MaterialPintado(bool iluminado) {
    auto material = std::make_shared<engine::Material>(Color{1.0f, 1.0f, 1.0f, 1.0f});
    material->SetLit(iluminado);
    return material;
}

float AlturaLuz(int n) {
    return kAlturaViga - kBajoViga - kSeparacionLuces * static_cast<float>(n);
}

std::array<float, 2> LadosColumnas() {
    return {-(kMedioAncho + kFueraPoste), kMedioAncho + kFueraPoste};
}

// One lit lamp: a lens at the same height in both columns.
engine::Mesh LenteEncendida() {
    engine::Mesh mesh;
    for (float x : LadosColumnas()) {
        mesh_parts::Add(mesh, engine::MeshBuilder::Cylinder(kRadioLuz * 0.92f, 0.1f), kLuzEncendida,
                        {x, 0.0f, 0.0f}, Vec3(1.0f), {90.0f, 0.0f, 0.0f});
    }
    return mesh;
}

// Posts, beam, the lamps' housings and their dark lenses, as one mesh.
engine::Mesh Estructura() {
    engine::Mesh mesh;
    const float alto = kAlturaViga + kPieEnterrado;
    for (float x : {-kMedioAncho, kMedioAncho}) {
        mesh_parts::Add(mesh, engine::MeshBuilder::Box(), kGris,
                        {x, alto * 0.5f - kPieEnterrado, 0.0f}, {0.35f, alto, 0.35f});
    }
    mesh_parts::Add(mesh, engine::MeshBuilder::Box(), kGris, {0.0f, kAlturaViga, 0.0f},
                    {2.0f * kMedioAncho + 0.35f, 0.4f, 0.4f});
    const float centro_columna = AlturaLuz(1);
    for (float x : LadosColumnas()) {
        mesh_parts::Add(mesh, engine::MeshBuilder::Box(), kNegro, {x, centro_columna, 0.0f},
                        {2.0f * kRadioLuz + 0.4f, 3.0f * kSeparacionLuces + 0.3f, 0.5f});
        for (int n = 0; n < 3; ++n) {
            mesh_parts::Add(mesh, engine::MeshBuilder::Cylinder(kRadioLuz, 0.1f), kLenteApagada,
                            {x, AlturaLuz(n), -0.27f}, Vec3(1.0f), {90.0f, 0.0f, 0.0f});
        }
    }
    return mesh;
}

engine::AudioSource& Pitido(engine::Scene& scene, SceneObject& portico, const char* nombre,
                            const char* clip) {
    SceneObject& objeto = scene.CreateObject(nombre, &portico);
    auto& fuente = objeto.AddComponent<engine::AudioSource>();
    if (engine::Runtime::HasCurrent()) {
        fuente.SetClip(engine::Runtime::Current().GetAssets().LoadShared<engine::AudioClip>(clip));
    }
    return fuente;
}

// The start on the road and the road's heading there.
void Colocar(engine::Scene& scene, SceneObject& portico) {
    const SceneObject* pista = scene.Find(track_names::kTrack);
    const auto* info = pista != nullptr ? pista->GetComponent<TrackInfo>() : nullptr;
    if (info == nullptr) {
        return;
    }
    const RoadSpline::Sample muestra = info->Road().At(info->StartDistance() + kDistanciaDelante);
    portico.SetPosition(muestra.position);
    portico.SetRotation(engine::math::LookRotation(muestra.forward, Vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace

PorticoSalida ConstruirPorticoSalida(engine::Scene& scene) {
    PorticoSalida out;
    SceneObject& portico = scene.CreateObject("PorticoSalida");
    portico.SetLayer(DressingAssets::kSceneryLayer);
    Colocar(scene, portico);
    portico.AddComponent<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(Estructura()),
                                               MaterialPintado(true));
    const auto lente = std::make_shared<const engine::Mesh>(LenteEncendida());
    auto encendida = std::make_shared<engine::Material>(Color{1.0f, 1.0f, 1.0f, 1.0f});
    encendida->SetLit(false);
    encendida->SetFogged(false);
    for (int n = 0; n < 3; ++n) {
        SceneObject& luz = scene.CreateObject("Semaforo_" + std::to_string(n + 1), &portico);
        luz.SetLayer(DressingAssets::kSceneryLayer);
        luz.SetLocalPosition({0.0f, AlturaLuz(n), -0.33f});
        luz.AddComponent<engine::MeshRenderer>(lente, encendida);
        out.luces[static_cast<size_t>(n)] = &luz;
    }
    out.pitido = &Pitido(scene, portico, "SonidoSemaforo", kStartLightBeep);
    out.pitido_salida = &Pitido(scene, portico, "SonidoSalida", kStartGoBeep);
    out.portico = &portico;
    return out;
}

}  // namespace content
