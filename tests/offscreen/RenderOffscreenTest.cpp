/*
 * Draws a small test scene off screen through the engine's window host and checks the captured
 * pictures pixel by pixel, once on each of two OpenGL contexts. The fixture opens the host first
 * and then registers and loads the scene; a test changes that scene, steps a frame and compares
 * colours. Expected places are found by projecting world points through the main camera and
 * turning the result into picture rows, so the camera's pose, the window size and the scene's
 * positions depend on one another. The last two tests drop the fixture's host and let a new one
 * run by itself, to check the screenshot and recording options.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/WindowHost.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/terrain/TerrainData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::Screenshot;
using engine::Vec2;
using engine::Vec3;

// The tests hold sample rectangles in pixels that fit this size, as do the minimap's rectangle and
// the interface's scale. A new size means working them all out again.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kMinimapLayer = 5;
// The scene's colours lie far apart, so that a loose tolerance still tells them apart: sky and
// fog, for instance, differ by 0.5 in red.
const Color kSky{0.3f, 0.5f, 0.9f, 1.0f};
const Color kFog{0.8f, 0.8f, 0.8f, 1.0f};
const Color kGrassLayer{0.2f, 0.7f, 0.2f, 1.0f};
const Color kDirtLayer{0.6f, 0.4f, 0.2f, 1.0f};
const Color kMinimapGround{1.0f, 1.0f, 0.0f, 1.0f};
const Color kBadge{1.0f, 0.0f, 1.0f, 1.0f};

// The largest difference in a single channel, with alpha left out. For kSky and kFog the
// differences are 0.5, 0.3 and 0.1, so the distance is 0.5.
float Distance(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Formats a colour for failure messages, without its alpha. snprintf keeps within the buffer,
// cutting off a text that would not fit.
std::string Show(const Color& c) {
    char text[64];
    std::snprintf(text, sizeof(text), "(%.3f, %.3f, %.3f)", c.r, c.g, c.b);
    return text;
}

// A 100 m flat field, grass on its left half and dirt on its right, a red box ahead of the
// camera, dense fog, the sun, and a minimap camera looking down at a yellow ground that only
// it sees.
void BuildTestScene(engine::Scene& scene) {
    // One colour for top and horizon gives a sky without a gradient, so a band of sky can be
    // compared with kSky wherever it is sampled.
    auto& settings = scene.System<engine::RenderSettings>();
    engine::RenderSettings::Sky sky;
    sky.top = sky.horizon = kSky;
    settings.SetSky(sky);
    settings.SetFogEnabled(true);
    settings.SetFogColor(kFog);
    // A balance between two checks: ground 93 m from the camera has to come within 0.12 of the fog
    // colour, while the box 13 m away must still be clearly red.
    settings.SetFogDensity(0.04f);
    settings.SetAmbientColor({0.3f, 0.3f, 0.3f, 1.0f});

    auto data = std::make_shared<engine::TerrainData>(65, 100.0f);
    data->SetTextureLayers(4, 32);
    for (int z = 0; z < 32; ++z) {
        for (int x = 0; x < 32; ++x) {
            // The 32 cells span 100 m, 3.125 m each, so the change at cell 16 falls at x = 50. The
            // main camera stands at that x looking along z, which puts grass in the left half of
            // the picture and dirt in the right.
            data->SetWeight(x, z, x < 16 ? 0 : 1, 1.0f);
        }
    }
    auto& terrain = scene.CreateObject("Terrain").AddComponent<engine::TerrainRenderer>(data);
    terrain.SetLayer(0, {nullptr, kGrassLayer, 10.0f});
    terrain.SetLayer(1, {nullptr, kDirtLayer, 10.0f});

    auto& sun = scene.CreateObject("Luz_1");
    sun.SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun.AddComponent<engine::Light>().SetIntensity(1.0f);

    auto box_material = std::make_shared<engine::Material>(Color{0.9f, 0.1f, 0.1f, 1.0f});
    auto& box = scene.CreateObject("Box");
    // A 2 m box with its centre at height 1 rests on the field. Tests project this same point
    // again to find the box in the picture, so a move here has to be repeated there.
    box.SetPosition({50.0f, 1.0f, 15.0f});
    box.SetEulerAngles({0.0f, 30.0f, 0.0f});
    box.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(Vec3(2.0f))), box_material);

    auto& eye = scene.CreateObject("Main Camera");
    eye.SetPosition({50.0f, 3.0f, 2.0f});
    eye.SetEulerAngles({8.0f, 0.0f, 0.0f});
    auto& main = eye.AddComponent<Camera>();
    // Each bit is a layer, and this mask holds all but bit 5. Without it the yellow sheet, half a
    // metre above the field, would hide the terrain from the main camera.
    main.SetCullingMask(~(1u << kMinimapLayer));

    auto ground_material = std::make_shared<engine::Material>(kMinimapGround);
    // Neither light nor fog may tint the sheet, since the minimap is compared with the plain
    // colour to within 0.03.
    ground_material->SetLit(false);
    ground_material->SetFogged(false);
    auto& ground = scene.CreateObject("Minimap ground");
    ground.SetLayer(kMinimapLayer);
    ground.SetPosition({50.0f, 0.5f, 50.0f});
    ground.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::MeshBuilder::Plane(300.0f, 300.0f)),
        ground_material);

    auto& above = scene.CreateObject("Minimap camera");
    above.SetPosition({50.0f, 60.0f, 50.0f});
    above.SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& minimap = above.AddComponent<Camera>();
    minimap.SetOrthographic(true);
    minimap.SetOrthographicSize(20.0f);
    minimap.SetClipPlanes(0.2f, 500.0f);
    // Counted from the bottom left: columns 220 to 300 and, from the top of the picture, rows 20
    // to 100. The band from column 0 to 200 that tests read as sky stays clear of it.
    minimap.SetPixelRect({220.0f, 140.0f, 80.0f, 80.0f});
    // The minimap shares the window with the main camera's full picture and has to end up on top
    // of it.
    minimap.SetDepth(1.0f);
    minimap.SetClear(engine::CameraClear::SolidColor);
    minimap.SetCullingMask(1u << kMinimapLayer);

    // The interface (1920 × 1080 reference on a 320 × 240 window: a sixth of a pixel a unit): a
    // magenta badge in the bottom-left corner and a black text in the top-right one.
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& badge = scene.CreateObject("Badge", &canvas);
    // Centre 150 and size 180 units become 25 and 30 pixels: the badge covers pixels 10 to 40 from
    // the left and from the bottom.
    badge.AddComponent<engine::UiRect>().Place({0, 0}, {150, 150}, {180, 180});
    badge.AddComponent<engine::Image>().SetColor(kBadge);
    auto& label = scene.CreateObject("Label", &canvas);
    // Measured from the top-right corner: the centre lies 50 pixels in and 20 down, and the box is
    // about 93 by 33 pixels. That gives columns 223 to 317 and rows 3 to 37, the rectangle in
    // which the tests count dark pixels.
    label.AddComponent<engine::UiRect>().Place({1, 1}, {-300, -120}, {560, 200});
    auto& text = label.AddComponent<engine::Text>();
    text.SetText("1º Año");
    text.SetFontSize(150);
    text.SetColor({0, 0, 0, 1});
}

// Counts pixels one at a time, since an average over the area would blur thin letters into the
// background. The end column and row are left out. A pixel is dark when its channels add up to
// less than 0.3; the sky's add up to 1.7 and the minimap's yellow to 2.
int DarkPixels(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Color c = shot.Average(x, y, x + 1, y + 1);
            count += c.r + c.g + c.b < 0.3f ? 1 : 0;
        }
    }
    return count;
}

// The two kinds of drawing context the game runs on.
struct Context {
    // Becomes part of the test's name and of temporary file names, so it has to be made of letters
    // and digits, as googletest requires of parameter names.
    const char* name;
    bool gles;
};

// Googletest finds this by argument-dependent lookup when it prints a parameter; otherwise it
// would print the bytes of the struct.
void PrintTo(const Context& context, std::ostream* out) {
    *out << context.name;
}

class RenderOffscreenTest : public ::testing::TestWithParam<Context> {
  protected:
    // The window must be open before the scene is loaded. On a machine without a suitable context
    // the skip leaves SetUp early, and googletest then doesn't run the test's body, so no test has
    // to check for a missing host.
    void SetUp() override {
        engine::WindowHost::Config config;
        config.width = kWidth;
        config.height = kHeight;
        config.offscreen = true;
        config.gles = GetParam().gles;
        host = std::make_unique<engine::WindowHost>(runtime, config);
        if (!host->Open()) {
            GTEST_SKIP() << "no off-screen " << (config.gles ? "OpenGL ES 3.0" : "OpenGL 3.3")
                         << " context on this machine (SDL offscreen driver with EGL and Mesa "
                            "are needed)";
        }
        // The name given to Register is the key that Load looks up, so the two strings must match.
        // Tests that reach into the scene take a frame first and ask for ActiveScene after it.
        runtime.GetLoader().Register("Render test", BuildTestScene);
        runtime.GetLoader().Load("Render test");
    }

    // Moves the game on by 0.02 s and returns that frame's picture. Changes to the scene show in
    // the next call's result and not in a picture taken earlier.
    Screenshot Frame() {
        host->Step(0.02f);
        return host->Capture();
    }
    // Rows counted from the top of the picture; camera rectangles count from the bottom.
    static int Row(float from_bottom) { return kHeight - static_cast<int>(from_bottom); }

    // Declared before the host, which is built on it: members are destroyed in reverse order, so
    // the host goes first.
    engine::Runtime runtime;
    std::unique_ptr<engine::WindowHost> host;
};

// Checks one untouched frame region by region, from the back of the picture to the front: sky,
// box, ground, minimap and then the interface.
TEST_P(RenderOffscreenTest, SceneShowsSkyBoxTerrainFogMinimapAndOverlayWhereExpected) {
    const Screenshot shot = Frame();
    ASSERT_EQ(shot.Width(), kWidth);
    ASSERT_EQ(shot.Height(), kHeight);
    const auto& stats = host->GetRenderer()->Stats();
    EXPECT_EQ(stats.cameras, 2);
    EXPECT_GT(stats.triangles, 0);

    // Columns 0 to 200 keep the band clear of the minimap, which starts at 220, and of the text,
    // which starts at 223.
    const Color top = shot.Average(0, 0, 200, 20);
    EXPECT_LT(Distance(top, kSky), 0.04f) << "top band " << Show(top);

    engine::Scene& scene = runtime.ActiveScene();
    const Camera& main = *scene.Find("Main Camera")->GetComponent<Camera>();
    // The projected point has its y counted from the bottom, while Average counts rows from the
    // top; Row turns one into the other.
    const Vec3 box = main.WorldToScreenPoint({50.0f, 1.0f, 15.0f}, kWidth, kHeight);
    const int bx = static_cast<int>(box.x);
    const int by = Row(box.y);
    const Color box_colour = shot.Average(bx - 2, by - 2, bx + 3, by + 3);
    // Red, paled by the fog between.
    EXPECT_GT(box_colour.r, box_colour.g + 0.3f) << Show(box_colour);
    // The box's own red leads its other channels by 0.8. Fog pulls all three towards one grey and
    // narrows that lead, so only 0.3 is asked for.
    EXPECT_GT(box_colour.r, box_colour.b + 0.3f) << Show(box_colour);
    // Beside the box: ground, not box.
    const Color beside = shot.Average(bx + 40, by - 2, bx + 45, by + 3);
    // The dirt's red leads its green by 0.2 at most before light and fog, and the box's by 0.8, so
    // 0.3 separates the two.
    EXPECT_LT(beside.r - beside.g, 0.3f) << Show(beside);

    // Near ground: grass on the left, dirt on the right; far ground drowns in fog.
    const Color near_left = shot.Average(60, kHeight - 30, 100, kHeight - 5);
    // Both patches lie in the lowest rows, where the ground is nearest. The left one starts at
    // column 60 because the badge reaches to column 40.
    const Color near_right = shot.Average(kWidth - 60, kHeight - 30, kWidth - 20, kHeight - 5);
    EXPECT_GT(near_left.g, near_left.r + 0.1f) << "left ground " << Show(near_left);
    EXPECT_GT(near_right.r, near_right.b + 0.1f) << "right ground " << Show(near_right);
    // Height 0 at z = 95 is close to the field's far edge. The two rows sampled lie just below
    // that line in the picture, so they show ground and not the sky behind it.
    const Vec3 far_ground = main.WorldToScreenPoint({50.0f, 0.0f, 95.0f}, kWidth, kHeight);
    const Color far_colour = shot.Average(10, Row(far_ground.y) + 1, 60, Row(far_ground.y) + 3);
    EXPECT_LT(Distance(far_colour, kFog), 0.12f) << "far ground " << Show(far_colour);
    // Together with the far check this shows fog that thickens with distance; one grey laid evenly
    // over everything would fail here.
    EXPECT_GT(Distance(near_left, kFog), 0.2f) << "near ground " << Show(near_left);

    // The minimap's square, and just outside it.
    const Color inside = shot.Average(224, Row(216), 296, Row(144));
    // The sample is the minimap's square less 4 pixels on each side. Its top rows, 24 to 36, also
    // lie under the text's box, so moving or enlarging the text can change this average.
    EXPECT_LT(Distance(inside, kMinimapGround), 0.03f) << "minimap " << Show(inside);
    const Color left_of_it = shot.Average(205, Row(200), 215, Row(160));
    EXPECT_GT(Distance(left_of_it, kMinimapGround), 0.3f) << Show(left_of_it);
    // Rows 105 to 115, just under the square's lower edge at row 100. A rectangle placed from the
    // wrong end of the window would not pass both this and the check inside.
    const Color below_it = shot.Average(230, Row(135), 290, Row(125));
    EXPECT_GT(Distance(below_it, kMinimapGround), 0.3f) << Show(below_it);

    // The interface over the cameras: the badge covers its square, the text leaves dark marks
    // in its box and nowhere else, and a text with nothing in it leaves none.
    const Color badge = shot.Average(14, kHeight - 36, 36, kHeight - 14);
    EXPECT_LT(Distance(badge, kBadge), 0.02f) << "badge " << Show(badge);
    const Color beside_badge = shot.Average(45, kHeight - 36, 60, kHeight - 14);
    EXPECT_GT(Distance(beside_badge, kBadge), 0.3f) << Show(beside_badge);
    const int text_marks = DarkPixels(shot, 223, 3, 317, 37);
    EXPECT_GT(text_marks, 40);
    // The rectangle holds 94 × 34 = 3196 pixels. Letters fill less than half of it, whereas glyphs
    // drawn as solid blocks could blacken much more.
    EXPECT_LT(text_marks, 94 * 34 / 2);
    EXPECT_EQ(DarkPixels(shot, 0, 0, 200, 40), 0);
    // The change needs a frame of its own, which the next line takes; the earlier picture still
    // has the letters.
    scene.Find("Label")->GetComponent<engine::Text>()->SetText("");
    EXPECT_EQ(DarkPixels(Frame(), 223, 3, 317, 37), 0);
}

// Takes a picture before and after switching off sun and fog, and compares the same places in
// both.
TEST_P(RenderOffscreenTest, SunLightsTheBoxAndFogCanBeSwitchedOff) {
    const Screenshot lit = Frame();
    engine::Scene& scene = runtime.ActiveScene();
    // With the sun at zero the box is left with the ambient light of 0.3, so its red has to drop
    // by more than 0.15.
    scene.Find("Luz_1")->GetComponent<engine::Light>()->SetIntensity(0.0f);
    scene.System<engine::RenderSettings>().SetFogEnabled(false);
    const Screenshot dark = Frame();

    const Camera& main = *scene.Find("Main Camera")->GetComponent<Camera>();
    const Vec3 box = main.WorldToScreenPoint({50.0f, 1.0f, 15.0f}, kWidth, kHeight);
    const int bx = static_cast<int>(box.x);
    const int by = Row(box.y);
    EXPECT_GT(lit.Average(bx - 2, by - 2, bx + 3, by + 3).r,
              dark.Average(bx - 2, by - 2, bx + 3, by + 3).r + 0.15f);
    const Vec3 far_ground = main.WorldToScreenPoint({50.0f, 0.0f, 95.0f}, kWidth, kHeight);
    const Color far_colour = dark.Average(10, Row(far_ground.y) + 1, 60, Row(far_ground.y) + 3);
    // The same patch that the fogged scene must bring within 0.12 of the fog colour now has to lie
    // more than 0.3 away from it.
    EXPECT_GT(Distance(far_colour, kFog), 0.3f) << "far ground without fog " << Show(far_colour);
}

TEST_P(RenderOffscreenTest, CopiesOfOneMeshEachDrawWhereTheirObjectIs) {
    // Four boxes sharing one mesh and one material, which the renderer draws in one call, and
    // a fifth in another material between them.
    Frame();
    engine::Scene& scene = runtime.ActiveScene();
    auto cube = std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(Vec3(1.5f)));
    auto blue = std::make_shared<engine::Material>(Color{0.1f, 0.2f, 0.95f, 1.0f});
    auto white = std::make_shared<engine::Material>(Color{1.0f, 1.0f, 1.0f, 1.0f});
    // Unlit and unfogged, the boxes show their material's exact colour, so a tolerance of 0.05 is
    // enough to tell a box from whatever stands behind it.
    blue->SetLit(false);
    blue->SetFogged(false);
    white->SetLit(false);
    white->SetFogged(false);
    // The boxes are 1.5 m wide and at least 3 m apart, which leaves gaps between them. Were all
    // copies drawn with one object's position, the samples at the other three would show the
    // background.
    const float xs[] = {44.0f, 47.0f, 53.0f, 56.0f};
    for (float x : xs) {
        auto& box = scene.CreateObject("Blue box");
        box.SetPosition({x, 2.5f, 12.0f});
        box.AddComponent<engine::MeshRenderer>(cube, blue);
    }
    auto& odd = scene.CreateObject("White box");
    // Higher than the blue ones and in the middle of the row, so it covers none of them. Its
    // colour shows that the shared mesh is not drawn with the blue material here too.
    odd.SetPosition({50.0f, 4.0f, 12.0f});
    odd.AddComponent<engine::MeshRenderer>(cube, white);
    const Screenshot shot = Frame();

    const Camera& main = *scene.Find("Main Camera")->GetComponent<Camera>();
    for (float x : xs) {
        const Vec3 at = main.WorldToScreenPoint({x, 2.5f, 12.0f}, kWidth, kHeight);
        const int px = static_cast<int>(at.x);
        const int py = Row(at.y);
        const Color c = shot.Average(px - 1, py - 1, px + 2, py + 2);
        EXPECT_LT(Distance(c, {0.1f, 0.2f, 0.95f, 1.0f}), 0.05f) << "box at x " << x << Show(c);
    }
    const Vec3 at = main.WorldToScreenPoint({50.0f, 4.0f, 12.0f}, kWidth, kHeight);
    const Color c = shot.Average(static_cast<int>(at.x) - 1, Row(at.y) - 1,
                                 static_cast<int>(at.x) + 2, Row(at.y) + 2);
    EXPECT_LT(Distance(c, {1, 1, 1, 1}), 0.05f) << "white box " << Show(c);
    // A ceiling, not an exact count: it leaves room for the rest of the scene's draws.
    EXPECT_LT(host->GetRenderer()->Stats().draw_calls, 20);
}

// Places three effects apart from one another and looks for each one's colour at its own projected
// position.
TEST_P(RenderOffscreenTest, ShadowParticlesAndTrailShowWhereTheirObjectsAre) {
    Frame();
    engine::Scene& scene = runtime.ActiveScene();
    auto& blob = scene.CreateObject("Shadow");
    blob.SetPosition({46.0f, 0.05f, 12.0f});
    auto& shadow = blob.AddComponent<engine::BlobShadow>();
    shadow.SetSize({3.0f, 3.0f});
    shadow.SetOpacity(1.0f);

    engine::ParticleSystem::Settings dust;
    // No emission over time, no speed and ranges with equal ends: the particles come from Emit
    // alone, stay where they are and outlive the test, so the picture doesn't depend on chance.
    dust.rate_over_time = 0.0f;
    dust.lifetime = {10.0f, 10.0f};
    dust.speed = {0.0f, 0.0f};
    dust.size = {1.0f, 1.0f};
    dust.start_color = dust.end_color = {1.0f, 1.0f, 0.0f, 1.0f};
    auto& puff = scene.CreateObject("Dust");
    puff.SetPosition({50.0f, 3.0f, 8.0f});
    puff.AddComponent<engine::ParticleSystem>(dust).Emit(20);

    engine::TrailRenderer::Settings skid;
    // Seven frames of 0.02 s take 0.14 s, so no part of the trail grows old enough to vanish
    // before the last picture.
    skid.time = 5.0f;
    skid.start_width = skid.end_width = 0.6f;
    skid.start_color = skid.end_color = {1.0f, 0.0f, 1.0f, 1.0f};
    auto& marker = scene.CreateObject("Marker");
    marker.AddComponent<engine::TrailRenderer>(skid);
    Screenshot shot;
    // A trail needs movement over several frames. The marker goes from x = 45 to 48 in steps of
    // 0.5, with a frame at each, and the last picture is kept. The sample at 46.5 is the middle of
    // that path.
    for (int i = 0; i <= 6; ++i) {
        marker.SetPosition({45.0f + 0.5f * static_cast<float>(i), 3.6f, 8.0f});
        shot = Frame();
    }

    const Camera& main = *scene.Find("Main Camera")->GetComponent<Camera>();
    // Reads the picture held in shot, by reference, as a 3 × 3 pixel patch around the projected
    // point.
    const auto colour_at = [&](const Vec3& world) {
        const Vec3 p = main.WorldToScreenPoint(world, kWidth, kHeight);
        const int x = static_cast<int>(p.x);
        const int y = Row(p.y);
        return shot.Average(x - 1, y - 1, x + 2, y + 2);
    };
    const Color under = colour_at({46.0f, 0.0f, 12.0f});
    // The shadow is 3 m wide around x = 46 and so ends at 44.5; x = 43 is outside it. Both points
    // lie on grass at the same depth, so the shadow is what sets them apart.
    const Color beside = colour_at({43.0f, 0.0f, 12.0f});
    EXPECT_LT(under.r + under.g + under.b, beside.r + beside.g + beside.b - 0.3f)
        << "shadow " << Show(under) << " ground " << Show(beside);
    const Color yellow = colour_at({50.0f, 3.0f, 8.0f});
    EXPECT_GT(yellow.r, yellow.b + 0.3f) << "particles " << Show(yellow);
    EXPECT_GT(yellow.g, yellow.b + 0.3f) << "particles " << Show(yellow);
    const Color magenta = colour_at({46.5f, 3.6f, 8.0f});
    EXPECT_GT(magenta.r, magenta.g + 0.3f) << "trail " << Show(magenta);
    EXPECT_GT(magenta.b, magenta.g + 0.3f) << "trail " << Show(magenta);
}

// The sun's shadow of a post falls on a ground sheet that reaches far beyond the shadow map's
// square: the sheet's middle lies well outside it, but its near end is still shaded.
TEST_P(RenderOffscreenTest, TheSunsShadowFallsOnGroundThatReachesIntoTheShadowMap) {
    Frame();
    engine::Scene& scene = runtime.ActiveScene();
    auto white = std::make_shared<engine::Material>(Color{1.0f, 1.0f, 1.0f, 1.0f});
    // Only fog is switched off. The material has to stay lit, because the shadow shows as missing
    // sunlight.
    white->SetFogged(false);
    auto& sheet = scene.CreateObject("Sheet");
    // A sheet 400 m long centred at z = 190 runs from -10 to 390, under the post at z = 12. The
    // 0.02 m lifts it off the terrain, so the two surfaces don't compete for the same depth.
    sheet.SetPosition({50.0f, 0.02f, 190.0f});
    sheet.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::MeshBuilder::Plane(60.0f, 400.0f)), white);
    const Vec3 post_at{50.0f, 2.0f, 12.0f};
    auto& post = scene.CreateObject("Post");
    post.SetPosition(post_at);
    post.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(Vec3(1.0f, 4.0f, 1.0f))), white);
    const Screenshot shot = Frame();

    // Where the sun's ray through the post's middle meets the ground, and as far the other way.
    const Vec3 rays = scene.Find("Luz_1")->GetComponent<engine::Light>()->Direction();
    // Follows the ray until its height is zero: 2 + rays.y × (2 / -rays.y) = 0. This needs a sun
    // that points downwards. At a pitch of 50 degrees the point lies 2 / tan 50° ≈ 1.7 m from the
    // post's axis, clear of its 0.5 m half width.
    const Vec3 shaded = post_at + rays * (post_at.y / -rays.y);
    // The mirror image through the post's middle comes out at height 4, which is why brightness_at
    // puts each point back on the sheet before projecting it.
    const Vec3 lit = post_at + (post_at - shaded);
    const Camera& main = *scene.Find("Main Camera")->GetComponent<Camera>();
    const auto brightness_at = [&](Vec3 world) {
        world.y = 0.02f;
        const Vec3 p = main.WorldToScreenPoint(world, kWidth, kHeight);
        const Color c = shot.Average(static_cast<int>(p.x) - 1, Row(p.y) - 1,
                                     static_cast<int>(p.x) + 2, Row(p.y) + 2);
        return c.r + c.g + c.b;
    };
    EXPECT_LT(brightness_at(shaded), brightness_at(lit) - 0.5f);
}

// Two equal patches of dust before a dark wall: the one almost touching it thins out where it
// meets the wall, the one well in front stays whole.
TEST_P(RenderOffscreenTest, ParticlesThinOutWhereTheyMeetWhatIsBehindThem) {
    Frame();
    engine::Scene& scene = runtime.ActiveScene();
    auto black = std::make_shared<engine::Material>(Color{0.0f, 0.0f, 0.0f, 1.0f});
    // Black without light or fog adds nothing of its own, so the brightness measured in front of
    // the wall comes from the particles.
    black->SetLit(false);
    black->SetFogged(false);
    auto& wall = scene.CreateObject("Wall");
    // The wall is 1 m thick, so its front face is at z = 12. It spans x from 44 to 56 and y from 0
    // to 6, which puts it behind both patches.
    wall.SetPosition({50.0f, 3.0f, 12.5f});
    wall.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(Vec3(12.0f, 6.0f, 1.0f))), black);
    engine::ParticleSystem::Settings dust;
    dust.rate_over_time = 0.0f;
    dust.lifetime = {10.0f, 10.0f};
    dust.speed = {0.0f, 0.0f};
    dust.size = {1.5f, 1.5f};
    dust.start_color = dust.end_color = {1.0f, 1.0f, 0.0f, 1.0f};
    // The order counts: the checks below take index 0 as the patch 0.05 m from the wall's face and
    // index 1 as the one 3 m in front of it.
    const struct {
        const char* name;
        Vec3 at;
    } patches[] = {{"touching", {46.0f, 3.0f, 11.95f}}, {"in front", {49.0f, 3.0f, 9.0f}}};
    for (const auto& patch : patches) {
        auto& puff = scene.CreateObject(patch.name);
        puff.SetPosition(patch.at);
        puff.AddComponent<engine::ParticleSystem>(dust).Emit(1);
    }
    const Screenshot shot = Frame();

    const Camera& main = *scene.Find("Main Camera")->GetComponent<Camera>();
    float yellow[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Vec3 p = main.WorldToScreenPoint(patches[i].at, kWidth, kHeight);
        const Color c = shot.Average(static_cast<int>(p.x) - 1, Row(p.y) - 1,
                                     static_cast<int>(p.x) + 2, Row(p.y) + 2);
        // Measures yellow only: pure yellow gives 1, while black and any grey give 0.
        yellow[i] = 0.5f * (c.r + c.g) - c.b;
    }
    EXPECT_GT(yellow[1], 0.4f) << "the patch in front of the wall";
    // Relative to the whole patch, so the particles' own softness cancels out: if the one in front
    // measures 0.8, the one at the wall must stay below 0.2.
    EXPECT_LT(yellow[0], 0.25f * yellow[1]) << "the patch touching the wall";
}

// Everything rewritten each frame shares streams: a camera's particle systems and trails lie in
// one buffer each, and a mesh whose data changes is streamed after its first upload. Each must
// still draw its own part, also when the amounts change from frame to frame.
TEST_P(RenderOffscreenTest, ParticlesTrailsAndChangingMeshesEachDrawTheirOwnData) {
    Frame();
    engine::Scene& scene = runtime.ActiveScene();
    const Color yellow{1.0f, 1.0f, 0.0f, 1.0f};
    const Color cyan{0.0f, 1.0f, 1.0f, 1.0f};
    const Color magenta{1.0f, 0.0f, 1.0f, 1.0f};
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    // Pointers to the components and objects are kept for the frame loop, while more objects are
    // still being added to the scene.
    std::vector<engine::ParticleSystem*> systems;
    for (const auto& [x, colour] : {std::pair{47.0f, yellow}, std::pair{49.0f, cyan}}) {
        engine::ParticleSystem::Settings dust;
        dust.rate_over_time = 0.0f;
        dust.lifetime = {10.0f, 10.0f};
        dust.speed = {0.0f, 0.0f};
        dust.size = {1.0f, 1.0f};
        dust.start_color = dust.end_color = colour;
        auto& puff = scene.CreateObject("Dust");
        // The first system gets height 3 and the second height 2, so neither one's colour can
        // stand in for the other's.
        puff.SetPosition({x, x < 48.0f ? 3.0f : 2.0f, 8.0f});
        systems.push_back(&puff.AddComponent<engine::ParticleSystem>(dust));
    }
    std::vector<engine::SceneObject*> markers;
    for (const Color& colour : {magenta, green}) {
        engine::TrailRenderer::Settings skid;
        skid.time = 5.0f;
        skid.start_width = skid.end_width = 0.6f;
        skid.start_color = skid.end_color = colour;
        auto& marker = scene.CreateObject("Marker");
        marker.AddComponent<engine::TrailRenderer>(skid);
        markers.push_back(&marker);
    }
    auto unlit = std::make_shared<engine::Material>(Color{1.0f, 1.0f, 1.0f, 1.0f});
    unlit->SetLit(false);
    unlit->SetFogged(false);
    // Double-sided, so the board shows whichever way its quads face.
    unlit->SetDoubleSided(true);
    auto sign = std::make_shared<engine::Mesh>(engine::MeshBuilder::Quad(1.0f, 1.0f));
    auto& board = scene.CreateObject("Board");
    board.SetPosition({50.0f, 1.5f, 6.0f});
    board.AddComponent<engine::MeshRenderer>(sign, unlit);
    Screenshot shot;
    for (int i = 0; i <= 6; ++i) {
        // More particles in one system, then fewer: the other's part of the stream moves.
        systems[0]->Emit(i < 3 ? 3 : 0);
        // Particles live 10 s and pile up over the seven frames: the first system emits 3, 3, 3
        // and then none, the second one in each frame, so the share of each in the buffer keeps
        // changing.
        systems[1]->Emit(1);
        markers[0]->SetPosition({44.0f + 0.5f * static_cast<float>(i), 4.2f, 8.0f});
        markers[1]->SetPosition({44.0f + 0.5f * static_cast<float>(i), 1.8f, 8.0f});
        // The board's picture grows from one quad to two side by side, then shrinks to the
        // right one alone, in red.
        engine::Mesh changed;
        const engine::Mesh quad = engine::MeshBuilder::Quad(1.0f, 1.0f);
        // The quad is 1 m wide, so a shift of 1.5 m leaves a gap of 0.5 m between the two. With
        // the board at x = 50, the right one's centre is at 51.5.
        const engine::Mat4 right = glm::translate(engine::Mat4(1.0f), Vec3(1.5f, 0.0f, 0.0f));
        if (i < 5) {
            changed.Append(quad);
        }
        if (i >= 2) {
            changed.Append(quad, right);
        }
        // Colours the whole mesh after both appends. Frames 0 and 1 hold the left quad in blue, 2
        // to 4 both in blue, 5 and 6 the right one in red.
        changed.SetColor(i < 5 ? Color{0.0f, 0.0f, 1.0f, 1.0f} : Color{1.0f, 0.0f, 0.0f, 1.0f});
        // Replaces the data inside the mesh the board already uses, so the renderer has to notice
        // the change without being given a new mesh.
        sign->Set(changed.Vertices(), changed.Indices());
        shot = Frame();
    }

    const Camera& main = *scene.Find("Main Camera")->GetComponent<Camera>();
    const auto colour_at = [&](const Vec3& world) {
        const Vec3 p = main.WorldToScreenPoint(world, kWidth, kHeight);
        const int x = static_cast<int>(p.x);
        const int y = Row(p.y);
        return shot.Average(x - 1, y - 1, x + 2, y + 2);
    };
    const struct {
        const char* what;
        Vec3 at;
        Color expected;
    } kSeen[] = {
        {"first particles", {47.0f, 3.0f, 8.0f}, yellow},
        {"second particles", {49.0f, 2.0f, 8.0f}, cyan},
        {"first trail", {45.5f, 4.2f, 8.0f}, magenta},
        {"second trail", {45.5f, 1.8f, 8.0f}, green},
        {"the board's last quad", {51.5f, 1.5f, 6.0f}, {1.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const auto& seen : kSeen) {
        const Color c = colour_at(seen.at);
        // Any two of the expected colours differ by a full 1 in some channel, so 0.35 allows for
        // blending with the background without mistaking one for another.
        EXPECT_LT(Distance(c, seen.expected), 0.35f) << seen.what << ": " << Show(c);
    }
    // Looks where the left quad stood. Red here would mean the new quad was drawn in the wrong
    // place, blue that data from an earlier frame was still in use.
    const Color gone = colour_at({50.0f, 1.5f, 6.0f});
    EXPECT_GT(Distance(gone, {1.0f, 0.0f, 0.0f, 1.0f}), 0.5f)
        << "the board's first quad is no longer in its mesh: " << Show(gone);
    EXPECT_GT(Distance(gone, {0.0f, 0.0f, 1.0f, 1.0f}), 0.5f)
        << "the board's first quad is no longer in its mesh: " << Show(gone);
}

TEST_P(RenderOffscreenTest, TexturesFollowTheirOffsetAndTheSkyShowsItsPicture) {
    Frame();
    engine::Scene& scene = runtime.ActiveScene();
    // Red on the left half of the picture, green on the right.
    auto stripes = std::make_shared<engine::Texture>("stripes", 4, 1, Color{1, 0, 0, 1});
    // Pixels 2 and 3 of a row of four make up the right half. The points sampled later lie in the
    // middle of each half, between two pixels of the same colour, so texture filtering doesn't mix
    // red with green.
    stripes->SetPixel(2, 0, {0, 1, 0, 1});
    stripes->SetPixel(3, 0, {0, 1, 0, 1});
    auto material = std::make_shared<engine::Material>();
    material->SetTexture(stripes);
    material->SetLit(false);
    material->SetFogged(false);
    auto& sign = scene.CreateObject("Sign");
    sign.SetPosition({50.0f, 3.5f, 8.0f});
    sign.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::MeshBuilder::Quad(3.0f, 3.0f)), material);
    const Color kPicture{1.0f, 0.5f, 0.0f, 1.0f};
    auto& settings = scene.System<engine::RenderSettings>();
    // Starts from a copy of the current sky, so only its picture changes. That picture is one
    // plain colour, which makes its mapping onto the sky irrelevant.
    engine::RenderSettings::Sky sky = settings.GetSky();
    sky.texture = std::make_shared<engine::Texture>("sky", 2, 2, kPicture);
    settings.SetSky(sky);

    const Camera& main = *scene.Find("Main Camera")->GetComponent<Camera>();
    const auto colour_at = [&](const Screenshot& shot, const Vec3& world) {
        const Vec3 p = main.WorldToScreenPoint(world, kWidth, kHeight);
        const int x = static_cast<int>(p.x);
        const int y = Row(p.y);
        return shot.Average(x - 1, y - 1, x + 2, y + 2);
    };
    // The sign is 3 m wide, from 48.5 to 51.5; these are the centres of its halves.
    const Vec3 left{49.25f, 3.5f, 8.0f};
    const Vec3 right{50.75f, 3.5f, 8.0f};
    const Screenshot plain = Frame();
    const Color a = colour_at(plain, left);
    const Color b = colour_at(plain, right);
    // One side red and the other green, whichever way the quad's u runs.
    EXPECT_GT(std::abs(a.r - b.r), 0.9f) << Show(a) << Show(b);
    EXPECT_GT(std::abs(a.g - b.g), 0.9f) << Show(a) << Show(b);
    EXPECT_LT(a.b + b.b, 0.1f);
    // Half a picture's width swaps the halves: u of 0.25 becomes 0.75, and 0.75 becomes 1.25,
    // which wraps round to 0.25. The shifted left must therefore match the earlier right and the
    // other way round.
    material->SetTextureOffset({0.5f, 0.0f});
    const Screenshot shifted = Frame();
    EXPECT_LT(Distance(colour_at(shifted, left), b), 0.05f);
    EXPECT_LT(Distance(colour_at(shifted, right), a), 0.05f);
    const Color top = shifted.Average(0, 0, 200, 20);
    EXPECT_LT(Distance(top, kPicture), 0.04f) << "sky " << Show(top);
}

TEST_P(RenderOffscreenTest, GrassGrowsUpToItsDrawingDistance) {
    Frame();
    auto& terrain = *runtime.ActiveScene().Find("Terrain")->GetComponent<engine::TerrainRenderer>();
    engine::TerrainData& data = *terrain.Data();
    // A grid of 64 × 64 cells over the 100 m field, filled evenly below, so that plants can stand
    // anywhere and the drawing distance alone decides where they show.
    data.SetGrassLayers(1, 64);
    for (int z = 0; z < 64; ++z) {
        for (int x = 0; x < 64; ++x) {
            data.SetGrassDensity(x, z, 0, 6);
        }
    }
    engine::TerrainRenderer::GrassLayer tufts;
    // Equal healthy and dry colours rule out variation in tint; white stands out against both
    // ground colours.
    tufts.healthy = tufts.dry = {1.0f, 1.0f, 1.0f, 1.0f};
    terrain.SetGrassLayer(0, tufts);
    terrain.SetDetailDistance(15.0f);
    const Screenshot grown = Frame();
    // The plants stay in the data and only the distance drops to zero, so the two pictures differ
    // by what the distance lets through.
    terrain.SetDetailDistance(0.0f);
    const Screenshot bare = Frame();

    // Near ground changes where plants stand; ground beyond the distance stays as it was.
    const auto changed = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += Distance(grown.Average(x, y, x + 1, y + 1),
                                  bare.Average(x, y, x + 1, y + 1)) > 0.1f
                             ? 1
                             : 0;
            }
        }
        return count;
    };
    // Rows 180 to 195 across the full width, 4800 pixels, just above the badge, which starts at
    // row 200.
    EXPECT_GT(changed(0, kHeight - 60, kWidth, kHeight - 45), 200) << "near ground";
    const Camera& main = *runtime.ActiveScene().Find("Main Camera")->GetComponent<Camera>();
    // Ground at z = 60 is 58 m from the camera, well past the 15 m limit, so not one pixel may
    // change there.
    const int far_row = Row(main.WorldToScreenPoint({50.0f, 0.0f, 60.0f}, kWidth, kHeight).y);
    EXPECT_EQ(changed(0, far_row, 200, far_row + 2), 0) << "far ground";
}

TEST_P(RenderOffscreenTest, ScreenshotOptionWritesTheFrameAtItsTime) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("rally_shot_" + std::string(GetParam().name) + ".png");
    // A picture left by an earlier run would make the later load succeed without anything having
    // been written. The context's name in the path keeps the two variants apart.
    std::filesystem::remove(path);
    engine::WindowHost::Config config;
    config.width = kWidth;
    config.height = kHeight;
    config.offscreen = true;
    config.gles = GetParam().gles;
    config.screenshot_path = path.string();
    config.screenshot_at = 0.5f;
    // The fixture's host is let go before another opens on the same runtime. No frame has been
    // taken in this test, so the clock is still at its start when the new host runs.
    host.reset();
    engine::WindowHost capture(runtime, config);
    ASSERT_EQ(capture.Run(), 0);
    // Run has to stop by itself once the picture is taken, within one 0.02 s step of the requested
    // time.
    EXPECT_NEAR(runtime.GetClock().UnscaledTime(), 0.5f, 0.02f);
    const auto shot = Screenshot::Load(path);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->Width(), kWidth);
    EXPECT_EQ(shot->Height(), kHeight);
    EXPECT_LT(Distance(shot->Average(0, 0, 200, 20), kSky), 0.04f);
    // Needed for the check at the end: the file must be gone before a run that should not create
    // it.
    std::filesystem::remove(path);

    // A run that ends before the screenshot's time says so instead of writing nothing quietly.
    config.screenshot_at = 5.0f;
    config.max_seconds = 0.1f;
    engine::WindowHost short_run(runtime, config);
    EXPECT_EQ(short_run.Run(), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_P(RenderOffscreenTest, RecordOptionWritesAPictureEveryInterval) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("rally_record_" + std::string(GetParam().name));
    // All files in the folder are counted below, so pictures from an earlier run would spoil the
    // total.
    std::filesystem::remove_all(dir);
    engine::WindowHost::Config config;
    config.width = kWidth;
    config.height = kHeight;
    config.offscreen = true;
    config.gles = GetParam().gles;
    config.record_dir = dir.string();
    config.record_every = 0.25f;
    // The end lies between the fourth picture at 0.75 s and a fifth that would be due at 1 s, so
    // small timing differences don't change the count.
    config.max_seconds = 0.9f;
    host.reset();
    engine::WindowHost recorder(runtime, config);
    ASSERT_EQ(recorder.Run(), 0);
    // At the start, 0.25, 0.5 and 0.75 s.
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const auto shot = Screenshot::Load(entry.path());
        ASSERT_TRUE(shot.has_value()) << entry.path();
        EXPECT_EQ(shot->Width(), kWidth);
        ++pictures;
    }
    EXPECT_EQ(pictures, 4);
    // Numbering starts at zero with five digits, so the fourth picture is number 3.
    EXPECT_TRUE(std::filesystem::exists(dir / "frame_00003.png"));
    std::filesystem::remove_all(dir);
}

// Runs every test of the fixture once per context and ends its name in Gl33 or GlEs3, by which a
// single variant can be picked out.
INSTANTIATE_TEST_SUITE_P(Contexts, RenderOffscreenTest,
                         ::testing::Values(Context{"Gl33", false}, Context{"GlEs3", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
