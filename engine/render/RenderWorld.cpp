#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// Searched from the end: a scene's parts leave it newest first, so its end costs a step a part.
template <class T>
void Erase(std::vector<T*>& list, T& part) {
    const auto it = std::find(list.rbegin(), list.rend(), &part);
    if (it != list.rend()) {
        list.erase(std::next(it).base());
    }
}

}  // namespace

RenderWorld::RenderWorld(Scene& scene) : clock_(scene.GetClock()) {}

void RenderWorld::FrameEnd() {
    Simulate(clock_.DeltaTime());
}

void RenderWorld::Simulate(float dt) {
    // Adding or removing a particle system during this loop would invalidate its iterators.
    for (ParticleSystem* system : particles_) {
        system->Simulate(dt);
    }
    for (TrailRenderer* trail : trails_) {
        trail->Simulate(dt);
    }
}

void RenderWorld::Remove(MeshRenderer& part) {
    Erase(meshes_, part);
}

void RenderWorld::Add(Camera& part) {
    cameras_.push_back(&part);
    cameras_sorted_ = false;
}

void RenderWorld::Remove(Camera& part) {
    Erase(cameras_, part);
}

const std::vector<Camera*>& RenderWorld::Cameras() {
    // Depths may change at any time, so the order is checked on every call; a stable sort keeps
    // cameras of equal depth in the order they came in.
    const auto by_depth = [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); };
    if (!cameras_sorted_ || !std::is_sorted(cameras_.begin(), cameras_.end(), by_depth)) {
        std::stable_sort(cameras_.begin(), cameras_.end(), by_depth);
        cameras_sorted_ = true;
    }
    return cameras_;
}

void RenderWorld::Remove(Light& part) {
    Erase(lights_, part);
}

void RenderWorld::Remove(ParticleSystem& part) {
    Erase(particles_, part);
}

void RenderWorld::Remove(TrailRenderer& part) {
    Erase(trails_, part);
}

void RenderWorld::Remove(BlobShadow& part) {
    Erase(shadows_, part);
}

void RenderWorld::Remove(TerrainRenderer& part) {
    Erase(terrains_, part);
}

}  // namespace engine
