/*
 * Draws a scene into the window with OpenGL: camera by camera in the world's order, then a
 * two-dimensional overlay on top. For a camera, the draw list is built first, its mesh matrices
 * are uploaded, the sun's depth map is drawn from them, and then come opaque meshes, terrain, sky
 * and see-through items. These steps share the instance stream, the light and shadow members and a
 * small cache of GL state, so their order matters. Code that changes cached state with direct GL
 * calls has to bring the cache back in line. Everything here needs the GL context to be current.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer, so the
// number itself is passed as a pointer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void SetColor(int location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

void SetVec3(int location, const Vec3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

void SetMat4(int location, const Mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

// Packs the fog into one uniform: mode, density, start, end. Mode 0 is no fog, 1 exponential, 2
// exponential squared, and 3 stands for whatever other mode is set.
Vec4 FogVector(const RenderSettings& s) {
    float mode = 0.0f;
    if (s.FogEnabled()) {
        mode = s.GetFogMode() == FogMode::Exponential          ? 1.0f
               : s.GetFogMode() == FogMode::ExponentialSquared ? 2.0f
                                                               : 3.0f;
    }
    return {mode, s.FogDensity(), s.FogStart(), s.FogEnd()};
}

// A template because the programs are different types that share these field names. It binds the
// program directly, past UseProgram, so a caller must reset `current_program_` afterwards.
template <class P>
void SetCommon3d(const P& p, const Mat4& view_projection, const Vec3& camera_position,
                 const Vec4& fog, const Color& fog_color) {
    glUseProgram(p.id);
    SetMat4(p.view_projection, view_projection);
    SetVec3(p.camera_position, camera_position);
    glUniform4f(p.fog, fog.x, fog.y, fog.z, fog.w);
    SetColor(p.fog_color, fog_color);
}

// Writes to whichever program is current, so it has to follow SetCommon3d for the same `p`. The
// alpha of the ambient colour is dropped.
template <class P>
void SetLight(const P& p, const Vec3& direction, const Vec3& color, const Color& ambient) {
    SetVec3(p.light_direction, direction);
    SetVec3(p.light_color, color);
    glUniform3f(p.ambient, ambient.r, ambient.g, ambient.b);
}

// White, fading to clear at the rim: the default particle.
std::shared_ptr<const Texture> MakePuff() {
    constexpr int kSize = 32;
    auto t = std::make_shared<Texture>("particle", kSize, kSize, Color{1, 1, 1, 0});
    t->SetRepeat(false);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres map to -1..1: column 0 gives -0.96875 and column 31 gives 0.96875, so
            // the picture is symmetric about its middle.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            // Falls from the centre to 0 at radius 1 and is then squared for a softer rim: halfway
            // out the alpha is 0.5 * 0.5 = 0.25. Corners lie beyond radius 1, where the clamp
            // keeps them at 0.
            const float a = math::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            t->SetPixel(x, y, {1, 1, 1, a * a});
        }
    }
    return t;
}

// A few white blades on clear ground: the default grass plant, coloured per plant.
std::shared_ptr<const Texture> MakeTuft() {
    constexpr int kSize = 32;
    auto t = std::make_shared<Texture>("grass", kSize, kSize, Color{1, 1, 1, 0});
    t->SetRepeat(false);
    const float bases[] = {0.2f, 0.38f, 0.5f, 0.62f, 0.8f};
    const float leans[] = {-0.15f, -0.05f, 0.02f, 0.08f, 0.18f};
    const float tops[] = {0.45f, 0.15f, 0.0f, 0.2f, 0.4f};
    for (int b = 0; b < 5; ++b) {
        for (int y = 0; y < kSize; ++y) {
            // Row 0 is the top of the picture, where the tips are.
            const float h = 1.0f - (static_cast<float>(y) + 0.5f) / kSize;
            // Blade `b` ends at height 1 - tops[b]: the first stops at 0.55 and the middle one
            // reaches the top edge.
            if (h > 1.0f - tops[b]) {
                continue;
            }
            // The lean grows with height, so a blade bends away from a fixed foot. The first
            // starts at 0.2 * 32 = 6.4 pixels and is near 3.8 at its tip.
            const float centre = (bases[b] + leans[b] * h) * kSize;
            // In pixels: about 2 at the ground, narrowing towards 0.4 at the full height.
            const float half_width = (1.0f - h) * 1.6f + 0.4f;
            for (int x = 0; x < kSize; ++x) {
                if (std::abs(static_cast<float>(x) + 0.5f - centre) <= half_width) {
                    // Darker at the foot, 0.7, and white at full height. The shade depends on the
                    // row alone, so where blades overlap it doesn't matter which is written last.
                    const float shade = 0.7f + 0.3f * h;
                    t->SetPixel(x, y, {shade, shade, shade, 1});
                }
            }
        }
    }
    return t;
}

// The patch a particle is drawn on, centred, a side of 1: first the whole square (for pictures of
// their own), then an octagon round the default puff's visible middle, as one strip each. The
// puff's corners and rim are clear, so the octagon leaves out half the square's pixels and
// nothing that shows.
std::vector<Vec2> ParticleOutlines() {
    // Vertices 0 to 3 are the square and 4 to 11 the octagon; DrawParticles has these positions
    // and counts written into its draw call, so the two must change together.
    std::vector<Vec2> outline = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    // Where the puff's alpha has fallen below 4 %.
    constexpr float kVisible = 0.4f;
    // The corners stand further out than the visible circle so that the flat sides just touch it:
    // 0.4 / cos(22.5 degrees) is about 0.433. With the corners at 0.4 the sides would cut into the
    // puff.
    const float corner = kVisible / std::cos(math::kPi / 8.0f);
    const auto at = [corner](int k) {
        const float angle = math::kPi / 8.0f + static_cast<float>(k) * math::kPi / 4.0f;
        return Vec2(corner * std::cos(angle), corner * std::sin(angle));
    };
    // Corners are numbered round the rim, but a strip needs them zigzagging from side to side: 0,
    // 1, 7, 2, 6 and so on fills the octagon with six triangles and no overlap.
    for (int k : {0, 1, 7, 2, 6, 3, 5, 4}) {
        outline.push_back(at(k));
    }
    return outline;
}

// Soft cloud shapes that tile: a few octaves of smoothed lattice noise, 0 to 1 in red.
std::shared_ptr<const Texture> MakeClouds() {
    constexpr int kSize = 256;
    auto t = std::make_shared<Texture>("clouds", kSize, kSize, Color{0, 0, 0, 1});
    // A repeatable pseudo-random value from 0 to 1 for a lattice point. Coordinates wrap at
    // `period`, so point `period` equals point 0, which is what makes the picture tile. The period
    // is hashed in as well, so that the octaves don't repeat each other's pattern.
    auto lattice = [](int x, int y, int period) {
        unsigned h = static_cast<unsigned>((x % period + period) % period) * 0x8da6b343u ^
                     static_cast<unsigned>((y % period + period) % period) * 0xd8163841u ^
                     static_cast<unsigned>(period) * 0xcb1ab31fu;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h & 0xffffu) / 65535.0f;
    };
    // Eases the blend so that its slope is zero at both ends of a cell; plain linear blending
    // would show the lattice lines as creases.
    auto smooth = [](float v) { return v * v * (3.0f - 2.0f * v); };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float value = 0.0f;
            float weight = 0.5f;
            // Four octaves, with periods 4, 8, 16 and 32 and weights 0.5, 0.25, 0.125 and 0.0625.
            // Each period divides the picture's width evenly, which tiling depends on.
            for (int period = 4; period <= 32; period *= 2) {
                const float fx = static_cast<float>(x) * static_cast<float>(period) / kSize;
                const float fy = static_cast<float>(y) * static_cast<float>(period) / kSize;
                // The cell and the place within it. For x = 255 and period 4, fx is about 3.98:
                // cell 3, whose right-hand neighbour 4 wraps round to 0.
                const int ix = static_cast<int>(fx);
                const int iy = static_cast<int>(fy);
                const float tx = smooth(fx - static_cast<float>(ix));
                const float ty = smooth(fy - static_cast<float>(iy));
                const float top =
                    math::Lerp(lattice(ix, iy, period), lattice(ix + 1, iy, period), tx);
                const float bottom =
                    math::Lerp(lattice(ix, iy + 1, period), lattice(ix + 1, iy + 1, period), tx);
                value += weight * math::Lerp(top, bottom, ty);
                weight *= 0.5f;
            }
            // The weights add up to 0.9375, so the sum is stretched: 0.1 and below becomes 0, and
            // the largest possible sum comes to about 0.985.
            const float v = math::Clamp01((value - 0.1f) / 0.85f);
            t->SetPixel(x, y, {v, v, v, 1});
        }
    }
    return t;
}

}  // namespace

// Creates the GL objects that last as long as the renderer. If the shaders fail, the rest is still
// created, so the destructor has the same work to do, and Render returns early on `ready_`.
Renderer::Renderer(bool gles)
    : gles_(gles),
      shaders_(std::make_unique<ShaderLibrary>()),
      cache_(std::make_unique<GpuCache>()),
      puff_(MakePuff()),
      tuft_(MakeTuft()),
      clouds_(MakeClouds()) {
    ready_ = shaders_->Build(gles_);
    if (!ready_) {
        Log::Error("renderer: shaders could not be built; nothing will be drawn");
    }
    // Stays without attributes. The sky needs no vertex data, but a core profile refuses to draw
    // unless some vertex array is bound.
    glGenVertexArrays(1, &sky_vao_);

    // Particles are drawn instanced: the outline of one patch, then one record a particle.
    glGenVertexArrays(1, &particle_vao_);
    glGenBuffers(1, &particle_corner_vbo_);
    glBindVertexArray(particle_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_corner_vbo_);
    const std::vector<Vec2> outlines = ParticleOutlines();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(outlines.size() * sizeof(Vec2)),
                 outlines.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The pointer records the buffer bound at this moment, so the corner buffer must be bound
    // before this call; later bindings don't affect it.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // The particles' own records come from the particle stream, at each system's range.
    for (unsigned attribute = 4; attribute <= 6; ++attribute) {
        // A divisor of 1 moves these on once per particle instead of once per corner. Only the
        // enabling and the divisors are fixed here: DrawParticles sets the pointers before it
        // draws.
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }

    glGenVertexArrays(1, &trail_vao_);
    glBindVertexArray(trail_vao_);
    // The stream's buffer is captured once, here and again for the overlay below, so Name() must
    // stay the same for the renderer's lifetime.
    glBindBuffer(GL_ARRAY_BUFFER, trail_stream_.Name());
    GpuCache::DescribeVertices();

    glGenVertexArrays(1, &overlay_vao_);
    glGenBuffers(1, &overlay_ibo_);
    glBindVertexArray(overlay_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlay_stream_.Name());
    // The element buffer binding belongs to the vertex array, so from now on binding
    // `overlay_vao_` brings this index buffer with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlay_ibo_);
    const GLsizei stride = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    // Four bytes as packed by Mesh::PackColor; GL_TRUE scales them from 0..255 to 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(OverlayVertex, color)));
    // Unbound so that a later element buffer binding cannot change the overlay's vertex array.
    glBindVertexArray(0);

    glEnable(GL_DEPTH_TEST);
    // Equal depths must pass: the sky is drawn at the far plane, the very depth the buffer is
    // cleared to, and a strict comparison would reject it.
    glDepthFunc(GL_LEQUAL);
    // Triangles face where cross(b - a, c - a) points; the flip of z into clip space makes
    // those run clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    CreateShadowMap();
}

// Makes a depth texture and a framebuffer that writes only to it. Failure isn't fatal: `shadows_`
// stays false, DrawShadowMap then returns at once, and meshes are drawn with the unshadowed
// programs.
void Renderer::CreateShadowMap() {
    glGenTextures(1, &shadow_texture_);
    glBindTexture(GL_TEXTURE_2D, shadow_texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A shader lookup now returns the result of comparing its reference depth with the stored one,
    // passing when it is nearer or equal, instead of returning the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadow_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture_, 0);
    // There is no colour attachment, so drawing to and reading from colour are both turned off;
    // otherwise some contexts report the framebuffer as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadows_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!shadows_) {
        Log::Warning("renderer: no shadow map on this context; objects cast no shadows");
    }
}

// The same context as in the constructor has to be current, or these names would be deleted in the
// wrong place.
Renderer::~Renderer() {
    glDeleteFramebuffers(1, &shadow_fbo_);
    glDeleteTextures(1, &shadow_texture_);
    glDeleteVertexArrays(1, &sky_vao_);
    glDeleteVertexArrays(1, &particle_vao_);
    glDeleteBuffers(1, &particle_corner_vbo_);
    glDeleteVertexArrays(1, &trail_vao_);
    glDeleteVertexArrays(1, &overlay_vao_);
    glDeleteBuffers(1, &overlay_ibo_);
}

// Draws one frame. Statistics are reset even when nothing can be drawn, so they don't show an
// earlier frame's numbers. The early return comes before WaitForRoom, which keeps each wait paired
// with a FrameDrawn.
void Renderer::Render(Scene& scene, int width, int height, float time) {
    stats_ = {};
    if (!ready_ || width <= 0 || height <= 0) {
        return;
    }
    throttle_.WaitForRoom();
    // -1 matches no real state, so the first SetBlend, SetCulling and SetDecal of the frame issue
    // their GL calls whatever state the context was left in.
    blend_state_ = cull_state_ = decal_state_ = -1;
    current_program_ = 0;
    current_material_ = nullptr;
    // glClear obeys both the scissor and the depth mask, so the scissor goes off and depth writes
    // go on before the clear; otherwise part of the window or the old depths could survive.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A scene without a RenderWorld draws no cameras but still gets the black background and the
    // overlay.
    if (RenderWorld* world = scene.FindSystem<RenderWorld>()) {
        const RenderSettings& settings = scene.System<RenderSettings>();
        for (const Camera* camera : world->Cameras()) {
            DrawCamera(*world, settings, *camera, width, height, time);
        }
    }
    DrawOverlay(width, height);
    glBindVertexArray(0);
    throttle_.FrameDrawn();
}

// Clears only inside the scissor rectangle, so DrawCamera must set that and turn depth writes on
// first.
void Renderer::Clear(const Camera& camera) {
    switch (camera.Clear()) {
        case CameraClear::Sky:
            // The colours are left alone because DrawSky later covers the pixels that nothing
            // opaque has taken.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::SolidColor: {
            const Color& c = camera.Background();
            // The background's own alpha is ignored, so the window stays opaque.
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        // Depths survive too, so this camera's objects are tested against what earlier cameras
        // drew in the same place.
        case CameraClear::Nothing:
            break;
    }
}

// Uniforms belong to their program, so the camera's values are written to each of these programs
// once, ahead of its draws. The light members must already be set for this camera. The sky, shadow
// and overlay programs get theirs where they are used.
void Renderer::SetCameraUniforms(const RenderSettings& settings, const Camera& camera) {
    const Mat4& vp = draw_list_.ViewProjection();
    const Vec3& eye = draw_list_.CameraPosition();
    const Vec4 fog = FogVector(settings);
    const Color& fog_color = settings.FogColor();
    const Color& ambient = settings.AmbientColor();
    for (const ShaderLibrary::MeshProgram* p : MeshPrograms()) {
        SetCommon3d(*p, vp, eye, fog, fog_color);
        SetLight(*p, light_direction_, light_color_, ambient);
        glUniform1i(p->texture, 0);
    }
    for (const ShaderLibrary::TerrainProgram* t : TerrainPrograms()) {
        SetCommon3d(*t, vp, eye, fog, fog_color);
        SetLight(*t, light_direction_, light_color_, ambient);
        // Unit 0 holds the weights and units 1 to 4 the layers, the same units to which
        // DrawTerrainChunks binds the textures.
        const GLint units[4] = {1, 2, 3, 4};
        glUniform1i(t->weights, 0);
        glUniform1iv(t->layers, 4, units);
    }
    const auto& g = shaders_->grass;
    SetCommon3d(g, vp, eye, fog, fog_color);
    SetLight(g, light_direction_, light_color_, ambient);
    glUniform1i(g.texture, 0);
    const auto& p = shaders_->particles;
    SetCommon3d(p, vp, eye, fog, fog_color);
    SetVec3(p.camera_right, camera.Object().Right());
    SetVec3(p.camera_up, camera.Object().Up());
    SetVec3(p.camera_forward, camera.Object().Forward());
    glUniform1i(p.texture, 0);
    // Programs were bound here without UseProgram, so the cache no longer tells the truth; 0 makes
    // the next UseProgram bind for real.
    current_program_ = 0;
    current_material_ = nullptr;
}

// Draws one camera's view into its rectangle of the window. The draw list feeds all the steps that
// follow, so it is built first, and a rectangle that rounds to nothing ends the work before any GL
// call.
void Renderer::DrawCamera(RenderWorld& world, const RenderSettings& settings, const Camera& camera,
                          int width, int height, float time) {
    draw_list_.Build(world, camera, width, height);
    const ViewportRect& r = draw_list_.Rect();
    const GLint x = static_cast<GLint>(std::lround(r.x));
    const GLint y = static_cast<GLint>(std::lround(r.y));
    // The edges are rounded, not the size, so neighbouring views meet without a gap or overlap.
    // Two views 400.5 wide, side by side, get 401 pixels from 0 and 400 pixels from 401.
    const GLsizei w = static_cast<GLsizei>(std::lround(r.x + r.width)) - x;
    const GLsizei h = static_cast<GLsizei>(std::lround(r.y + r.height)) - y;
    if (w <= 0 || h <= 0) {
        return;
    }
    ++stats_.cameras;
    stats_.culled += draw_list_.CulledCount();
    glViewport(x, y, w, h);
    // The viewport doesn't limit glClear; only the scissor keeps Clear from wiping other cameras'
    // views.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    Clear(camera);

    const Light* sun = world.Sun();
    // Without a light the direction still points straight down, because DrawShadowMap normalizes
    // it and a zero vector would give NaNs; the black colour removes the light itself.
    light_direction_ = sun ? sun->Direction() : Vec3(0.0f, -1.0f, 0.0f);
    light_color_ =
        sun ? Vec3(sun->GetColor().r, sun->GetColor().g, sun->GetColor().b) * sun->Intensity()
            : Vec3(0.0f);
    // Must come before the shadow map, which draws from the same uploaded matrices.
    UploadInstances();
    shadowed_ = DrawShadowMap(camera);
    if (shadowed_) {
        // Drawing the shadow map changed the viewport and turned the scissor off. When it returns
        // false it has touched neither, so there is nothing to restore.
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
    }
    // Both calls wait until the shadow map is done: the second needs its matrix, and between them
    // they leave the program cache reset for the draws below.
    SetCameraUniforms(settings, camera);
    SetShadowUniforms();

    SetBlend(BlendMode::Opaque);
    const std::vector<DrawList::Item>& opaque = draw_list_.Opaque();
    // Copies of one mesh in one material go in one call, split where they come in or out of
    // the shadow map's reach.
    for (size_t first = 0; first < opaque.size();) {
        const bool shadowed = ReceivesShadow(opaque[first]);
        size_t end = first + 1;
        while (end < opaque.size() && opaque[end].mesh == opaque[first].mesh &&
               opaque[end].material == opaque[first].material &&
               ReceivesShadow(opaque[end]) == shadowed) {
            ++end;
        }
        // Batches must be drawn in list order and in full, because DrawMeshes takes its matrices
        // from a counter that runs along the upload.
        DrawMeshes(opaque[first], static_cast<int>(end - first), shadowed);
        first = end;
    }
    for (int i = 0; i < draw_list_.TerrainCount(); ++i) {
        DrawTerrain(draw_list_.Terrains()[static_cast<size_t>(i)], settings, time);
    }
    // After the opaque things, and before the see-through ones: those write no depth, so a sky
    // drawn later would paint over them.
    if (camera.Clear() == CameraClear::Sky) {
        DrawSky(settings, camera);
    }
    StreamTransparent();
    // The depth copy is taken once opaque meshes and terrain are in place, and only for a
    // perspective camera that has particles to draw; otherwise the condition stops before Capture
    // is called.
    soft_particles_ = !particle_instances_.empty() && !camera.Orthographic() &&
                      scene_depth_.Capture(width, height, x, y, w, h);
    if (soft_particles_) {
        const auto& p = shaders_->particles;
        UseProgram(p.id);
        // Unit 7 is where DrawParticles binds the captured depth. The view vector holds one over
        // the window's size, not the camera rectangle's, then the near and far distances.
        glUniform1i(p.scene_depth, 7);
        glUniform4f(p.depth_view, 1.0f / static_cast<float>(width),
                    1.0f / static_cast<float>(height), camera.NearClip(), camera.FarClip());
    }
    const std::vector<DrawList::Item>& transparent = draw_list_.Transparent();
    // The index goes along with the item because StreamTransparent filed each item's range under
    // it. Meshes go one at a time here, so that they keep their place between particles and
    // trails.
    for (size_t i = 0; i < transparent.size(); ++i) {
        const DrawList::Item& item = transparent[i];
        switch (item.kind) {
            case DrawList::Kind::Mesh:
                DrawMeshes(item, 1, ReceivesShadow(item));
                break;
            case DrawList::Kind::Particles:
                DrawParticles(*item.particles, i);
                break;
            case DrawList::Kind::Trail:
                DrawTrail(*item.trail, i);
                break;
        }
    }
    // Leaves blending off and depth writes on, in GL and in the cache alike, for the next camera
    // or the overlay.
    SetBlend(BlendMode::Opaque);
    SetDecal(false);
    glDisable(GL_SCISSOR_TEST);
}

// Material uniforms live in the program, so a change of program also forgets the material. One
// material drawn first with shadows and then without uses two programs and has to be applied to
// both.
void Renderer::UseProgram(unsigned program) {
    if (current_program_ != program) {
        glUseProgram(program);
        current_program_ = program;
        current_material_ = nullptr;
    }
}

// Sets blending and depth writes together: see-through things are tested against depth but don't
// write it, so they don't hide each other. Cutout counts as opaque here. Code that changes the
// depth mask directly must put it back, as the early return would not notice.
void Renderer::SetBlend(BlendMode mode) {
    const int state = mode == BlendMode::Transparent ? 1 : mode == BlendMode::Additive ? 2 : 0;
    if (state == blend_state_) {
        return;
    }
    blend_state_ = state;
    if (state == 0) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // The window's alpha stays opaque, so screenshots show what the window shows.
    if (state == 1) {
        // Alpha 0.25 of white over a grey of 0.4 gives 0.25 + 0.75 * 0.4 = 0.55. The additive case
        // below keeps the whole background and gives 0.65.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
}

void Renderer::SetCulling(bool cull) {
    if (static_cast<int>(cull) == cull_state_) {
        return;
    }
    cull_state_ = cull ? 1 : 0;
    if (cull) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void Renderer::SetDecal(bool decal) {
    if (static_cast<int>(decal) == decal_state_) {
        return;
    }
    decal_state_ = decal ? 1 : 0;
    if (decal) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // A negative offset pulls decals towards the viewer, so they win the depth test against
        // the surface they lie on instead of flickering with it.
        glPolygonOffset(-1.0f, -4.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// Expects the program of `p` to be current already. Blend, culling and decal state go through the
// cached setters, so materials that agree on them cost no extra GL calls.
void Renderer::ApplyMaterial(const Material& material, const ShaderLibrary::MeshProgram& p) {
    SetColor(p.color, material.GetColor());
    const Vec2& tiling = material.TextureTiling();
    const Vec2& offset = material.TextureOffset();
    glUniform4f(p.uv_transform, tiling.x, tiling.y, offset.x, offset.y);
    glUniform1f(p.lit, material.Lit() ? 1.0f : 0.0f);
    glUniform1f(p.fogged, material.Fogged() ? 1.0f : 0.0f);
    glUniform1f(p.additive, material.Blend() == BlendMode::Additive ? 1.0f : 0.0f);
    glUniform1f(p.alpha_cutoff, material.AlphaCutoff());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_->Upload(material.GetTexture().get()));
    SetBlend(material.Blend());
    SetCulling(!material.DoubleSided());
    SetDecal(material.Decal());
    // Remembered by address only. SetCameraUniforms clears it, so a change to the material is
    // picked up by the next camera at the latest.
    current_material_ = &material;
}

// The matrices of every mesh the camera draws, in drawing order: opaque ones, then the
// see-through ones.
void Renderer::UploadInstances() {
    instances_.clear();
    for (const DrawList::Item& item : draw_list_.Opaque()) {
        instances_.push_back({item.model, item.normal_matrix});
    }
    for (const DrawList::Item& item : draw_list_.Transparent()) {
        // Particles and trails take no slot, which matches DrawCamera: it calls DrawMeshes for
        // exactly the items counted here.
        if (item.kind == DrawList::Kind::Mesh) {
            instances_.push_back({item.model, item.normal_matrix});
        }
    }
    // DrawMeshes moves this on with each call, while DrawShadowMap counts for itself and leaves it
    // at 0.
    next_instance_ = 0;
    if (!instances_.empty()) {
        instance_stream_.Write(instances_);
    }
}

// Gathers the particles and ribbons of all see-through items so that each stream is written once
// per camera. Ranges are filed by item index: for a system of 10 particles, a mesh and a system of
// 5, the systems get first 0, count 10 and first 10, count 5. The mesh's entry isn't read.
void Renderer::StreamTransparent() {
    const std::vector<DrawList::Item>& items = draw_list_.Transparent();
    transparent_ranges_.assign(items.size(), Range{});
    particle_instances_.clear();
    trail_vertices_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawList::Item& item = items[i];
        Range& range = transparent_ranges_[i];
        if (item.kind == DrawList::Kind::Particles) {
            range.first = particle_instances_.size();
            AppendParticles(*item.particles);
            range.count = particle_instances_.size() - range.first;
        } else if (item.kind == DrawList::Kind::Trail) {
            // Built anew for each camera, since the ribbon's shape is worked out from the camera's
            // position.
            item.trail->BuildRibbon(draw_list_.CameraPosition(), ribbon_);
            range.first = trail_vertices_.size();
            MeshBuilder::AppendRibbonStrip(ribbon_.data(), static_cast<int>(ribbon_.size()),
                                           trail_vertices_);
            range.count = trail_vertices_.size() - range.first;
        }
    }
    if (!particle_instances_.empty()) {
        particle_stream_.Write(particle_instances_);
    }
    if (!trail_vertices_.empty()) {
        trail_stream_.Write(trail_vertices_);
    }
}

// Draws the opaque, lit meshes as seen from the sun and returns whether there is a map to use. A
// false return comes before any GL state is touched. A true one leaves the window's framebuffer
// bound but the viewport and scissor changed, for the caller to restore.
bool Renderer::DrawShadowMap(const Camera& camera) {
    if (!shadows_ || camera.Orthographic() || draw_list_.Opaque().empty()) {
        return false;
    }
    // A square of ground from a little behind the camera to well ahead of it, seen along the
    // sun's rays; its centre moves in whole texels so the shadows' edges hold still.
    const SceneObject& eye = camera.Object();
    Vec3 ahead = eye.Forward();
    ahead.y = 0.0f;
    // A camera looking straight up or down has no direction left in plan; +z stands in, since
    // normalizing a vector near zero would fail.
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vec3(0.0f, 0.0f, 1.0f);
    // With the centre 0.7 of the reach ahead, the square runs from roughly 0.3 of the reach behind
    // the camera to 1.7 ahead of it.
    const Vec3 centre = eye.Position() + ahead * (0.7f * kShadowReach);
    const Vec3 rays = glm::normalize(light_direction_);
    // lookAt breaks down when the up vector is parallel to the view, so a nearly vertical sun
    // takes z as up.
    const Vec3 up = std::abs(rays.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    // The eye stands 200 units from the centre towards the sun. With the depth range of 1 to 400
    // below, the map takes in casters up to 199 units on the sun's side and 200 beyond the centre.
    Mat4 view = glm::lookAt(centre - rays * 200.0f, centre, up);
    const float texel = 2.0f * kShadowReach / static_cast<float>(kShadowSize);
    const Vec4 origin = view * Vec4(centre, 1.0f);
    view = glm::translate(Mat4(1.0f), Vec3(std::round(origin.x / texel) * texel - origin.x,
                                           std::round(origin.y / texel) * texel - origin.y, 0.0f)) *
           view;
    const Mat4 projection =
        glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 400.0f);
    // Takes world positions to -1..1 across the square. Kept as a member because ReceivesShadow
    // and SetShadowUniforms use it for the rest of this camera.
    shadow_matrix_ = projection * view;

    // The previous camera may have left the map bound for reading on unit 6; having a texture
    // bound for sampling while drawing into it gives undefined results.
    glActiveTexture(GL_TEXTURE6);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    // The camera's scissor would otherwise limit both the clear and the drawing to its own
    // rectangle of the window.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    SetBlend(BlendMode::Opaque);
    // Brings the cached decal state to off before polygon offset is switched on directly below. It
    // is switched off again at the end, so the cache is still right afterwards.
    SetDecal(false);
    // Both faces, pushed back a little, so that no surface shades itself.
    SetCulling(false);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    const auto& p = shaders_->shadow;
    UseProgram(p.id);
    SetMat4(p.light_matrix, shadow_matrix_);
    const std::vector<DrawList::Item>& opaque = draw_list_.Opaque();
    // Position in the uploaded matrices, which begin with the opaque items in this same order.
    size_t instance = 0;
    for (size_t first = 0; first < opaque.size();) {
        size_t end = first + 1;
        while (end < opaque.size() && opaque[end].mesh == opaque[first].mesh &&
               opaque[end].material == opaque[first].material) {
            ++end;
        }
        const Material& material = *opaque[first].material;
        // Pictures on the horizon and unlit things (lamps, flames) cast nothing; of the rest only
        // the runs of copies that stand near the square are drawn.
        if (material.Lit() && material.Blend() == BlendMode::Opaque) {
            const GpuCache::MeshBuffers buffers = cache_->Upload(*opaque[first].mesh);
            glBindVertexArray(buffers.vao);
            // Copies out of reach split a batch into runs. With five copies starting at instance
            // 10 and only the third out of reach, two are drawn from 10 and two from 13.
            for (size_t run = first; run < end;) {
                if (!CastsIntoShadowMap(opaque[run], centre)) {
                    ++run;
                    continue;
                }
                size_t run_end = run + 1;
                while (run_end < end && CastsIntoShadowMap(opaque[run_end], centre)) {
                    ++run_end;
                }
                BindInstances(instance + (run - first));
                glDrawElementsInstanced(GL_TRIANGLES, buffers.index_count, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(run_end - run));
                ++stats_.draw_calls;
                stats_.triangles += static_cast<std::int64_t>(buffers.index_count / 3) *
                                    static_cast<std::int64_t>(run_end - run);
                run = run_end;
            }
        }
        // Moves on for batches that cast nothing as well; otherwise later meshes would be drawn
        // with the wrong matrices.
        instance += end - first;
        first = end;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Whether a mesh's bounds come near the shadow map's square round `centre` (in plan).
bool Renderer::CastsIntoShadowMap(const DrawList::Item& item, const Vec3& centre) const {
    const Vec3 low = item.mesh->BoundsMin();
    const Vec3 high = item.mesh->BoundsMax();
    const Vec3 middle = Vec3(item.model * Vec4(0.5f * (low + high), 1.0f));
    // Two column lengths are added, which is generous: an unscaled mesh gets 2, so one with a
    // diagonal of 4 counts as having a radius of 4, not 2.
    const float scale = glm::length(Vec3(item.model[0])) + glm::length(Vec3(item.model[2]));
    const float radius = 0.5f * glm::length(high - low) * scale;
    const Vec2 apart(middle.x - centre.x, middle.z - centre.z);
    // Shadows fall long when the sun is low: a tall thing beyond the square still reaches in.
    return glm::length(apart) < 1.5f * kShadowReach + radius;
}

// Whether a mesh at `model` with these bounds comes into the shadow map's square, as the sun
// sees it: the map's projection has no perspective, so a bounding sphere stays a circle of the
// same size.
bool Renderer::ReceivesShadow(const Vec3& low, const Vec3& high, const Mat4& model) const {
    // Without a map the answer is no for everything, which steers all draws to the unshadowed
    // programs.
    if (!shadowed_) {
        return false;
    }
    const Vec3 middle = Vec3(model * Vec4(0.5f * (low + high), 1.0f));
    // The longest column is the largest stretch along the mesh's axes, so the sphere isn't too
    // small for a mesh scaled unevenly.
    const float scale = std::max(
        {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    // In the map's units, where kShadowReach is 1: a mesh with a radius of a tenth of the reach
    // still counts while its middle is within 1.1.
    const float reach = 1.0f + 0.5f * glm::length(high - low) * scale / kShadowReach;
    const Vec4 at = shadow_matrix_ * Vec4(middle, 1.0f);
    // An orthographic projection leaves w at 1, so no division is needed before comparing.
    return std::abs(at.x) < reach && std::abs(at.y) < reach;
}

bool Renderer::ReceivesShadow(const DrawList::Item& item) const {
    return ReceivesShadow(item.mesh->BoundsMin(), item.mesh->BoundsMax(), item.model);
}

// The order is part of the contract: DrawMeshes picks a program by index, 1 for cutout plus 2 for
// shadowed.
std::array<const ShaderLibrary::MeshProgram*, 4> Renderer::MeshPrograms() const {
    return {&shaders_->mesh, &shaders_->mesh_cutout, &shaders_->mesh_shadowed,
            &shaders_->mesh_cutout_shadowed};
}

// Index 0 is unshadowed and 1 shadowed, as DrawTerrain expects.
std::array<const ShaderLibrary::TerrainProgram*, 2> Renderer::TerrainPrograms() const {
    return {&shaders_->terrain, &shaders_->terrain_shadowed};
}

void Renderer::SetShadowUniforms() {
    glActiveTexture(GL_TEXTURE6);
    // With no map for this camera, unit 6 is emptied so that an earlier camera's map doesn't stay
    // bound.
    glBindTexture(GL_TEXTURE_2D, shadowed_ ? shadow_texture_ : 0);
    glActiveTexture(GL_TEXTURE0);
    for (const ShaderLibrary::MeshProgram* m : MeshPrograms()) {
        glUseProgram(m->id);
        SetMat4(m->shadow_matrix, shadow_matrix_);
        // The map needs a unit to itself: GL refuses to draw when two samplers of different types
        // in one program point to the same unit.
        glUniform1i(m->shadow_map, 6);
    }
    for (const ShaderLibrary::TerrainProgram* t : TerrainPrograms()) {
        glUseProgram(t->id);
        SetMat4(t->shadow_matrix, shadow_matrix_);
        glUniform1i(t->shadow_map, 6);
    }
    // As in SetCameraUniforms, the direct binds above have made the cached program wrong.
    current_program_ = 0;
}

// Points the per-instance matrices at the `first`-th uploaded one onwards.
void Renderer::BindInstances(size_t first) {
    // The pointers are stored in the bound vertex array, so the mesh's must be bound before this
    // is called. A mesh keeps the pointers of its last draw, which is why this runs before each
    // instanced mesh draw.
    glBindBuffer(GL_ARRAY_BUFFER, instance_stream_.Name());
    const size_t base = first * sizeof(Instance);
    const GLsizei stride = sizeof(Instance);
    // A matrix attribute takes one location per column, so the 4 by 4 matrix fills four in a row
    // and the normal matrix three.
    for (unsigned c = 0; c < 4; ++c) {
        const unsigned at = ShaderLibrary::kModelAttribute + c;
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(Instance, model) + c * sizeof(Vec4)));
        glVertexAttribDivisor(at, 1);
    }
    for (unsigned c = 0; c < 3; ++c) {
        const unsigned at = ShaderLibrary::kNormalMatrixAttribute + c;
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(Instance, normal_matrix) + c * sizeof(Vec3)));
        glVertexAttribDivisor(at, 1);
    }
}

// Draws `count` copies of one mesh in one material, using the next `count` uploaded matrices. The
// copies must therefore be neighbours in the draw list, and `item` supplies only their shared mesh
// and material.
void Renderer::DrawMeshes(const DrawList::Item& item, int count, bool shadowed) {
    const Material& material = *item.material;
    const bool cutout = material.Blend() == BlendMode::Cutout;
    // A shadowed cutout is 1 + 2 = 3, the last of the MeshPrograms; a plain opaque mesh is 0.
    const auto& p = *MeshPrograms()[(cutout ? 1 : 0) + (shadowed ? 2 : 0)];
    UseProgram(p.id);
    if (current_material_ != &material) {
        ApplyMaterial(material, p);
    }
    const GpuCache::MeshBuffers buffers = cache_->Upload(*item.mesh);
    glBindVertexArray(buffers.vao);
    // Comes after the mesh's vertex array is bound, since it writes the matrix pointers into it.
    BindInstances(next_instance_);
    next_instance_ += static_cast<size_t>(count);
    glDrawElementsInstanced(GL_TRIANGLES, buffers.index_count, GL_UNSIGNED_INT, nullptr, count);
    ++stats_.draw_calls;
    stats_.triangles += static_cast<std::int64_t>(buffers.index_count / 3) * count;
}

// Draws chunks of one terrain with one program. A terrain partly in shadow comes through here
// twice, and the uniforms are written both times because each program keeps its own.
void Renderer::DrawTerrainChunks(TerrainRenderer& terrain, const Mat4& model,
                                 const ShaderLibrary::TerrainProgram& p,
                                 const std::vector<const Mesh*>& chunks) {
    UseProgram(p.id);
    SetMat4(p.model, model);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_->Upload(&terrain.WeightMap()));
    // These arrays have room for four layers, so kMaxLayers must not grow past 4 without them and
    // the uniform counts below.
    float tile_inverse[4];
    float tints[16];
    float averages[16];
    for (int i = 0; i < TerrainRenderer::kMaxLayers; ++i) {
        const TerrainRenderer::Layer& layer = terrain.GetLayer(i);
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE1 + i));
        glBindTexture(GL_TEXTURE_2D, cache_->Upload(layer.texture.get()));
        // Turns a distance into texture repeats by multiplication: a tile 5 units wide gives 0.2.
        // The tile size must not be zero.
        tile_inverse[i] = 1.0f / layer.tile_size;
        const Color average = terrain.LayerAverage(i);
        const Color tint = layer.tint;
        const float t[4] = {tint.r, tint.g, tint.b, tint.a};
        const float a[4] = {average.r, average.g, average.b, average.a};
        std::copy(t, t + 4, tints + 4 * i);
        std::copy(a, a + 4, averages + 4 * i);
    }
    glUniform4fv(p.tile_inverse, 1, tile_inverse);
    glUniform4fv(p.tints, 4, tints);
    glUniform4fv(p.averages, 4, averages);
    glUniform1f(p.base_distance, terrain.BaseMapDistance());
    for (const Mesh* chunk : chunks) {
        const GpuCache::MeshBuffers buffers = cache_->Upload(*chunk);
        glBindVertexArray(buffers.vao);
        glDrawElements(GL_TRIANGLES, buffers.index_count, GL_UNSIGNED_INT, nullptr);
        ++stats_.draw_calls;
        stats_.triangles += buffers.index_count / 3;
    }
    // Unit 0 is made active again because other code, such as the grass below, binds its texture
    // without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
}

// Draws the ground in up to two passes, chunks outside the shadow map and then those inside it,
// followed by the grass. Terrain is only moved, not turned or scaled, so its matrix is a plain
// translation.
void Renderer::DrawTerrain(const DrawList::TerrainPart& part, const RenderSettings& /*settings*/,
                           float time) {
    TerrainRenderer& terrain = *part.terrain;
    const Mat4 model = glm::translate(Mat4(1.0f), terrain.Origin());
    SetBlend(BlendMode::Opaque);
    SetDecal(false);
    // Terrain is seen from above; the skirts along the pieces' edges face both ways.
    SetCulling(false);
    // The lists are members so that their memory is reused; they are emptied here because they
    // still hold the last terrain's chunks.
    terrain_chunks_[0].clear();
    terrain_chunks_[1].clear();
    for (const TerrainRenderer::ChunkDraw& chunk : part.chunks) {
        const bool shadowed =
            ReceivesShadow(chunk.mesh->BoundsMin(), chunk.mesh->BoundsMax(), model);
        terrain_chunks_[shadowed ? 1 : 0].push_back(chunk.mesh);
    }
    for (int shadowed = 0; shadowed < 2; ++shadowed) {
        if (!terrain_chunks_[shadowed].empty()) {
            DrawTerrainChunks(terrain, model, *TerrainPrograms()[static_cast<size_t>(shadowed)],
                              terrain_chunks_[shadowed]);
        }
    }
    if (part.grass.empty()) {
        return;
    }
    const auto& g = shaders_->grass;
    UseProgram(g.id);
    SetMat4(g.model, model);
    glUniform1f(g.detail_distance, terrain.DetailDistance());
    glUniform3f(g.wave, terrain.WavingAmount(), terrain.WavingSpeed(), terrain.WavingStrength());
    glUniform1f(g.time, time);
    for (const TerrainRenderer::GrassDraw& draw : part.grass) {
        const TerrainRenderer::GrassLayer& layer = terrain.GetGrassLayer(draw.layer);
        // A layer without a picture of its own gets the built-in tuft.
        glBindTexture(GL_TEXTURE_2D,
                      cache_->Upload(layer.texture ? layer.texture.get() : tuft_.get()));
        const GpuCache::GrassBuffers buffers = cache_->Upload(*draw.batch);
        glBindVertexArray(buffers.vao);
        // A plant is two triangles, hence six indices.
        glDrawElements(GL_TRIANGLES, buffers.plants * 6, GL_UNSIGNED_INT, nullptr);
        ++stats_.draw_calls;
        stats_.triangles += 2 * static_cast<std::int64_t>(buffers.plants);
    }
}

