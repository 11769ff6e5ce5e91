/*
 * Holds the GLSL source of the renderer's programs as strings and turns it into linked OpenGL
 * programs with their uniform locations. Build joins the shared shadow pieces to the mesh and
 * terrain bodies; Link puts the version line, defines and fog code in front, compiles both stages
 * and returns an id, or 0 with the reason logged. Uniforms are looked up only once every program
 * has linked. Attribute locations written in the sources have to match the vertex arrays used for
 * drawing.
 */
#include "engine/render/ShaderLibrary.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {

// FogFactor gives the share of its own colour a thing keeps at distance d: 1 is clear, 0 is all
// fog. u_fog.x picks the mode: 0 none, 1 exponential and 2 exponential squared with density y, 3
// linear from z to w. With linear fog from 50 to 250, a point at 100 keeps (250 - 100) / 200 =
// 0.75. The max avoids dividing by zero when start and end are equal.
const char* const kFog = R"(
uniform vec4 u_fog;
uniform vec4 u_fog_color;
float FogFactor(float d) {
    if (u_fog.x < 0.5) return 1.0;
    if (u_fog.x < 1.5) return exp(-u_fog.y * d);
    if (u_fog.x < 2.5) { float k = u_fog.y * d; return exp(-k * k); }
    return clamp((u_fog.w - d) / max(u_fog.w - u_fog.z, 0.0001), 0.0, 1.0);
}
)";

// Where a point falls in the shadow map (0 to 1 across it, and its depth from the sun), worked
// out per vertex: the sun's projection has no perspective, so it interpolates exactly.
const char* const kShadowCoordinate = R"(
uniform mat4 u_shadow_matrix;
vec3 ShadowCoordinate(vec3 world) {
    return (u_shadow_matrix * vec4(world, 1.0)).xyz * 0.5 + 0.5;
}
)";

// The sun's share of the light at a point: 0 where the shadow map sees something nearer the sun,
// 1 in the open and outside the map (softened by the hardware's 2 x 2 comparison). Things drawn
// wholly outside the map are drawn without it, so they pay nothing for it.
const char* const kShadow = R"(
#ifdef SHADOWED
uniform highp sampler2DShadow u_shadow_map;
float SunShare(vec3 q) {
    vec2 edge = min(q.xy, 1.0 - q.xy);
    float lit = texture(u_shadow_map, vec3(q.xy, q.z - 0.002));
    // The map's square fades out at its rim instead of ending on a line.
    float inside = q.z < 1.0 ? clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0) : 0.0;
    return mix(1.0, lit, inside);
}
#else
float SunShare(vec3 q) {
    return 1.0;
}
#endif
)";

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
// One per drawn object, so that copies of one mesh in one material draw in a single call.
layout(location = 8) in mat4 i_model;
layout(location = 12) in mat3 i_normal_matrix;
uniform mat4 u_view_projection;
uniform vec3 u_camera_position;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform float u_lit;
uniform vec4 u_uv_transform;
uniform float u_fogged;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_ambient;
out vec3 v_sun;
out vec3 v_shadow;
out float v_fog;
void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    gl_Position = u_view_projection * world;
    vec3 n = normalize(i_normal_matrix * a_normal);
    v_ambient = mix(vec3(1.0), u_ambient, u_lit);
    v_sun = u_lit * u_light_color * max(dot(n, -u_light_direction), 0.0);
    v_color = a_color;
    v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
    v_shadow = ShadowCoordinate(world.xyz);
    v_fog = mix(1.0, FogFactor(length(world.xyz - u_camera_position)), u_fogged);
}
)";

// Only the CUTOUT variants contain the discard, which can cost the GPU its early depth test. A
// pixel whose alpha equals the cutoff is kept. Fog changes the colour but leaves alpha alone.
const char* const kMeshFragment = R"(
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform float u_alpha_cutoff;
uniform float u_additive;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_ambient;
in vec3 v_sun;
in vec3 v_shadow;
in float v_fog;
out vec4 o_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * u_color * v_color;
    c.rgb *= v_ambient + v_sun * SunShare(v_shadow);
