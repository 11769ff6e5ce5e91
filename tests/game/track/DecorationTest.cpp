/*
 * Runs the trackside scripts in small scenes and checks where objects stand, how they turn and
 * what they switch off. DressedScene loads each scene and runs one frame in its constructor, so
 * start-up work is done before the first check and the clock has already moved by a frame. Tests
 * of motion then advance the game clock to absolute times with RunUntil, or step frames directly
 * when the clock is paused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/dressing/DressingAssets.h"
#include "engine/core/Clock.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/hud/IndicadoresRampa.h"
#include "game/track/Banderola.h"
#include "game/track/GestionadorGrupoElementosEditor.h"
#include "game/track/GiroPeriodico.h"
#include "game/track/PosicionadorAlturaElementoEditor.h"
#include "game/track/RotorPivot.h"
#include "tests/game/track/DressingTestSupport.h"

namespace {

using dressing_test::DressedScene;
using dressing_test::Ground;
using dressing_test::Heading;
using engine::SceneObject;
using engine::Vec3;

// The pair is spawned at height 7 over ground whose top is at 2. Four tags pull the banners down
// to it; over "Nieve", or with no ground at all, they stay where they were spawned.
TEST(BanderolaTest, BannersStandOnGroundAndRoadsButKeepTheirHeightOverSnowRoads) {
    const std::pair<const char*, bool> rows[] = {{"Asfalto", true},    {"Tierra", true},
                                                 {"BaseTierra", true}, {"BaseNieve", true},
                                                 {"Nieve", false},     {"", false}};
    for (const auto& [tag, grounded] : rows) {
        // The tag is copied into a string owned by the builder, so the builder does not depend on
        // the loop's binding.
        DressedScene scene("BANDEROLAS", [tag = std::string(tag)](engine::Scene& s) {
            if (!tag.empty()) {
                Ground(s, tag, {0, 2, 0}, {40, 1, 40});
            }
            s.Instantiate(*content::DressingAssets::BannerPair(), {0, 7, 0},
                          engine::math::Identity());
        });
        const auto* pair = scene.Scene().FindScript<rally::Banderola>();
        for (const SceneObject* banner : {pair->banderola_0, pair->banderola_1}) {
            // The banners sit 1.6 above the pair's origin, which gives 8.6 when nothing moves
            // them.
            const float authored = 7.0f + 1.6f;
            // A grounded banner has its centre half its own height above the ground's top, so its
            // lower edge touches the ground.
            const float expected = grounded ? 2.0f + 0.5f * banner->LocalScale().y : authored;
            EXPECT_NEAR(banner->Position().y, expected, 1e-3f) << "over '" << tag << "'";
        }
    }
}

TEST(BanderolaTest, EachBannerOfAPairTakesItsOwnHeadingAndLook) {
    // A fixed seed makes the draws repeat from run to run, so the statistical limits below cannot
    // fail now and then.
    engine::Random::Seed(11);
    DressedScene scene("BANDEROLAS", [](engine::Scene& s) {
        for (int k = 0; k < 200; ++k) {
            s.Instantiate(*content::DressingAssets::BannerPair(),
                          {10.0f * static_cast<float>(k), 0, 0}, engine::math::Identity());
        }
    });
    int same_heading = 0;
    int same_look = 0;
    std::set<int> headings;
    for (const auto* pair : scene.Scene().FindAllScripts<rally::Banderola>()) {
        // Rounding removes the float error of turning a rotation back into degrees, so
        // whole-degree headings can be compared exactly. The range -30 to 29 holds 60 values.
        const float h0 = std::round(Heading(*pair->banderola_0));
        const float h1 = std::round(Heading(*pair->banderola_1));
        EXPECT_GE(h0, -30.0f);
        EXPECT_LE(h0, 29.0f);
        headings.insert(static_cast<int>(h0));
        same_heading += h0 == h1;
        same_look += pair->banderola_0->GetComponent<engine::MeshRenderer>()->GetMaterial() ==
                     pair->banderola_1->GetComponent<engine::MeshRenderer>()->GetMaterial();
    }
    // Of 200 pairs about 3 would share a heading and 40 a look by chance. The limits of 20 and 80
    // leave wide room, yet fail if both banners reuse one draw.
    EXPECT_LT(same_heading, 20) << "headings drawn apart (1 in 60 alike by chance)";
    EXPECT_LT(same_look, 80) << "looks drawn apart (1 in 5 alike by chance)";
    EXPECT_GT(headings.size(), 40u);
}

// An object at (10, 0, 0) swinging or turning about the origin, with the clock at `scale`.
struct Moving {
    explicit Moving(float time_scale)
        : scene("GIROS", [](engine::Scene& s) {
              SceneObject& pivot = s.CreateObject("Pivote");
              SceneObject& rotor = s.CreateObject("Rotor");
              rotor.SetPosition({10, 0, 0});
              auto& turn = rotor.AddScript<rally::RotorPivot>();
              turn.pivot = &pivot;
              turn.velocidad_rotacion = 90.0f;
              auto& swing = s.CreateObject("Cartel").AddScript<rally::GiroPeriodico>();
              swing.angulo_maximo = 20.0f;
              // In radians per second, unlike the rotor's speed, which is in degrees. A quarter of
              // the sine takes one second, so the swing peaks at 1 s, crosses zero at 2 s and
              // reaches the other side at 3 s.
              swing.velocidad_rotacion = engine::math::kPi / 2.0f;
          }) {
        // Set after the scene has loaded and run its first frame, so a scale of 0 freezes objects
        // that have already started.
        scene.Runtime().GetClock().SetTimeScale(time_scale);
    }
    SceneObject& Rotor() { return *scene.Scene().Find("Rotor"); }
    SceneObject& Cartel() { return *scene.Scene().Find("Cartel"); }
    DressedScene scene;
};

TEST(GiroPeriodicoTest, SwingReachesItsAmplitudeAtOneAndThreeSeconds) {
    Moving moving(1.0f);
    moving.scene.RunUntil(1.0f);
    EXPECT_NEAR(Heading(moving.Cartel()), 20.0f, 0.05f);
    moving.scene.RunUntil(2.0f);
    EXPECT_NEAR(Heading(moving.Cartel()), 0.0f, 0.05f);
    moving.scene.RunUntil(3.0f);
    EXPECT_NEAR(Heading(moving.Cartel()), -20.0f, 0.05f);
}

TEST(RotorPivotTest, TurnsAboutItsPivotAndBothStandStillWhilePaused) {
    {
        Moving moving(1.0f);
        // The rotor may already have turned during the loading frame, so both the time and the
        // position are taken now and only the difference is measured.
        const float start = moving.scene.Runtime().GetClock().Time();
        const Vec3 before = moving.Rotor().Position();
        moving.scene.RunUntil(start + 1.0f);
        // A quarter turn about world up carries +x towards -z.
        const Vec3 p = moving.Rotor().Position();
        // The angle from +x towards +z falls during this turn, so the old angle minus the new one
        // is positive. It goes from near 0 to near -90 and never crosses the jump at 180 degrees.
        const float turned =
            (std::atan2(before.z, before.x) - std::atan2(p.z, p.x)) * engine::math::kRadToDeg;
        EXPECT_NEAR(turned, 90.0f, 0.05f);
        EXPECT_NEAR(std::hypot(p.x, p.z), 10.0f, 1e-3f) << "keeps its distance from the pivot";
    }
    Moving paused(0.0f);
    const Vec3 rotor = paused.Rotor().Position();
    const float swing = Heading(paused.Cartel());
    // Frames are stepped by count because RunUntil would loop forever on a clock that stands
    // still.
    for (int k = 0; k < 100; ++k) {
        paused.scene.Runtime().Frame(DressedScene::kFrame);
    }
    EXPECT_NEAR(paused.Rotor().Position().x, rotor.x, 1e-5f);
    EXPECT_NEAR(paused.Rotor().Position().z, rotor.z, 1e-5f);
    EXPECT_NEAR(Heading(paused.Cartel()), swing, 1e-5f);
}

TEST(IndicadoresRampaTest, TextureRunsAtTheDefaultSpeedEndlessly) {
    auto material = std::make_shared<engine::Material>();
    DressedScene scene("RAMPA", [material](engine::Scene& s) {
        s.CreateObject("Rampa").AddScript<rally::IndicadoresRampa>().mat = material;
    });
    // An offset of -5 after 10 s means -0.5 per second. The value of -15 at 30 s shows that it
    // keeps growing and is not wrapped into one texture repeat.
    scene.RunUntil(10.0f);
    EXPECT_NEAR(material->TextureOffset().x, 0.0f, 1e-6f);
    EXPECT_NEAR(material->TextureOffset().y, -5.0f, 1e-4f);
    scene.RunUntil(30.0f);
    EXPECT_NEAR(material->TextureOffset().y, -15.0f, 1e-3f);
}

TEST(ElementosEditorTest, PlacementAidsSwitchThemselvesOffAndLeaveTheElementSolid) {
    DressedScene scene("EDITOR", [](engine::Scene& s) {
        SceneObject& element = s.CreateObject("Elemento");
        element.SetPosition({3, 9, 4});
        auto& collider = element.AddComponent<engine::BoxCollider>();
        // Starts disabled, so finding it enabled later proves that the aid switched it on.
        collider.SetEnabled(false);
        auto& aid = element.AddScript<rally::PosicionadorAlturaElementoEditor>();
        aid.colider = &element;
        s.CreateObject("Grupo")
            .AddScript<rally::GestionadorGrupoElementosEditor>()
            .array_script_posicionador_elemento = {&aid};
    });
    const SceneObject& element = *scene.Scene().Find("Elemento");
    EXPECT_TRUE(element.GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(element.GetComponent<rally::PosicionadorAlturaElementoEditor>()->Enabled());
    const auto* group = scene.Scene().FindScript<rally::GestionadorGrupoElementosEditor>();
    EXPECT_FALSE(group->Enabled());
    EXPECT_FALSE(group->estaSeleccionado());
    EXPECT_NEAR(element.Position().y, 9.0f, 1e-5f) << "not moved in the game";
}

}  // namespace