// Fills the pixels still at the far depth with one large triangle. It sets its own uniforms,
// including the sun's, from the members DrawCamera has filled in.
void Renderer::DrawSky(const RenderSettings& settings, const Camera& camera) {
    const RenderSettings::Sky& sky = settings.GetSky();
    const auto& p = shaders_->sky;
    UseProgram(p.id);
    SetBlend(BlendMode::Opaque);
    SetCulling(false);
    SetDecal(false);
    // Drawn last of the opaque things, at the far plane, so only uncovered pixels pay for it.
    glDepthMask(GL_FALSE);
    const SceneObject& eye = camera.Object();
    const float aspect =
        draw_list_.Rect().height > 0.0f ? draw_list_.Rect().width / draw_list_.Rect().height : 1.0f;
    // Half the view's height at distance 1. An orthographic camera gets 0, so all its rays are
    // parallel and it sees a single direction of the sky.
    const float reach =
        camera.Orthographic() ? 0.0f : std::tan(camera.FieldOfView() * 0.5f * math::kDegToRad);
    // Multiplying this by (x, y, 1), with x and y from -1 to 1, gives the ray through that point
    // of the view. With a 90 degree field of view and an aspect of 2, the middle of the right edge
    // looks along forward + 2 * right.
    const glm::mat3 basis(eye.Right() * reach * aspect, eye.Up() * reach, eye.Forward());
    glUniformMatrix3fv(p.basis, 1, GL_FALSE, glm::value_ptr(basis));
    SetColor(p.top, sky.top);
    SetColor(p.horizon, sky.horizon);
    SetColor(p.ground, sky.ground);
    SetColor(p.tint, sky.tint);
    glUniform1f(p.textured, sky.texture ? 1.0f : 0.0f);
    glUniform1i(p.texture, 0);
    glUniform1f(p.clouds, sky.clouds);
    glUniform1i(p.cloud_texture, 1);
    SetVec3(p.sun_direction, light_direction_);
    SetVec3(p.sun_color, light_color_);
    const Color& ambient = settings.AmbientColor();
    glUniform3f(p.ambient, ambient.r, ambient.g, ambient.b);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, cache_->Upload(clouds_.get()));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_->Upload(sky.texture.get()));
    glBindVertexArray(sky_vao_);
    // No attribute is enabled in this vertex array, so the three corners can be told apart only by
    // their vertex number.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Put back by hand: the mask was changed behind SetBlend's back, and its cached state already
    // says opaque.
    glDepthMask(GL_TRUE);
    ++stats_.draw_calls;
    stats_.triangles += 1;
}