#ifdef CUTOUT
    if (c.a < u_alpha_cutoff) discard;
#endif
    // Added light fades to nothing in fog rather than to the fog colour.
    vec3 fog = u_fog_color.rgb * (1.0 - u_additive);
    o_color = vec4(mix(fog, c.rgb, v_fog), c.a);
}
)";

// The normal is lit as stored, without u_model, so it has to be in world directions already.
// v_ground stays in the terrain's own coordinates, which keeps the layer textures fixed to the
// ground wherever the model is placed.
const char* const kTerrainVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_view_projection;
uniform mat4 u_model;
uniform vec3 u_camera_position;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
out vec2 v_uv;
out vec2 v_ground;
out vec3 v_ambient;
out vec3 v_sun;
out vec3 v_shadow;
out float v_distance;
out float v_fog;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    gl_Position = u_view_projection * world;
    v_ambient = u_ambient;
    v_sun = u_light_color * max(dot(normalize(a_normal), -u_light_direction), 0.0);
    v_shadow = ShadowCoordinate(world.xyz);
    v_uv = a_uv;
    v_ground = a_position.xz;
    v_distance = length(world.xyz - u_camera_position);
    v_fog = FogFactor(v_distance);
}
)";

// The four weights are scaled to add up to 1, so (0.5, 0.25, 0, 0) becomes about (0.67, 0.33, 0,
// 0); where nothing is painted, layer 0 covers the ground. Beyond u_base_distance the layers'
// average colours stand in for their textures, without u_tints, so a tint has to be in the average
// already to match. u_tile_inverse is repeats per unit of ground: 0.25 repeats a texture every 4
// units.
const char* const kTerrainFragment = R"(
uniform sampler2D u_weights;
uniform sampler2D u_layers[4];
uniform vec4 u_tile_inverse;
uniform vec4 u_tints[4];
uniform vec4 u_averages[4];
uniform float u_base_distance;
in vec2 v_uv;
in vec2 v_ground;
in vec3 v_ambient;
in vec3 v_sun;
in vec3 v_shadow;
in float v_distance;
in float v_fog;
out vec4 o_color;
void main() {
    vec4 w = texture(u_weights, v_uv);
    float sum = w.x + w.y + w.z + w.w;
    w = sum > 0.001 ? w / sum : vec4(1.0, 0.0, 0.0, 0.0);
    vec3 c;
    if (v_distance > u_base_distance) {
        c = w.x * u_averages[0].rgb + w.y * u_averages[1].rgb + w.z * u_averages[2].rgb +
            w.w * u_averages[3].rgb;
    } else {
        c = vec3(0.0);
        // Layers without weight here are not sampled at all.
        if (w.x > 0.0) c += w.x * texture(u_layers[0], v_ground * u_tile_inverse.x).rgb * u_tints[0].rgb;
        if (w.y > 0.0) c += w.y * texture(u_layers[1], v_ground * u_tile_inverse.y).rgb * u_tints[1].rgb;
        if (w.z > 0.0) c += w.z * texture(u_layers[2], v_ground * u_tile_inverse.z).rgb * u_tints[2].rgb;
        if (w.w > 0.0) c += w.w * texture(u_layers[3], v_ground * u_tile_inverse.w).rgb * u_tints[3].rgb;
    }
    vec3 light = v_ambient + v_sun * SunShare(v_shadow);
    o_color = vec4(mix(u_fog_color.rgb, c * light, v_fog), 1.0);
}
)";

