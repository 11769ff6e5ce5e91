/*
 * Checks the minimap's screen rectangle, camera and car markers, then the scripts that set a
 * scene's backdrops, fog, sky and sun. Each scene is built by a lambda that wires the script's
 * fields, and DressedScene loads it and runs one frame, so most results can be read straight after
 * construction. The scripts also depend on outside state, namely the scene's name, the game mode
 * and the screen size, which must therefore be in place before the scene is built.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/hud/MiniMap.h"
#include "game/hud/ObjetoMiniMap.h"
#include "game/state/VariablesGlobales.h"
#include "game/track/ConfiguracionEntorno.h"
#include "game/track/ConfiguracionRenderSetting.h"
#include "tests/game/track/DressingTestSupport.h"

namespace {

using dressing_test::DressedScene;
using dressing_test::Heading;
using engine::SceneObject;
using engine::Vec3;

class MiniMapTest : public ::testing::Test {
  protected:
    // Screen size and game mode are global and outlive a test, so they are put back for whatever
    // runs next in the same process.
    void TearDown() override {
        engine::Screen::SetSize(1280, 720);
        rally::VariablesGlobales::modo_juego = rally::ModoJuego::campeonato;
    }
};

TEST_F(MiniMapTest, SquareAtTheTopCentreBelowTheTopBar) {
    struct Row {
        int width;
        int height;
        // Height in pixels of the bar along the top edge, which the map must stay below.
        float bar;
        engine::ViewportRect rect;
    };
    // The side is 15% of the screen width and the gap under the bar a tenth of the side, with y
    // measured from the bottom. For the first row: side 0.15 * 1920 = 288, x = (1920 - 288) / 2 =
    // 816, y = 1080 - 100 - 288 - 28.8 = 663.2. In the last row the middle is 640, not 640.5, so x
    // = 640 - 96.075 = 543.925.
    const Row rows[] = {
        {1920, 1080, 100.0f, {816.0f, 663.2f, 288.0f, 288.0f}},
        {2340, 1080, 0.0f, {994.5f, 693.9f, 351.0f, 351.0f}},
        {2340, 1080, 130.0f, {994.5f, 563.9f, 351.0f, 351.0f}},
        // Half of an odd width is a whole number of pixels.
        {1281, 720, 0.0f, {543.925f, 508.635f, 192.15f, 192.15f}},
    };
    for (const Row& row : rows) {
        const engine::ViewportRect r = rally::MiniMap::Rectangulo(row.width, row.height, row.bar);
        EXPECT_NEAR(r.x, row.rect.x, 1e-2f) << row.width << "x" << row.height;
        EXPECT_NEAR(r.y, row.rect.y, 1e-2f) << row.width << "x" << row.height;
        EXPECT_NEAR(r.width, row.rect.width, 1e-2f);
        EXPECT_NEAR(r.height, row.rect.height, 1e-2f);
    }
}

TEST_F(MiniMapTest, CameraDrawsIntoTheSquareShowingTheStageOrTheWholeCircuit) {
    engine::Screen::SetSize(2340, 1080);
    for (const auto& [mode, size] : {std::pair{rally::ModoJuego::campeonato, 100.0f},
                                     std::pair{rally::ModoJuego::rally_cross, 500.0f}}) {
        // Chosen before the scene is built, because the camera's size is checked right after
        // loading and nothing updates it here.
        rally::VariablesGlobales::modo_juego = mode;
        DressedScene scene("MINIMAPA", [](engine::Scene& s) {
            SceneObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>().SetReferenceResolution({1920, 1080});
            SceneObject& bar = s.CreateObject("Barra", &canvas);
            // Anchored to both top corners with its pivot on the top edge, the bar spans the full
            // width and hangs 120 units down.
            bar.AddComponent<engine::UiRect>()
                .SetAnchors({0, 1}, {1, 1})
                .SetPivot({0.5f, 1})
                .SetSizeDelta({0, 120});
            auto& image = bar.AddComponent<engine::Image>();
            SceneObject& camera = s.CreateObject("Minimap");
            auto& map = camera.AddScript<rally::MiniMap>();
            map.camara = &camera.AddComponent<engine::Camera>();
            map.fondo_hud_superior = &image;
        });
        const auto* map = scene.Scene().FindScript<rally::MiniMap>();
        const engine::Camera& camera = *map->camara;
        // The canvas scales its 1920 units of width to 2340 pixels: the 120-unit bar is 146.25
        // pixels high.
        const engine::ViewportRect expected = rally::MiniMap::Rectangulo(2340, 1080, 146.25f);
        EXPECT_EQ(camera.PixelRect(2340, 1080), expected);
        // Compares with a plain number, 15% of 2340, since the check above takes its expected
        // value from the same function the script may use.
        EXPECT_NEAR(expected.width, 351.0f, 1e-3f);
        EXPECT_TRUE(camera.Orthographic());
        // An orthographic size is half the height of the view, so a stage shows 200 units around
        // the camera and a circuit 1000.
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), size) << "half the side of the area shown";
        EXPECT_FLOAT_EQ(camera.NearClip(), 0.2f);
        EXPECT_FLOAT_EQ(camera.FarClip(), 500.0f);
    }
}

// Two markers follow one car and differ only in activar_rotacion. Both take the car's heading of
// 30 while loading; after the car turns to 120, only the turning one goes along.
TEST(ObjetoMiniMapTest, MarkersFollowTheirCarAtTheirOwnHeightTurningOnlyWhenAsked) {
    DressedScene scene("MARCADORES", [](engine::Scene& s) {
        SceneObject& car = s.CreateObject("Coche");
        car.SetTag("Player_IA_3");
        car.SetPosition({10, 2, 20});
        car.SetEulerAngles({0, 30, 0});
        for (const bool turning : {false, true}) {
            SceneObject& marker = s.CreateObject(turning ? "Gira" : "Fijo");
            // Height and heading differ from the car's on purpose: the height of 150 must survive,
            // while the heading of -70 must be replaced.
            marker.SetPosition({0, 150, 0});
            marker.SetEulerAngles({0, -70, 0});
            auto& follow = marker.AddScript<rally::ObjetoMiniMap>();
            // The marker gets no pointer to the car and finds it by this tag.
            follow.TagObjetivo = "Player_IA_3";
            follow.activar_rotacion = turning;
        }
    });
    for (const char* name : {"Fijo", "Gira"}) {
        const SceneObject& marker = *scene.Scene().Find(name);
        EXPECT_NEAR(marker.Position().x, 10.0f, 1e-4f) << name;
        EXPECT_NEAR(marker.Position().z, 20.0f, 1e-4f) << name;
        EXPECT_NEAR(Heading(marker), 30.0f, 1e-3f) << name << ": takes the car's heading at first";
    }
    SceneObject& car = *scene.Scene().FindWithTag("Player_IA_3");
    car.SetPosition({-40, 5, 60});
    car.SetEulerAngles({0, 120, 0});
    // A single frame must be enough for the markers to catch up with the car's jump.
    scene.Runtime().Frame(DressedScene::kFrame);
    for (const auto& [name, heading] : {std::pair{"Fijo", 30.0f}, std::pair{"Gira", 120.0f}}) {
        const SceneObject& marker = *scene.Scene().Find(name);
        EXPECT_NEAR(marker.Position().x, -40.0f, 1e-4f) << name;
        EXPECT_NEAR(marker.Position().y, 150.0f, 1e-4f) << name << ": keeps its own height";
        EXPECT_NEAR(marker.Position().z, 60.0f, 1e-4f) << name;
        EXPECT_NEAR(Heading(marker), heading, 1e-3f) << name;
    }
}

// The backdrops, their materials and the six and two textures, in a scene of `name` whose
// terrain's corner is at `corner`.
struct Entorno {
    // The builder runs inside the constructor of `scene` and reads the two materials through
    // `this`, so they must already exist by then.
    Entorno(const std::string& name, const Vec3& corner)
        : scene(name, [this, corner](engine::Scene& s) {
              s.CreateObject("Terrain").SetPosition(corner);
              auto& e = s.CreateObject("Entorno").AddScript<rally::ConfiguracionEntorno>();
              e.fondo_montanas = &s.CreateObject("FondoMontanas");
              e.fondo_arboles = &s.CreateObject("FondoArboles");
              e.material_fondo_montañas = mountains;
              e.material_base_extendida = ground;
              // Each texture is named after its index, "m0" to "m5" and "b0" to "b1", so a test
              // can tell from the name which one the script chose. Building the name from one
              // character works for indices up to 9.
              for (int k = 0; k < 6; ++k) {
                  e.array_texturas_montañas.push_back(std::make_shared<engine::Texture>(
                      std::string{'m', static_cast<char>('0' + k)}, 1, 1));
              }
              for (int k = 0; k < 2; ++k) {
                  e.array_texturas_base_extendida.push_back(std::make_shared<engine::Texture>(
                      std::string{'b', static_cast<char>('0' + k)}, 1, 1));
              }
          }) {}
    std::string Mountain() const { return mountains->GetTexture()->Name(); }
    std::string Base() const { return ground->GetTexture()->Name(); }

    // Both materials must stay declared before `scene`: members are initialised in declaration
    // order, and the scene's builder would otherwise copy pointers that are not yet constructed.
    std::shared_ptr<engine::Material> mountains = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> ground = std::make_shared<engine::Material>();
    DressedScene scene;
};

TEST(ConfiguracionEntornoTest, TexturesOfEachRallyAndBackdropsCentredOnTheTerrain) {
    // The textures depend on the rally and not on the stage, as the two Swedish rows show. Sweden
    // is also the only one here with the second ground texture.
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"RALLY_7_ETAPA_2_SUECIA", "m0", "b1"},       {"RALLY_7_ETAPA_1_SUECIA", "m0", "b1"},
        {"RALLY_0_ETAPA_1_GRAN_BRETANA", "m0", "b0"}, {"RALLY_2_ETAPA_2_MEXICO", "m3", "b0"},
        {"RALLY_6_ETAPA_1_SPAIN", "m5", "b0"},        {"RALLY_11_ETAPA_2_MARRUECOS", "m5", "b0"},
    };
    for (const auto& [name, mountain, base] : rows) {
        // With its corner at (-500, 0, -500) the terrain has its centre at the origin, so both
        // backdrops must end up there.
        Entorno e(name, {-500, 0, -500});
        EXPECT_EQ(e.Mountain(), mountain) << name;
        EXPECT_EQ(e.Base(), base) << name;
        for (const char* backdrop : {"FondoMontanas", "FondoArboles"}) {
            const Vec3 at = e.scene.Scene().Find(backdrop)->Position();
            // Summing absolute values checks all three coordinates at once, since no error can
            // cancel another.
            EXPECT_NEAR(std::abs(at.x) + std::abs(at.y) + std::abs(at.z), 0.0f, 1e-4f)
                << backdrop << " at the centre of a terrain whose corner is (-500, 0, -500)";
        }
    }
}

TEST(ConfiguracionEntornoTest, CircuitsDrawAnyMountainsButTheLastAndTheFirstGround) {
    std::set<std::string> drawn;
    // Every visit builds a fresh scene, so the mountains are drawn again each time. With five
    // textures to draw from, 40 even draws yield fewer than three different ones only with a
    // negligible chance.
    for (int visit = 0; visit < 40; ++visit) {
        Entorno e("CIRCUITO_RALLYCROSS_3", {0, 0, 0});
        drawn.insert(e.Mountain());
        EXPECT_EQ(e.Base(), "b0");
    }
    EXPECT_EQ(drawn.count("m5"), 0u) << "the last texture is never drawn";
    EXPECT_GE(drawn.size(), 3u) << "the mountains change from visit to visit";
    for (const std::string& m : drawn) {
        // Comparing as text matches the order of the indices because all the names are two
        // characters long.
        EXPECT_TRUE(m >= "m0" && m <= "m4") << m;
    }
}

TEST(ConfiguracionRenderSettingTest, ClearDayFogSkyAmbientAndSun) {
    for (const bool no_fog : {false, true}) {
        DressedScene scene("LUZ", [no_fog](engine::Scene& s) {
            SceneObject& sun = s.CreateObject("Luz_1");
            // Shadows start switched on, so finding them off shows that the script changed them.
            // The script is not handed this light and has to find it in the scene.
            sun.AddComponent<engine::Light>().SetShadows(true);
            auto& settings =
                s.CreateObject("Ajustes").AddScript<rally::ConfiguracionRenderSetting>();
            settings.iluminacion_color_despejado = {0.5f, 0.45f, 0.4f, 1};
            settings.color_niebla_despejado = {0.8f, 0.7f, 0.6f, 1};
            settings.intensidad_luz_despejado = 1.3f;
            // The flag only decides whether fog is enabled; the mode, density, distances and
            // colour are expected to be set in both cases.
            settings.desactivar_niebla = no_fog;
            settings.skybox_soleado.top = {0.1f, 0.2f, 0.9f, 1};
        });
        const auto& r = scene.Scene().System<engine::RenderSettings>();
        EXPECT_EQ(r.FogEnabled(), !no_fog);
        EXPECT_EQ(r.GetFogMode(), engine::FogMode::Exponential);
        EXPECT_FLOAT_EQ(r.FogDensity(), 0.001f);
        EXPECT_FLOAT_EQ(r.FogStart(), 500.0f);
        EXPECT_FLOAT_EQ(r.FogEnd(), 1000.0f);
        EXPECT_EQ(r.FogColor(), (engine::Color{0.8f, 0.7f, 0.6f, 1}));
        EXPECT_EQ(r.AmbientColor(), (engine::Color{0.5f, 0.45f, 0.4f, 1}));
        EXPECT_EQ(r.GetSky().top, (engine::Color{0.1f, 0.2f, 0.9f, 1}));
        const auto* light = scene.Scene().Find("Luz_1")->GetComponent<engine::Light>();
        EXPECT_FLOAT_EQ(light->Intensity(), 1.3f);
        EXPECT_FALSE(light->Shadows());
    }
}

}  // namespace
