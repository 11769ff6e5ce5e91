/*
 * Gathers what one camera draws into an opaque list, a transparent list and a set of terrain
 * parts. Build first stores the camera's matrices, frustum and position, which AddMesh and
 * AddEffect then read, and sorts once the lists are full. Meshes and blob shadows are tested
 * against the frustum here, effects only by layer and content, and terrains do their own
 * collecting. Items hold plain pointers to meshes, materials and effects, so those must outlive
 * the use of the list.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

const Material& DrawList::DefaultMaterial() {
    // A static object, so the pointer an item keeps to it stays valid after Build, and renderers
    // without a material share one id and sort together.
    static const Material plain;
    return plain;
}

void DrawList::Build(RenderWorld& world, const Camera& camera, int target_width,
                     int target_height) {
    camera_ = &camera;
    rect_ = camera.PixelRect(target_width, target_height);
    view_ = camera.ViewMatrix();
    projection_ = camera.ProjectionMatrix(camera.Aspect(target_width, target_height));
    view_projection_ = projection_ * view_;
    frustum_ = Frustum(view_projection_);
    camera_position_ = camera.Object().Position();
    camera_forward_ = camera.Object().Forward();
    opaque_.clear();
    transparent_.clear();
    culled_ = 0;

    // Levels of detail and drawing distances go by the distance from a perspective camera; an
    // orthographic one (a map) sees everything at full detail.
    const bool by_distance = !camera.Orthographic();
    for (const MeshRenderer* renderer : world.Meshes()) {
        const SceneObject& object = renderer->Object();
        if (!camera.SeesLayer(object.Layer())) {
            continue;
        }
        const Mat4 model = object.WorldMatrix();
        const Mesh* mesh = renderer->GetMesh();
        // The distance is worked out only for renderers that depend on it, and runs to the
        // object's origin (the translation column), not to its bounds.
        if (by_distance && (renderer->FarMesh() != nullptr || renderer->DrawDistance() > 0.0f)) {
            mesh = renderer->MeshAt(glm::distance(Vec3(model[3]), camera_position_));
        }
        // AddMesh takes a reference, so a missing mesh has to be dropped before the call.
        if (mesh == nullptr || mesh->Empty()) {
            continue;
        }
        const Material* material = renderer->GetMaterial();
        AddMesh(*mesh, material ? *material : DefaultMaterial(), model);
    }
    for (const BlobShadow* shadow : world.Shadows()) {
        if (camera.SeesLayer(shadow->Object().Layer())) {
            AddMesh(shadow->GetMesh(), shadow->GetMaterial(), shadow->WorldMatrix());
        }
    }
    for (const ParticleSystem* system : world.ParticleSystems()) {
        if (system->ParticleCount() > 0 && camera.SeesLayer(system->Object().Layer())) {
            AddEffect(Kind::Particles, system, nullptr, system->Object().Position());
        }
    }
    for (const TrailRenderer* trail : world.Trails()) {
        // A trail needs two points to have any length. It is sorted as a whole by the midpoint of
        // its ends: ends at x = 0 and x = 4 sort as x = 2.
        if (trail->Points().size() >= 2 && camera.SeesLayer(trail->Object().Layer())) {
            const auto& points = trail->Points();
            AddEffect(Kind::Trail, nullptr, trail,
                      (points.front().position + points.back().position) * 0.5f);
        }
    }

    const auto& terrains = world.Terrains();
    // The parts only grow and are reused between builds. Entries from terrain_count_ on may be
    // left over from an earlier build, so readers must stop at that count.
    if (terrains_.size() < terrains.size()) {
        terrains_.resize(terrains.size());
    }
    terrain_count_ = 0;
    TerrainRenderer::View view;
    view.position = camera_position_;
    view.orthographic = camera.Orthographic();
    // With a rectangle 600 pixels high, an orthographic size of 5 gives 60 at any distance. For a
    // perspective camera the value holds one metre ahead, about 520 at 60 degrees, and shrinks in
    // proportion to depth.
    view.pixels_per_metre =
        camera.Orthographic()
            ? rect_.height / (2.0f * camera.OrthographicSize())
            : rect_.height / (2.0f * std::tan(camera.FieldOfView() * 0.5f * math::kDegToRad));
    for (TerrainRenderer* terrain : terrains) {
        if (!camera.SeesLayer(terrain->Object().Layer())) {
            continue;
        }
        TerrainPart& part = terrains_[static_cast<size_t>(terrain_count_++)];
        part.terrain = terrain;
        terrain->Collect(frustum_, view, part.chunks, part.grass);
    }
    Sort();
}

void DrawList::AddMesh(const Mesh& mesh, const Material& material, const Mat4& model) {
    Vec3 min;
    Vec3 max;
    Frustum::TransformBox(model, mesh.BoundsMin(), mesh.BoundsMax(), min, max);
    if (!frustum_.IntersectsBox(min, max)) {
        ++culled_;
        return;
    }
    Item item;
    item.kind = Kind::Mesh;
    item.mesh = &mesh;
    item.material = &material;
    item.model = model;
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling, such as
    // a blob shadow of 2 by 4. It needs a model matrix without a zero scale.
    item.normal_matrix = glm::transpose(glm::inverse(glm::mat3(model)));
    // Depth is measured along the view direction, not as straight distance: from the origin
    // looking along +z, a box centred at (3, 0, 4) has depth 4, not 5.
    item.depth = glm::dot((min + max) * 0.5f - camera_position_, camera_forward_);
    // Transparent items get no key, since their order must follow depth alone.
    if (material.IsTransparent()) {
        transparent_.push_back(item);
        return;
    }
    // Cut-outs after the solid ones; then by material and mesh, so that copies of one object
    // draw in a single call, nearest first among them.
    const std::uint64_t cutout = material.Blend() == BlendMode::Cutout ? 1u : 0u;
    // The top bit outranks the id: material 7 gives key 7 when solid and 2^63 + 7 as a cut-out.
    item.key = (cutout << 63) | static_cast<std::uint64_t>(material.Id());
    opaque_.push_back(item);
}

void DrawList::AddEffect(Kind kind, const ParticleSystem* particles, const TrailRenderer* trail,
                         const Vec3& centre) {
    Item item;
    item.kind = kind;
    item.particles = particles;
    item.trail = trail;
    item.depth = glm::dot(centre - camera_position_, camera_forward_);
    transparent_.push_back(item);
}

void DrawList::Sort() {
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.key != b.key) {
            return a.key < b.key;
        }
        if (a.mesh != b.mesh) {
            // std::less gives a total order even for pointers to unrelated objects, which the
            // built-in < does not promise.
            return std::less<const Mesh*>()(a.mesh, b.mesh);
        }
        return a.depth < b.depth;
    });
    // Farthest first, so that nearer layers blend over those behind them. The sort is not stable,
    // so items of equal depth may come out in either order.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

}  // namespace engine