const char* const kGrassVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 4) in vec3 i_position;
layout(location = 5) in vec2 i_size;
layout(location = 6) in vec4 i_color;
uniform mat4 u_view_projection;
uniform mat4 u_model;
uniform vec3 u_camera_position;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform float u_detail_distance;
uniform vec3 u_wave;
uniform float u_time;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
    vec3 base = (u_model * vec4(i_position, 1.0)).xyz;
    vec3 to_camera = u_camera_position - base;
    float dist = length(to_camera);
    vec2 flat_dir = to_camera.xz + vec2(0.0001, 0.0);
    vec3 right = normalize(vec3(flat_dir.y, 0.0, -flat_dir.x));
    // Plants shrink into the ground over the last fifth of the drawing distance.
    float fade = clamp((u_detail_distance - dist) / (0.2 * u_detail_distance), 0.0, 1.0);
    float height = i_size.y * fade;
    vec3 world = base + right * (a_corner.x * i_size.x) + vec3(0.0, a_corner.y * height, 0.0);
    float sway = sin(u_time * u_wave.y * 6.2831853 + base.x * 0.37 + base.z * 0.23);
    world.xz += a_corner.y * u_wave.x * u_wave.z * sway * vec2(1.0, 0.5);
    gl_Position = u_view_projection * vec4(world, 1.0);
    vec3 light = u_ambient + u_light_color * (0.35 + 0.65 * max(-u_light_direction.y, 0.0));
    v_color = vec4(i_color.rgb * light, i_color.a);
    v_uv = vec2(a_corner.x + 0.5, 1.0 - a_corner.y);
    v_fog = FogFactor(dist);
}
)";

// Alpha is tested at one half and written as 1, so blades have hard edges and need no blending.
const char* const kGrassFragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
out vec4 o_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    if (c.a < 0.5) discard;
    o_color = vec4(mix(u_fog_color.rgb, c.rgb, v_fog), 1.0);
}
)";

// Size uses only i_size.x, so patches are square. Fades and fog are measured from the centre,
// giving all four corners the same value. The fade starts at 2.5, the same distance as Renderer's
// kParticleNearest, and the two must change together or particles pop in. Softness is one over the
// fading depth: size 2 fades over 0.8 units, giving 1.25, and tiny patches use at least 0.05.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 4) in vec3 i_position;
layout(location = 5) in vec2 i_size;
layout(location = 6) in vec4 i_color;
uniform mat4 u_view_projection;
uniform vec3 u_camera_position;
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;
uniform vec3 u_camera_forward;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
out float v_depth;
out float v_softness;
void main() {
    vec2 corner = a_corner;
    vec3 world = i_position + (u_camera_right * corner.x + u_camera_up * corner.y) * i_size.x;
    gl_Position = u_view_projection * vec4(world, 1.0);
    v_uv = vec2(corner.x + 0.5, 0.5 - corner.y);
    float distance = length(i_position - u_camera_position);
    // A patch the camera passes through thins away instead of filling the screen.
    v_color = vec4(i_color.rgb, i_color.a * smoothstep(2.5, 5.0, distance));
    v_fog = FogFactor(distance);
    // The patch faces the camera, so all of it lies at its centre's depth.
    v_depth = dot(i_position - u_camera_position, u_camera_forward);
    v_softness = 1.0 / max(0.4 * i_size.x, 0.05);
}
)";

// The stored depth is turned back into distance along the view: d = -1 gives the near plane and d
// = 1 the far one, and with planes at 1 and 3 the middle, d = 0, gives 6 / 4 = 1.5. This holds
// only for a perspective projection. A patch level with the scene or behind it gets alpha 0. With
// u_soft at 0 the depth has no effect on the result.
const char* const kParticleFragment = R"(
uniform sampler2D u_texture;
uniform float u_additive;
// The depth of what was drawn before the see-through things, and how to read it: x, y turn a
// pixel into its place in the picture, z, w are the camera's near and far planes.
uniform sampler2D u_scene_depth;
uniform vec4 u_depth_view;
uniform float u_soft;
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
in float v_depth;
in float v_softness;
out vec4 o_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    // The patch thins out where it nears the ground or a car behind it, instead of cutting a
    // straight edge into them.
    float d = texture(u_scene_depth, gl_FragCoord.xy * u_depth_view.xy).r * 2.0 - 1.0;
    float n = u_depth_view.z;
    float f = u_depth_view.w;
    float scene = 2.0 * n * f / (f + n - d * (f - n));
    c.a *= mix(1.0, clamp((scene - v_depth) * v_softness, 0.0, 1.0), u_soft);
    vec3 fog = u_fog_color.rgb * (1.0 - u_additive);
    o_color = vec4(mix(fog, c.rgb, v_fog), c.a);
}
)";

