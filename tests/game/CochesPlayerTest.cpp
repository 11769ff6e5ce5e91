/*
 * Checks the player cars that content registration puts in the asset store, and the parsing of the
 * car and category options. For the cars, a fixture fills a fresh runtime with content; a template
 * is then loaded by its path, instantiated into the active scene and inspected for components,
 * named children and mesh sizes. The option test needs no runtime: Extraer moves the options it
 * knows out of an argument list into an EleccionCoche, and Aplicar writes that choice to the
 * static VariablesGlobales. Those statics outlive a test, so they are reset both before and after
 * use.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/Content.h"
#include "content/cars/CochesPlayer.h"
#include "content/cars/EleccionCoche.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/PreferencesStore.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "game/vehicle/Colisionador.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/ControlSonidosPlayer.h"
#include "game/vehicle/CurvaDeFriccion.h"
#include "game/vehicle/EfectoTemblorCamara.h"
#include "game/vehicle/EfectosCoche.h"
#include "game/vehicle/ParametrosCoche.h"
#include "game/vehicle/RPM.h"
#include "game/vehicle/Rueda.h"
#include "tests/support/EstadoLimpio.h"

namespace {

class CochesPlayerTest : public rally_test::JuegoTest {
  protected:
    // Registration has to come before any call to Coche, which finds its templates by path in this
    // same runtime.
    void SetUp() override { content::RegisterContent(runtime_); }
    // Loads the template of car i and puts an instance in the active scene. The index also sets
    // the x position, 10 units apart (car 3 stands at x = 30), so that cars built in one loop do
    // not stand inside each other.
    engine::SceneObject& Coche(int i) {
        const auto* plantilla =
            runtime_.GetAssets().Load<engine::ObjectTemplate>(content::RutaCochePlayer(i));
        EXPECT_NE(plantilla, nullptr);
        return runtime_.ActiveScene().Instantiate(*plantilla, engine::Vec3(10.0f * i, 0.0f, 0.0f),
                                                  engine::math::Identity());
    }
    engine::Runtime runtime_;
};

TEST_F(CochesPlayerTest, EveryTemplateCarriesWhatTheRaceLooksFor) {
    // Holds texture addresses, so two cars sharing one texture object count once. The final size
    // reaches 18 only if no livery is shared.
    std::set<const engine::Texture*> librea;
    for (int i = 0; i < rally::VariablesGlobalesCoches::kNumeroCoches; ++i) {
        engine::SceneObject& coche = Coche(i);
        SCOPED_TRACE(i);
        EXPECT_TRUE(coche.CompareTag("Player"));
        const auto* body = coche.GetComponent<engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(
            body->Mass(),
            static_cast<float>(
                rally::VariablesGlobalesCoches::array_coches[static_cast<size_t>(i)].GetPeso()));
        EXPECT_NE(coche.GetComponent<engine::ConvexCollider>(), nullptr);
        EXPECT_NE(coche.GetComponent<rally::CurvaDeFriccion>(), nullptr);
        EXPECT_NE(coche.GetComponent<rally::RPM>(), nullptr);
        EXPECT_NE(coche.GetComponent<rally::Colisionador>(), nullptr);
        EXPECT_NE(coche.GetComponent<rally::EfectoTemblorCamara>(), nullptr);
        const auto* parametros = coche.GetComponent<rally::ParametrosCoche>();
        ASSERT_NE(parametros, nullptr);
        // Gears are numbered from 0, and the driving tests reach gear 5, so the ratio table needs
        // at least six entries.
        EXPECT_GE(parametros->array_gear_ratio.size(), 6u);
        for (const engine::WheelCollider* rueda : parametros->array_wheel_colliders) {
            ASSERT_NE(rueda, nullptr);
            // Guards the references inside the instance: a wheel pointer that still led to the
            // template or to another car would not be a descendant of this one.
            EXPECT_TRUE(rueda->Object().IsDescendantOf(coche));
        }
        std::vector<rally::Rueda*> ruedas;
        coche.CollectComponentsInChildren(ruedas);
        EXPECT_EQ(ruedas.size(), 4u);
        for (const char* nombre : {"ObjetivoCamaraPlayer", "ObjetivoCamaraCabina_0",
                                   "ObjetivoCamaraCabina_1", "Sombra", "FuegoEscape"}) {
            EXPECT_NE(coche.FindDescendant(nombre), nullptr) << nombre;
        }
        for (const char* nombre : {"Sonido_Motor", "Sonido_Motor_Ralenti", "Sonido_Gravilla",
                                   "Sonido_Frenada", "Sonido_Impacto"}) {
            const engine::SceneObject* sonido = coche.FindDescendant(nombre);
            // Asserted rather than expected, because the next line dereferences the sound object.
            ASSERT_NE(sonido, nullptr) << nombre;
            EXPECT_NE(sonido->GetComponent<engine::AudioSource>(), nullptr);
        }
        const auto* efectos = coche.GetComponent<rally::EfectosCoche>();
        ASSERT_NE(efectos, nullptr);
        EXPECT_NE(efectos->objeto_particulas_derrape_asfalto, nullptr);
        EXPECT_NE(efectos->objeto_estela_ruedas_tierra, nullptr);
        EXPECT_NE(efectos->trail_derrape_asfalto, nullptr);
        // As with the wheels, the effects object must belong to this instance and not to a shared
        // original.
        EXPECT_TRUE(efectos->efectos->IsDescendantOf(coche));
        EXPECT_NE(efectos->script_control_sonidos_player, nullptr);
        EXPECT_NE(coche.GetComponent<rally::ControlCochePlayer>(), nullptr);
        const auto* pintura = coche.FindDescendant("Pintura")->GetComponent<engine::MeshRenderer>();
        librea.insert(pintura->GetMaterial()->GetTexture().get());
        EXPECT_NE(pintura->FarMesh(), nullptr) << "a far model for distant cars";
    }
    // Each car its own livery.
    EXPECT_EQ(librea.size(), 18u);
}

// Every drawn part of a car, as a camera `distancia` metres away draws it: at most 4,000
// triangles for a car near the camera and 600 for one far down the road.
TEST_F(CochesPlayerTest, ACarModelKeepsToItsTriangleBudgetNearAndFar) {
    for (int i = 0; i < rally::VariablesGlobalesCoches::kNumeroCoches; ++i) {
        engine::SceneObject& coche = Coche(i);
        std::vector<engine::MeshRenderer*> partes;
        coche.CollectComponentsInChildren(partes);
        // Adds up the triangles of the meshes the renderers choose for this distance. A part with
        // no mesh at that distance, or one that is inactive in the hierarchy, adds nothing, so
        // hidden parts do not use up the budget.
        const auto triangulos = [&](float distancia) {
            int total = 0;
            for (const engine::MeshRenderer* parte : partes) {
                const engine::Mesh* mesh = parte->MeshAt(distancia);
                total += mesh != nullptr && parte->Object().ActiveInHierarchy()
                             ? mesh->TriangleCount()
                             : 0;
            }
            return total;
        };
        EXPECT_LE(triangulos(5.0f), 4000) << "car " << i;
        // The lower bound is needed because a car with no meshes would total 0 and pass the upper
        // limit.
        EXPECT_GT(triangulos(5.0f), 1500) << "car " << i << ": a real model";
        EXPECT_LE(triangulos(80.0f), 600) << "car " << i;
        // Likewise for the far model: a car whose parts all vanished at 80 metres would meet the
        // 600 limit but fail here.
        EXPECT_GT(triangulos(80.0f), 150) << "car " << i << ": still a car afar";
    }
}

TEST_F(CochesPlayerTest, CarsOfACategoryDifferALittleByPowerAndWeight) {
    // Cars 0 and 4 are both A3, with 210 CV for 1355 kg and 200 CV for 1302 kg, about 0.155 and
    // 0.154 CV per kilo. Their top gear ratios must therefore differ, but by no more than a tenth
    // of car 0's ratio.
    const content::AfinadoCoche a3_0 = content::AfinadoSegunCatalogo(0);
    const content::AfinadoCoche a3_4 = content::AfinadoSegunCatalogo(4);
    EXPECT_NE(a3_0.relaciones[5], a3_4.relaciones[5]);
    EXPECT_NEAR(a3_0.relaciones[5], a3_4.relaciones[5], 0.1f * a3_0.relaciones[5]);
}

TEST_F(CochesPlayerTest, AnIndexOutsideTheCatalogueBuildsTheFirstCarWithAWarning) {
    int avisos = 0;
    // The listener captures the local counter by reference, so it must be removed before this test
    // returns. Removing it straight after the build also keeps later log messages out of the
    // count.
    const int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string&) {
        avisos += level == engine::LogLevel::Warning ? 1 : 0;
    });
    engine::SceneObject& coche = content::ConstruirCochePlayer(runtime_.ActiveScene(), 42);
    engine::Log::RemoveListener(id);
    EXPECT_EQ(coche.Name(), "Coche_Rally_0");
    EXPECT_EQ(avisos, 1);
    // Valid indices run from 0 to 17, so 18 is the first one past the end and must have no
    // registered template.
    EXPECT_FALSE(runtime_.GetAssets().Has(content::RutaCochePlayer(18)));
}

}  // namespace

namespace {

TEST(EleccionCocheTest, TheCarAndCategoryOptionsAreTakenOutAndCheckedAndBecomeTheGamesChoice) {
    // One argument list, whether it should be accepted, and what must be left in the list
    // afterwards.
    struct Caso {
        std::vector<std::string> args;
        bool valido;
        std::vector<std::string> resto;
    };
    // An accepted option disappears together with its value, while unrelated arguments keep their
    // order. A rejected list must come back untouched. The rows cover both ends of the range (17
    // passes, 18 and -1 fail), trailing characters after a number, a missing value, an unknown
    // category and a category in lower case.
    const Caso casos[] = {
        {{"--headless", "--car", "8", "--category", "A2", "--autopilot"},
         true,
         {"--headless", "--autopilot"}},
        {{"--car", "17"}, true, {}},
        {{"--car", "18"}, false, {"--car", "18"}},
        {{"--car", "-1"}, false, {"--car", "-1"}},
        {{"--car", "3x"}, false, {"--car", "3x"}},
        {{"--car"}, false, {"--car"}},
        {{"--category", "A4"}, false, {"--category", "A4"}},
        {{"--category", "a1"}, false, {"--category", "a1"}},
    };
    for (const Caso& c : casos) {
        std::vector<std::string> args = c.args;
        content::EleccionCoche eleccion;
        const auto error = content::EleccionCoche::Extraer(args, eleccion);
        // Extraer returns an error only on failure, so an empty result means the arguments were
        // valid.
        EXPECT_EQ(!error.has_value(), c.valido) << c.args.back();
        EXPECT_EQ(args, c.resto) << c.args.back();
    }
    for (const char* option : {"--car", "--category"}) {
        // A value of 100,000 digits is also far beyond what an int can hold, so it must be refused
        // as a number and the message must still stay short.
        std::vector<std::string> args = {option, std::string(100000, '7')};
        content::EleccionCoche eleccion;
        const auto error = content::EleccionCoche::Extraer(args, eleccion);
        ASSERT_TRUE(error);
        EXPECT_LT(error->size(), 200u) << "a long value is not echoed whole";
    }
    std::vector<std::string> args = {"--category", "A1", "--car", "5"};
    content::EleccionCoche eleccion;
    ASSERT_FALSE(content::EleccionCoche::Extraer(args, eleccion));
    // Clears whatever choice an earlier test left in the statics, so the two checks below can pass
    // only through Aplicar.
    rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
    eleccion.Aplicar();
    EXPECT_EQ(rally::VariablesGlobales::coche_seleccionado, 5);
    EXPECT_EQ(rally::VariablesGlobales::categoria_seleccionada, rally::Categoria::A1);
    // Resets again so that car 5 and category A1 do not leak into tests that run later in the same
    // process.
    rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
}

}  // namespace
