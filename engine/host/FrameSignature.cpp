/*
 * Boils down what a scene would show at a given size to one 64-bit number, so that two frames can
 * be compared by value. One Hasher passes through the whole file: the size goes in first, then the
 * cameras and sun, the objects, the look and last the user-interface quads. The order of the Add
 * calls is part of the result, as each byte is mixed into the hash of those before it. Textures,
 * meshes and materials count by address, so a signature has meaning only within one run of the
 * program.
 */
#include "engine/host/FrameSignature.h"

#include <cstring>
#include <type_traits>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// 64-bit FNV-1a over the bytes of plain values.
class Hasher {
  public:
    // Hashes the object's raw bytes, so any padding inside T counts too. A type that owns memory
    // fails the assertion, since its bytes would hold pointers rather than contents.
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char byte : bytes) {
            hash_ = (hash_ ^ byte) * 1099511628211ull;
        }
    }
    // The address tells one texture from another, and the revision tells apart states of the same
    // one. Null adds a zero revision after its address.
    void Add(const Texture* texture) {
        Add(reinterpret_cast<std::uintptr_t>(texture));
        Add(texture != nullptr ? texture->Revision() : 0u);
    }
    void Add(const Mesh* mesh) {
        Add(reinterpret_cast<std::uintptr_t>(mesh));
        Add(mesh != nullptr ? mesh->Revision() : 0u);
    }
    void Add(const Material* material) {
        Add(reinterpret_cast<std::uintptr_t>(material));
        if (material != nullptr) {
            Add(material->GetColor());
            Add(material->GetTexture().get());
            Add(material->TextureOffset());
            Add(material->TextureTiling());
            Add(material->Blend());
        }
    }
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// True when the world holds something whose state the hash leaves out: a terrain, a live particle
// or a drawn trail. A trail with one point does not count, one with two does.
bool MovesByItself(const RenderWorld& world) {
    if (!world.Terrains().empty()) {
        return true;
    }
    for (const ParticleSystem* system : world.ParticleSystems()) {
        if (system->ParticleCount() > 0) {
            return true;
        }
    }
    for (const TrailRenderer* trail : world.Trails()) {
        if (trail->Points().size() >= 2) {
            return true;
        }
    }
    return false;
}

void AddCameras(Hasher& hash, RenderWorld& world, int width, int height) {
    for (const Camera* camera : world.Cameras()) {
        hash.Add(camera->Object().WorldMatrix());
        hash.Add(camera->Orthographic());
        hash.Add(camera->FieldOfView());
        hash.Add(camera->OrthographicSize());
        hash.Add(camera->NearClip());
        hash.Add(camera->FarClip());
        hash.Add(camera->PixelRect(width, height));
        hash.Add(camera->Depth());
        hash.Add(camera->Clear());
        hash.Add(camera->Background());
        hash.Add(camera->CullingMask());
    }
    if (const Light* sun = world.Sun()) {
        hash.Add(sun->Direction());
        hash.Add(sun->GetColor());
        hash.Add(sun->Intensity());
    }
}

void AddLook(Hasher& hash, const RenderSettings& settings) {
    hash.Add(settings.FogEnabled());
    hash.Add(settings.GetFogMode());
    hash.Add(settings.FogColor());
    hash.Add(settings.FogDensity());
    hash.Add(settings.FogStart());
    hash.Add(settings.FogEnd());
    hash.Add(settings.AmbientColor());
    const RenderSettings::Sky& sky = settings.GetSky();
    hash.Add(sky.top);
    hash.Add(sky.horizon);
    hash.Add(sky.ground);
    hash.Add(sky.texture.get());
    hash.Add(sky.tint);
}

// World matrices include the parents' transforms, so moving a parent also changes what its
// children add.
void AddObjects(Hasher& hash, const RenderWorld& world) {
    for (const MeshRenderer* renderer : world.Meshes()) {
        const SceneObject& object = renderer->Object();
        hash.Add(object.WorldMatrix());
        hash.Add(object.Layer());
        hash.Add(renderer->GetMesh());
        hash.Add(renderer->FarMesh());
        hash.Add(renderer->LodDistance());
        hash.Add(renderer->DrawDistance());
        // The cast picks the Material overload: a plain Material pointer would match the template
        // exactly, and only its address would be hashed.
        hash.Add(static_cast<const Material*>(renderer->GetMaterial()));
    }
    for (const BlobShadow* shadow : world.Shadows()) {
        hash.Add(shadow->WorldMatrix());
        hash.Add(shadow->Object().Layer());
        hash.Add(&shadow->GetMaterial());
    }
}

}  // namespace

std::optional<std::uint64_t> FrameSignature::Of(Scene& scene, int width, int height) {
    Hasher hash;
    hash.Add(width);
    hash.Add(height);
    if (RenderWorld* world = scene.FindSystem<RenderWorld>()) {
        // Checked before any world hashing; an empty result means there is no signature to
        // compare.
        if (MovesByItself(*world)) {
            return std::nullopt;
        }
        AddCameras(hash, *world, width, height);
        AddObjects(hash, *world);
        // Unlike FindSystem, System creates the settings when the scene has none yet, so this call
        // can add a system to the scene.
        AddLook(hash, scene.System<RenderSettings>());
    }
    if (UiSystem* ui = scene.FindSystem<UiSystem>()) {
        // The interface counts by the quads it builds, so a change that leaves them identical
        // keeps the signature.
        for (const UiQuad& quad : ui->BuildDrawList().Quads()) {
            hash.Add(quad.corners);
            hash.Add(quad.uv);
            hash.Add(quad.color);
            hash.Add(quad.texture);
        }
    }
    return hash.Value();
}

}  // namespace engine