// Adds one system's visible particles to the shared list, sorted for the current camera. The sort
// covers this system alone; its place among other see-through things comes from the draw list.
void Renderer::AppendParticles(const ParticleSystem& system) {
    const std::vector<ParticleSystem::Particle>& particles = system.Particles();
    // Farthest first, so that the near patches of a cloud lie over the far ones.
    const Vec3& eye = draw_list_.CameraPosition();
    particle_order_.clear();
    for (size_t i = 0; i < particles.size(); ++i) {
        const Vec3 at = system.WorldPosition(particles[i]);
        // Squared distances sort the same way as real ones and save a square root; the limit is
        // squared to match.
        const float distance = glm::dot(at - eye, at - eye);
        // Those the camera is inside would have faded to nothing: they are not drawn at all, so
        // a cloud round the camera costs no fill.
        if (distance > kParticleNearest * kParticleNearest) {
            particle_order_.push_back({distance, static_cast<std::uint32_t>(i)});
        }
    }
    // Sorts pairs of distance and index, so the particles themselves stay in place. Equal
    // distances may come out in either order.
    std::sort(particle_order_.begin(), particle_order_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, i] : particle_order_) {
        const ParticleSystem::Particle& particle = particles[i];
        const float size = system.SizeOf(particle);
        particle_instances_.push_back({system.WorldPosition(particle),
                                       {size, size},
                                       Mesh::PackColor(system.ColorOf(particle))});
    }
}

