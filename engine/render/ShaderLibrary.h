#pragma once

#include <string>

namespace engine {

// The renderer's GPU programs, built from one source each for desktop OpenGL 3.3 and for
// OpenGL ES 3.0 (phones): only the first lines differ. Needs a current context.
class ShaderLibrary {
  public:
    // The programs, with the uniform locations the renderer sets. The mesh programs read each
    // object's matrices from per-instance attributes at kModelAttribute (four columns) and
    // kNormalMatrixAttribute (three columns).
    static constexpr unsigned kModelAttribute = 8;
    static constexpr unsigned kNormalMatrixAttribute = 12;
    struct MeshProgram {
        unsigned id = 0;
        int view_projection, camera_position, light_direction, light_color, ambient, lit,
            uv_transform, texture, color, alpha_cutoff, fogged, additive, fog, fog_color;
        int shadow_matrix, shadow_map;
    };
    struct TerrainProgram {
        unsigned id = 0;
        int view_projection, model, camera_position, light_direction, light_color, ambient, fog,
            fog_color, weights, layers, tile_inverse, tints, averages, base_distance;
        int shadow_matrix, shadow_map;
    };
    // Depth from the sun, for the shadow map.
    struct ShadowProgram {
        unsigned id = 0;
        int light_matrix;
    };
    struct GrassProgram {
        unsigned id = 0;
        int view_projection, model, camera_position, light_direction, light_color, ambient, fog,
            fog_color, texture, detail_distance, wave, time;
    };
    struct ParticleProgram {
        unsigned id = 0;
        int view_projection, camera_position, camera_right, camera_up, camera_forward, texture, fog,
            fog_color, additive, scene_depth, depth_view, soft;
    };
    struct SkyProgram {
        unsigned id = 0;
        int basis, top, horizon, ground, tint, textured, texture;
        int clouds, cloud_texture, sun_direction, sun_color, ambient;
    };
    struct OverlayProgram {
        unsigned id = 0;
        int screen_size, texture;
    };

    ShaderLibrary() = default;
    ~ShaderLibrary();
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    // Compiles and links every program; false (with the compiler's words in the log) when one
    // fails.
    bool Build(bool gles);
    // The lines put before every source.
    static std::string Prelude(bool gles);

    // The shadowed ones look the sun's shadow map up; the others are for things wholly outside
    // it (and for ribbons, which are unlit).
    MeshProgram mesh;
    MeshProgram mesh_cutout;
    MeshProgram mesh_shadowed;
    MeshProgram mesh_cutout_shadowed;
    TerrainProgram terrain;
    TerrainProgram terrain_shadowed;
    GrassProgram grass;
    ParticleProgram particles;
    SkyProgram sky;
    OverlayProgram overlay;
    ShadowProgram shadow;

  private:
    unsigned Link(const char* name, const std::string& prelude, const char* defines,
                  const char* vertex, const char* fragment);
};

}  // namespace engine