// Needs no vertex buffer: vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle
// that covers the whole screen. Depth comes out as 1, the far plane, so over a buffer cleared to 1
// the depth test has to let equal values pass.
const char* const kSkyVertex = R"(
uniform mat3 u_basis;
out vec3 v_direction;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_direction = u_basis * vec3(p, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
uniform vec4 u_top;
uniform vec4 u_horizon;
uniform vec4 u_ground;
uniform vec4 u_tint;
uniform float u_textured;
uniform sampler2D u_texture;
uniform float u_clouds;
uniform sampler2D u_cloud_texture;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
in vec3 v_direction;
out vec4 o_color;
void main() {
    vec3 d = normalize(v_direction);
    vec3 c;
    if (u_textured > 0.5) {
        vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, 0.5 - asin(clamp(d.y, -1.0, 1.0)) / 3.14159265);
        c = textureLod(u_texture, uv, 0.0).rgb * u_tint.rgb;
    } else if (d.y >= 0.0) {
        c = mix(u_horizon.rgb, u_top.rgb, sqrt(d.y));
        if (u_clouds > 0.0) {
            // A layer of cloud overhead, seen flatter and thinner towards the horizon.
            vec2 uv = d.xz / (d.y + 0.12) * 0.18;
            float n = textureLod(u_cloud_texture, uv, 0.0).r;
            float cover = smoothstep(1.0 - u_clouds, 1.25 - u_clouds * 0.6, n) *
                          smoothstep(0.0, 0.18, d.y);
            // Lit from the sun's side, darker where they are thick.
            float sun = max(dot(d, -u_sun_direction), 0.0);
            vec3 lit = u_ambient * 1.1 + u_sun_color * (0.55 + 0.35 * sun);
            vec3 cloud = mix(lit, lit * 0.62, smoothstep(0.55, 1.0, n));
            c = mix(c, min(cloud, vec3(1.0)), cover);
        }
    } else {
        c = mix(u_horizon.rgb, u_ground.rgb, sqrt(-d.y));
    }
    o_color = vec4(c, 1.0);
}
)";

// Reads position and model matrix from the same locations as the mesh shader, 0 and 8, so the same
// instance data can feed both.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 8) in mat4 i_model;
uniform mat4 u_light_matrix;
void main() {
    gl_Position = u_light_matrix * i_model * vec4(a_position, 1.0);
}
)";

// The map needs only the depth the hardware writes, so the colour carries nothing. No texture is
// read, so a cut-out mesh drawn with this casts the shadow of its full geometry.
const char* const kShadowFragment = R"(
out vec4 o_color;
void main() {
    o_color = vec4(1.0);
}
)";

// Positions are window pixels from the top left, with y flipped for OpenGL: in an 800 x 600
// window, (400, 150) becomes (0, 0.5). u_screen_size must not be zero.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = vec4(a_position.x / u_screen_size.x * 2.0 - 1.0,
                       1.0 - a_position.y / u_screen_size.y * 2.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