// Draws one system from its range of the particle stream, so StreamTransparent must have run for
// this camera. A system whose particles were all too near has an empty range and is left out.
void Renderer::DrawParticles(const ParticleSystem& system, size_t range) {
    const Range& own = transparent_ranges_[range];
    if (own.count == 0) {
        return;
    }
    const ParticleSystem::Settings& s = system.GetSettings();
    const auto& p = shaders_->particles;
    UseProgram(p.id);
    SetBlend(s.additive ? BlendMode::Additive : BlendMode::Transparent);
    SetCulling(false);
    SetDecal(false);
    glUniform1f(p.additive, s.additive ? 1.0f : 0.0f);
    glUniform1f(p.soft, soft_particles_ ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE7);
    // Unit 7 matches the sampler set in DrawCamera. When soft particles are off it is emptied, and
    // the flag above tells the shader so.
    glBindTexture(GL_TEXTURE_2D, soft_particles_ ? scene_depth_.Texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_->Upload(s.texture ? s.texture.get() : puff_.get()));
    glBindVertexArray(particle_vao_);
    // Bound before the pointers are set, since they record the current buffer. The offset of the
    // system's first record goes into the pointers, so instance 0 of the draw is that record.
    glBindBuffer(GL_ARRAY_BUFFER, particle_stream_.Name());
    const GLsizei stride = sizeof(GpuCache::Billboard);
    const size_t base = own.first * sizeof(GpuCache::Billboard);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(GpuCache::Billboard, position)));
    glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(GpuCache::Billboard, size)));
    glVertexAttribPointer(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(base + offsetof(GpuCache::Billboard, color)));
    const bool puff = s.texture == nullptr;
    // The built-in puff uses the octagon, eight vertices from 4 and six triangles; a system with
    // its own picture uses the full square, four vertices from 0 and two triangles.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, puff ? 4 : 0, puff ? 8 : 4,
                          static_cast<GLsizei>(own.count));
    ++stats_.draw_calls;
    stats_.triangles += (puff ? 6 : 2) * static_cast<std::int64_t>(own.count);
}

