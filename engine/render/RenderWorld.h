#pragma once

#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class BlobShadow;
class Camera;
class Clock;
class Light;
class MeshRenderer;
class ParticleSystem;
class Scene;
class TerrainRenderer;
class TrailRenderer;

// Everything of one scene that the renderer draws, kept up to date by the parts themselves as
// their objects come and go. At the end of every frame it advances the particles and trails
// by the frame's game time, with or without a renderer.
class RenderWorld : public SceneSystem {
  public:
    explicit RenderWorld(Scene& scene);

    void FrameEnd() override;
    // Advances every particle system and trail by `dt` seconds.
    void Simulate(float dt);

    void Add(MeshRenderer& part) { meshes_.push_back(&part); }
    void Remove(MeshRenderer& part);
    void Add(Camera& part);
    void Remove(Camera& part);
    void Add(Light& part) { lights_.push_back(&part); }
    void Remove(Light& part);
    void Add(ParticleSystem& part) { particles_.push_back(&part); }
    void Remove(ParticleSystem& part);
    void Add(TrailRenderer& part) { trails_.push_back(&part); }
    void Remove(TrailRenderer& part);
    void Add(BlobShadow& part) { shadows_.push_back(&part); }
    void Remove(BlobShadow& part);
    void Add(TerrainRenderer& part) { terrains_.push_back(&part); }
    void Remove(TerrainRenderer& part);

    const std::vector<MeshRenderer*>& Meshes() const { return meshes_; }
    // In drawing order: increasing depth, then the order they came in.
    const std::vector<Camera*>& Cameras();
    const std::vector<Light*>& Lights() const { return lights_; }
    // The light that lights the scene: the first one, or null.
    const Light* Sun() const { return lights_.empty() ? nullptr : lights_.front(); }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_; }
    const std::vector<TrailRenderer*>& Trails() const { return trails_; }
    const std::vector<BlobShadow*>& Shadows() const { return shadows_; }
    const std::vector<TerrainRenderer*>& Terrains() const { return terrains_; }

  private:
    const Clock& clock_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<Camera*> cameras_;
    bool cameras_sorted_ = true;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    std::vector<BlobShadow*> shadows_;
    std::vector<TerrainRenderer*> terrains_;
};

}  // namespace engine