const char* const kOverlayFragment = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// Returns 0 on failure, which GL never gives to a real shader, so Link can test for it. Line
// numbers in the logged message count from the start of the joined source, version line and fog
// code included, not from the body's string.
unsigned Compile(const char* name, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error(std::string("shader '") + name + "' (" +
                   (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Gives -1 for a uniform the program does not use, such as u_alpha_cutoff without CUTOUT or
// u_shadow_map without SHADOWED. Setting location -1 does nothing, so variants can share one
// drawing path, but a misspelt name goes unnoticed too.
int At(unsigned program, const char* uniform) {
    return glGetUniformLocation(program, uniform);
}

// A template because the program structs are separate types that merely share these field names.
template <class P>
void Common3d(P& p) {
    p.view_projection = At(p.id, "u_view_projection");
    p.camera_position = At(p.id, "u_camera_position");
    p.fog = At(p.id, "u_fog");
    p.fog_color = At(p.id, "u_fog_color");
}

void Locate(ShaderLibrary::MeshProgram& p) {
    Common3d(p);
    p.light_direction = At(p.id, "u_light_direction");
    p.light_color = At(p.id, "u_light_color");
    p.ambient = At(p.id, "u_ambient");
    p.lit = At(p.id, "u_lit");
    p.uv_transform = At(p.id, "u_uv_transform");
    p.texture = At(p.id, "u_texture");
    p.color = At(p.id, "u_color");
    p.alpha_cutoff = At(p.id, "u_alpha_cutoff");
    p.fogged = At(p.id, "u_fogged");
    p.additive = At(p.id, "u_additive");
    p.shadow_matrix = At(p.id, "u_shadow_matrix");
    p.shadow_map = At(p.id, "u_shadow_map");
}

void Locate(ShaderLibrary::TerrainProgram& p) {
    Common3d(p);
    p.model = At(p.id, "u_model");
    p.light_direction = At(p.id, "u_light_direction");
    p.light_color = At(p.id, "u_light_color");
    p.ambient = At(p.id, "u_ambient");
    p.weights = At(p.id, "u_weights");
    // The bare array name gives the location of element 0, from which all four can be set in one
    // call; the same goes for u_tints and u_averages.
    p.layers = At(p.id, "u_layers");
    p.tile_inverse = At(p.id, "u_tile_inverse");
    p.tints = At(p.id, "u_tints");
    p.averages = At(p.id, "u_averages");
    p.base_distance = At(p.id, "u_base_distance");
    p.shadow_matrix = At(p.id, "u_shadow_matrix");
    p.shadow_map = At(p.id, "u_shadow_map");
}

}  // namespace

// Covers each program that Build links, including those left over when Build fails partway. A new
// program has to be added to this list or it is never deleted.
ShaderLibrary::~ShaderLibrary() {
    for (unsigned id :
         {mesh.id, mesh_cutout.id, mesh_shadowed.id, mesh_cutout_shadowed.id, terrain.id,
          terrain_shadowed.id, grass.id, particles.id, sky.id, overlay.id, shadow.id}) {
        if (id != 0) {
            glDeleteProgram(id);
        }
    }
}

// GLSL wants #version ahead of everything else, so this has to open the source. ES fragment
// shaders have no default float precision, and a uniform declared in both stages, such as u_fog,
// must have the same precision in each.
std::string ShaderLibrary::Prelude(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\n";
}

unsigned ShaderLibrary::Link(const char* name, const std::string& prelude, const char* defines,
                             const char* vertex, const char* fragment) {
    // The defines go before the bodies because the #ifdef tests there must already see them.
    const std::string head = prelude + defines + kFog;
    // Both stages are compiled before either result is checked, so one run logs the errors of
    // both. Deleting shader 0 is ignored, which lets the failing path delete the pair without
    // asking which one exists.
    const unsigned vs = Compile(name, GL_VERTEX_SHADER, head + vertex);
    const unsigned fs = Compile(name, GL_FRAGMENT_SHADER, head + fragment);
    if (vs == 0 || fs == 0) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program, so no one
    // has to keep their ids.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        Log::Error(std::string("shader '") + name + "' does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Shared pieces come before the body that calls them, since GLSL needs a function declared before
// its use. On failure the programs that did link keep their ids until destruction, but no location
// has been filled in, so nothing may be drawn with them.
bool ShaderLibrary::Build(bool gles) {
    const std::string prelude = Prelude(gles);
    const std::string mesh_vertex = std::string(kShadowCoordinate) + kMeshVertex;
    const std::string mesh_fragment = std::string(kShadow) + kMeshFragment;
    const std::string terrain_vertex = std::string(kShadowCoordinate) + kTerrainVertex;
    const std::string terrain_fragment = std::string(kShadow) + kTerrainFragment;
    // Holds references to the members, so both loops below work on the library's own programs.
    const struct {
        MeshProgram& program;
        const char* name;
        const char* defines;
    } meshes[] = {
        {mesh, "mesh", ""},
        {mesh_cutout, "mesh cutout", "#define CUTOUT\n"},
        {mesh_shadowed, "mesh shadowed", "#define SHADOWED\n"},
        {mesh_cutout_shadowed, "mesh cutout shadowed", "#define CUTOUT\n#define SHADOWED\n"}};
    bool built = true;
    for (const auto& m : meshes) {
        m.program.id = Link(m.name, prelude, m.defines, mesh_vertex.c_str(), mesh_fragment.c_str());
        // Link has already run by the time built is tested, so one broken variant does not keep
        // the others from being tried and logged.
        built = built && m.program.id != 0;
    }
    terrain.id = Link("terrain", prelude, "", terrain_vertex.c_str(), terrain_fragment.c_str());
    terrain_shadowed.id = Link("terrain shadowed", prelude, "#define SHADOWED\n",
                               terrain_vertex.c_str(), terrain_fragment.c_str());
    shadow.id = Link("shadow", prelude, "", kShadowVertex, kShadowFragment);
    grass.id = Link("grass", prelude, "", kGrassVertex, kGrassFragment);
    particles.id = Link("particles", prelude, "", kParticleVertex, kParticleFragment);
    sky.id = Link("sky", prelude, "", kSkyVertex, kSkyFragment);
    overlay.id = Link("overlay", prelude, "", kOverlayVertex, kOverlayFragment);
    if (!built || terrain.id == 0 || terrain_shadowed.id == 0 || grass.id == 0 ||
        particles.id == 0 || sky.id == 0 || overlay.id == 0 || shadow.id == 0) {
        return false;
    }
    // Waits for the check above because asking program 0 for a location is an error. No sampler is
    // given its texture unit here, and all start at unit 0; the drawing code has to set them, as a
    // draw fails when a sampler2D and a sampler2DShadow in use share a unit.
    for (const auto& m : meshes) {
        Locate(m.program);
    }
    Locate(terrain);
    Locate(terrain_shadowed);
    shadow.light_matrix = At(shadow.id, "u_light_matrix");

    Common3d(grass);
    grass.model = At(grass.id, "u_model");
    grass.light_direction = At(grass.id, "u_light_direction");
    grass.light_color = At(grass.id, "u_light_color");
    grass.ambient = At(grass.id, "u_ambient");
    grass.texture = At(grass.id, "u_texture");
    grass.detail_distance = At(grass.id, "u_detail_distance");
    grass.wave = At(grass.id, "u_wave");
    grass.time = At(grass.id, "u_time");

    Common3d(particles);
    particles.camera_right = At(particles.id, "u_camera_right");
    particles.camera_up = At(particles.id, "u_camera_up");
    particles.camera_forward = At(particles.id, "u_camera_forward");
    particles.scene_depth = At(particles.id, "u_scene_depth");
    particles.depth_view = At(particles.id, "u_depth_view");
    particles.soft = At(particles.id, "u_soft");
    particles.texture = At(particles.id, "u_texture");
    particles.additive = At(particles.id, "u_additive");

    sky.basis = At(sky.id, "u_basis");
    sky.top = At(sky.id, "u_top");
    sky.horizon = At(sky.id, "u_horizon");
    sky.ground = At(sky.id, "u_ground");
    sky.tint = At(sky.id, "u_tint");
    sky.textured = At(sky.id, "u_textured");
    sky.texture = At(sky.id, "u_texture");
    sky.clouds = At(sky.id, "u_clouds");
    sky.cloud_texture = At(sky.id, "u_cloud_texture");
    sky.sun_direction = At(sky.id, "u_sun_direction");
    sky.sun_color = At(sky.id, "u_sun_color");
    sky.ambient = At(sky.id, "u_ambient");

    overlay.screen_size = At(overlay.id, "u_screen_size");
    overlay.texture = At(overlay.id, "u_texture");
    return true;
}

}  // namespace engine