void Renderer::DrawTrail(const TrailRenderer& trail, size_t range) {
    const Range& strip = transparent_ranges_[range];
    // Fewer than four vertices don't make even one full segment of ribbon.
    if (strip.count < 4) {
        return;
    }
    const TrailRenderer::Settings& s = trail.GetSettings();
    const auto& p = shaders_->mesh;
    UseProgram(p.id);
    // The mesh program's material uniforms are overwritten below. Forgetting the material makes
    // the next mesh apply its own again, even if it was the last one used.
    current_material_ = nullptr;
    SetColor(p.color, {1, 1, 1, 1});
    glUniform4f(p.uv_transform, 1.0f, 1.0f, 0.0f, 0.0f);
    glUniform1f(p.lit, 0.0f);
    glUniform1f(p.fogged, 1.0f);
    glUniform1f(p.additive, s.additive ? 1.0f : 0.0f);
    // The ribbon is built in world space: the trail's vertex array has no matrices, so the
    // identity goes in as the constant value of those attributes.
    for (unsigned c = 0; c < 4; ++c) {
        const Vec4 column = Mat4(1.0f)[static_cast<int>(c)];
        // GL uses these constants for attributes whose arrays are disabled. They belong to the
        // context, not to the vertex array, so they are set again for each trail.
        glVertexAttrib4f(ShaderLibrary::kModelAttribute + c, column.x, column.y, column.z,
                         column.w);
    }
    for (unsigned c = 0; c < 3; ++c) {
        const Vec3 column = glm::mat3(1.0f)[static_cast<int>(c)];
        glVertexAttrib3f(ShaderLibrary::kNormalMatrixAttribute + c, column.x, column.y, column.z);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_->Upload(s.texture.get()));
    SetBlend(s.additive ? BlendMode::Additive : BlendMode::Transparent);
    SetCulling(false);
    // Flat trails lie on a surface and take the same depth offset as decals.
    SetDecal(s.alignment == TrailAlignment::Flat);
    glBindVertexArray(trail_vao_);
    const auto count = static_cast<GLsizei>(strip.count);
    glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(strip.first), count);
    ++stats_.draw_calls;
    // After its first two vertices each further one adds a triangle: 10 vertices make 8.
    stats_.triangles += count - 2;
}

// Lets the overlay callback fill a batch of quads and draws them over the whole window. The batch
// is emptied first, so it doesn't keep old quads when no callback is set.
void Renderer::DrawOverlay(int width, int height) {
    overlay_batch_.Clear();
    if (!overlay_) {
        return;
    }
    overlay_(overlay_batch_, width, height);
    const std::vector<Quad>& quads = overlay_batch_.quads;
    if (quads.empty()) {
        return;
    }
    const int quad_count = static_cast<int>(quads.size());
    if (quad_count > overlay_quad_capacity_) {
        // Grows by doubling, so a steady interface stops reallocating after a few frames.
        overlay_quad_capacity_ = std::max(quad_count, 2 * overlay_quad_capacity_);
        // The indices depend only on a quad's number, not on its contents, so they are rebuilt
        // only when the buffer has to grow. With room for 100, a frame of 101 quads makes room for
        // 200, and one of 300 makes room for 300.
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<size_t>(overlay_quad_capacity_) * 6);
        for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(overlay_quad_capacity_); ++q) {
            const std::uint32_t v = q * 4;
            // Two triangles share the diagonal from corner 0 to corner 2: quad 2 gets 8, 9, 10 and
            // 8, 10, 11.
            indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        // Binding the vertex array also binds its index buffer, which the upload below fills.
        glBindVertexArray(overlay_vao_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    overlay_vertices_.clear();
    for (const Quad& q : quads) {
        const std::uint32_t color = Mesh::PackColor(q.color);
        for (int c = 0; c < 4; ++c) {
            overlay_vertices_.push_back({q.corners[c], q.uv[c], color});
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // Quads cover one another purely by their order, whatever depths the cameras have left behind.
    glDisable(GL_DEPTH_TEST);
    SetCulling(false);
    SetDecal(false);
    SetBlend(BlendMode::Transparent);
    const auto& p = shaders_->overlay;
    UseProgram(p.id);
    glUniform2f(p.screen_size, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(p.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlay_vao_);
    overlay_stream_.Write(overlay_vertices_);
    // Quads keep their order; runs with the same texture go in one call.
    int first = 0;
    // Only neighbours are joined: textures A, A, B, A take three calls. Moving the last A forward
    // would put it beneath B where they overlap.
    while (first < quad_count) {
        const Texture* texture = quads[static_cast<size_t>(first)].texture;
        int last = first + 1;
        while (last < quad_count && quads[static_cast<size_t>(last)].texture == texture) {
            ++last;
        }
        glBindTexture(GL_TEXTURE_2D, cache_->Upload(texture));
        // The offset is in bytes: a run starting at quad 2 begins at 2 * 6 * 4 = 48.
        glDrawElements(GL_TRIANGLES, (last - first) * 6, GL_UNSIGNED_INT,
                       Offset(static_cast<size_t>(first) * 6 * sizeof(std::uint32_t)));
        ++stats_.draw_calls;
        stats_.triangles += 2 * (last - first);
        first = last;
    }
    // Only the constructor turns depth testing on otherwise, so leaving it off here would carry
    // over into the next frame.
    glEnable(GL_DEPTH_TEST);
    SetBlend(BlendMode::Opaque);
}

// Blocks until the GPU has carried out all commands given so far.
void Renderer::Finish() const {
    glFinish();
}

// Copies the lower left `width` by `height` pixels of the framebuffer bound for reading. A size of
// zero or less gives an empty Screenshot.
Screenshot Renderer::ReadPixels(int width, int height) const {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> bottom_up(row * static_cast<size_t>(height));
    // No padding between rows, so each takes exactly `row` bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    std::vector<std::uint8_t> top_down(bottom_up.size());
    for (int y = 0; y < height; ++y) {
        // GL delivers the bottom row first and the picture wants the top one first: output row 0
        // is read from row height - 1.
        std::copy_n(&bottom_up[static_cast<size_t>(height - 1 - y) * row], row,
                    &top_down[static_cast<size_t>(y) * row]);
    }
    // Alpha is every fourth byte, starting at 3; setting it to 255 makes the picture opaque
    // whatever the framebuffer held.
    for (size_t i = 3; i < top_down.size(); i += 4) {
        top_down[i] = 255;
    }
    return Screenshot(width, height, std::move(top_down));
}

}  // namespace engine
