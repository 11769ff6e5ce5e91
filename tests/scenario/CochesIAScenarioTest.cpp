/*
 * Puts the computer-driven cars through a headless runtime and checks what they are built from,
 * how they drive and how they sense their surroundings. Most tests register a scene whose builder
 * stores pointers to the new cars, load it and step the host, then read the drivers' fields
 * directly. Time is simulated at 50 steps a second, so loop bounds written as 50 * n mean n
 * seconds. Several tests overwrite a driver's field or teleport its body to reach a state at once,
 * and the order of those writes and the steps around them is part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/aicars/CochesIA.h"
#include "content/aicars/OvaloPruebasIA.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/PreferencesStore.h"
#include "game/ai/ControlCocheIA.h"
#include "game/ai/EfectosCocheIA.h"
#include "game/ai/ParametrosCocheIA.h"
#include "game/ai/Waypoint.h"
#include "game/race/GestionarSalida.h"
#include "game/state/Enumeraciones.h"
#include "game/state/VariablesGlobales.h"
#include "game/vehicle/CurvaDeFriccion.h"
#include "game/vehicle/Rueda.h"
#include "tests/support/EstadoLimpio.h"

namespace rally {
namespace {

using engine::Vec3;

// The car pointers refer to objects in the scene loaded last. Each oval builder replaces the whole
// vector, so a pointer taken from it must not be kept across another load.
class CochesIAScenarioTest : public rally_test::JuegoTest {
  protected:
    void SetUp() override { content::RegisterCochesIA(runtime.GetAssets()); }

    // Callers read the car list as soon as this returns, so the load and the first step are both
    // done here.
    void Ovalo(int coches) {
        runtime.GetLoader().Register("OVALO", [this, coches](engine::Scene& scene) {
            cars = content::OvaloPruebasIA::Construir(scene, coches, 243);
        });
        runtime.GetLoader().Load("OVALO");
        host.Step();
    }

    // The cars stay where they are: the start is taken back.
    void Parar() { runtime.ActiveScene().FindScript<GestionarSalida>()->salida_permitida = false; }

    engine::Runtime runtime;
    // Built from the runtime, so it has to stay declared after it.
    engine::HeadlessHost host{runtime, 0.02f};
    std::vector<ControlCocheIA*> cars;
};

// Adds the object's own layer, then those of its whole subtree by recursion. It only ever inserts,
// so the caller passes an empty set to get the layers of one car.
void CapasDeCoche(const engine::SceneObject& objeto, std::set<int>& capas) {
    capas.insert(objeto.Layer());
    for (const engine::SceneObject* hijo : objeto.Children()) {
        CapasDeCoche(*hijo, capas);
    }
}

// Each template is instantiated, not just loaded, because the references between its parts have to
// be rewired to the new copy. The checks therefore compare pointers within the instance.
TEST_F(CochesIAScenarioTest, LasSietePlantillasTraenTodoLoQueUsaElConductor) {
    std::set<const engine::Texture*> libreas;
    engine::Scene& scene = runtime.ActiveScene();
    for (int i = 0; i < content::kNumeroCochesIA; ++i) {
        const std::string ruta = "Coches_IA/Coche_IA_" + std::to_string(i);
        const auto* plantilla = runtime.GetAssets().Load<engine::ObjectTemplate>(ruta);
        ASSERT_NE(plantilla, nullptr) << ruta;
        engine::SceneObject& coche =
            scene.Instantiate(*plantilla, Vec3(10.0f * i, 0, 0), engine::math::Identity());
        const auto* ia = coche.GetComponent<ControlCocheIA>();
        const auto* parametros = coche.GetComponent<ParametrosCocheIA>();
        const auto* efectos = coche.GetComponent<EfectosCocheIA>();
        // Fatal checks are used wherever the pointer is dereferenced further down; the others let
        // the remaining templates still be examined.
        ASSERT_TRUE(ia && parametros && efectos && coche.GetComponent<CurvaDeFriccion>()) << ruta;
        ASSERT_NE(coche.GetComponent<engine::RigidBody>(), nullptr) << ruta;
        EXPECT_EQ(ia->array_marchas.size(), 7u) << ruta;
        EXPECT_TRUE(std::ranges::all_of(ia->array_marchas, [](float m) { return m > 0; }));
        EXPECT_EQ(ia->array_puntos_raycast_frontales.size(), 2u) << ruta;
        EXPECT_EQ(ia->waypoint_string, "Waypoint_0") << ruta;
        for (engine::WheelCollider* rueda :
             {ia->rueda_delantera_izquierda, ia->rueda_delantera_derecha,
              ia->rueda_trasera_izquierda, ia->rueda_trasera_derecha}) {
            ASSERT_NE(rueda, nullptr) << ruta;
            // A reference left pointing into the template or another copy would be non-null and
            // pass the check above, yet turn the wrong wheel.
            EXPECT_TRUE(rueda->Object().IsDescendantOf(coche)) << "wired to its own copy";
        }
        EXPECT_EQ(parametros->wheel_collider_delantero_derecho, ia->rueda_delantera_derecha);
        EXPECT_EQ(parametros->wheel_collider_trasero_izquierdo, ia->rueda_trasera_izquierda);
        ASSERT_NE(efectos->shadow, nullptr) << ruta;
        EXPECT_TRUE(efectos->shadow->IsDescendantOf(coche));
        EXPECT_EQ(efectos->script_parametros_coche_ia, parametros);
        std::vector<Rueda*> modelos;
        coche.CollectComponentsInChildren(modelos);
        EXPECT_EQ(modelos.size(), 4u) << ruta;
        for (const Rueda* modelo : modelos) {
            EXPECT_EQ(modelo->script_coche_ia, ia) << ruta << ": spins by its own driver";
        }
        std::set<int> capas;
        CapasDeCoche(coche, capas);
        // The sets must be equal, so one part left on layer 0 fails, and so does a car with
        // nothing on layer 8 or nothing on layer 9.
        EXPECT_EQ(capas, (std::set<int>{8, 9})) << ruta << ": the rays' layers only";
        const engine::SceneObject* pintura = coche.FindDescendant("Pintura");
        ASSERT_NE(pintura, nullptr) << ruta;
        const auto* carroceria = pintura->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(carroceria, nullptr);
        // Textures are told apart by address: two templates sharing one texture object would leave
        // the set with fewer than seven entries.
        libreas.insert(carroceria->GetMaterial()->GetTexture().get());
    }
    EXPECT_EQ(libreas.size(), 7u) << "each template has its own livery";
    // The templates are numbered 0 to 6, so 7 is the first index past the end and must load as
    // null.
    EXPECT_EQ(runtime.GetAssets().Load<engine::ObjectTemplate>("Coches_IA/Coche_IA_7"), nullptr);
}

// Progress is measured in changes of active waypoint, counted per car, and three laps are three
// times the oval's number of waypoints.
TEST_F(CochesIAScenarioTest, ElPelotonDaTresVueltasSeparadoPorSusDivisores) {
    Ovalo(content::kMaximoCochesOvalo);
    std::vector<int> cambios(cars.size(), 0);
    std::vector<Waypoint*> ultimo(cars.size(), nullptr);
    for (std::size_t c = 0; c < cars.size(); ++c) {
        ultimo[c] = cars[c]->active_waypoint;
        ASSERT_NE(ultimo[c], nullptr);
    }
    const int vueltas = 3 * content::kWaypointsOvalo;
    auto terminaron = [&] {
        return std::ranges::all_of(cambios, [&](int n) { return n >= vueltas; });
    };
    float tiempo_primero = 0.0f;
    float tiempo_ultimo = 0.0f;
    // Stops as soon as the slowest car is done; the 400 simulated seconds only bound a run in
    // which some car never gets there.
    for (int frame = 0; frame < 50 * 400 && !terminaron(); ++frame) {
        host.Step();
        for (std::size_t c = 0; c < cars.size(); ++c) {
            // The waypoint is compared once a step, so a change counts once however long the car
            // then drives towards it.
            if (cars[c]->active_waypoint != ultimo[c]) {
                ultimo[c] = cars[c]->active_waypoint;
                // Equality, not greater-or-equal: the count passes this value once per car, so
                // cars that keep lapping don't disturb the recorded times.
                if (++cambios[c] == vueltas) {
                    tiempo_ultimo = frame / 50.0f;
                    // Zero stands for no finisher yet. The first car to finish sets the time and
                    // later ones keep it, while the last time is overwritten by each.
                    tiempo_primero = tiempo_primero > 0 ? tiempo_primero : tiempo_ultimo;
                }
            }
            EXPECT_LT(cars[c]->Object().Position().y, 5.0f) << "car " << c << " stays down";
        }
    }
    for (std::size_t c = 0; c < cars.size(); ++c) {
        EXPECT_GE(cambios[c], vueltas) << "car " << c << " completes three laps";
    }
    std::printf("three laps: first %.1f s, last %.1f s\n", tiempo_primero, tiempo_ultimo);
}

// A computer car cannot brake for the circuits' bends, so its gears hold it to a cruising speed
// that rises with the category; off a circuit (the oval) that is the category's floor.
TEST_F(CochesIAScenarioTest, CadaCategoriaLlevaASusCochesASuVelocidadDeCrucero) {
    struct Caso {
        Categoria categoria;
        float crucero;
    };
    // Each category must beat the one before it, so the cases have to stay in order from slowest
    // to fastest.
    float anterior = 0.0f;
    for (const Caso c :
         {Caso{Categoria::A3, 24.2f}, Caso{Categoria::A2, 27.7f}, Caso{Categoria::A1, 30.3f}}) {
        // Set before the load, so that the car is built and started under this category.
        VariablesGlobales::categoria_seleccionada = c.categoria;
        const std::string escena = std::string("OVALO_") + TextoCategoria(c.categoria);
        runtime.GetLoader().Register(escena, [this](engine::Scene& scene) {
            cars = content::OvaloPruebasIA::Construir(scene, 1, 243);
        });
        runtime.GetLoader().Load(escena);
        host.Step();
        float punta = 0.0f;
        for (int frame = 0; frame < 50 * 30; ++frame) {
            host.Step();
            // Keeps the highest speed seen in the 30 seconds, not the speed at the end.
            punta = std::max(punta, cars[0]->GetVelocidadRigidbody());
        }
        // The drive balances the drag a little below the category's cruising speed on the flat
        // (the gears are tuned for racing the player on the circuits), and the car creeps up
        // to that.
        EXPECT_GT(punta, 0.82f * c.crucero) << TextoCategoria(c.categoria);
        // For 24.2 m/s the accepted band is about 19.8 to 24.9, and for 27.7 it is about 22.7 to
        // 28.5. Neighbouring bands overlap, so the comparison with the previous category is needed
        // as well.
        EXPECT_LT(punta, 1.03f * c.crucero) << TextoCategoria(c.categoria);
        EXPECT_GT(punta, anterior) << TextoCategoria(c.categoria);
        anterior = punta;
        std::printf("%s: top speed %.1f m/s\n", TextoCategoria(c.categoria), punta);
    }
    // The category is a global that outlives the loop, so it does not stay at the last case's
    // value.
    VariablesGlobales::categoria_seleccionada = Categoria::A3;
}

bool CuatroRuedasEnSuelo(const ControlCocheIA& ia) {
    return ia.rueda_delantera_izquierda->IsGrounded() && ia.rueda_delantera_derecha->IsGrounded() &&
           ia.rueda_trasera_izquierda->IsGrounded() && ia.rueda_trasera_derecha->IsGrounded();
}

// The car is held at the start so that only the teleport changes its wheel contact. Zeroing the
// effect's timer fixes when the next check falls: not within 21 steps (0.42 s), but by 30 steps
// (0.60 s).
TEST_F(CochesIAScenarioTest, LaSombraSigueAlSueloEnLaSiguienteComprobacion) {
    Ovalo(1);
    Parar();
    ControlCocheIA& ia = *cars[0];
    EfectosCocheIA& efectos = *ia.GetComponent<EfectosCocheIA>();
    host.RunFor(1.0f);
    ASSERT_TRUE(CuatroRuedasEnSuelo(ia));
    EXPECT_TRUE(efectos.shadow->ActiveSelf());

    // Up in the air: the shadow goes at the next check, not at once.
    ia.rigidbody_car->Teleport(ia.Object().Position() + Vec3(0, 3, 0), ia.Object().Rotation());
    efectos.tiempo_ejecucion_bloque_codigo = 0.0f;
    host.Step();
    // If a wheel still touched the ground, a visible shadow below would prove nothing about the
    // delay.
    ASSERT_FALSE(CuatroRuedasEnSuelo(ia));
    for (int frame = 0; frame < 20; ++frame) {
        host.Step();
    }
    EXPECT_TRUE(efectos.shadow->ActiveSelf()) << "before the check";
    // These bring the total to 31 steps since the timer was zeroed, or 0.62 s. The 3 m lift has to
    // keep the car airborne that long.
    for (int frame = 0; frame < 10; ++frame) {
        host.Step();
    }
    EXPECT_FALSE(efectos.shadow->ActiveSelf()) << "at the check";

    // Down again: the shadow comes back at the check after landing.
    ASSERT_TRUE(host.RunUntil([&] { return CuatroRuedasEnSuelo(ia); }, 3.0f));
    efectos.tiempo_ejecucion_bloque_codigo = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        host.Step();
    }
    EXPECT_FALSE(efectos.shadow->ActiveSelf()) << "landed, before the check";
    for (int frame = 0; frame < 10; ++frame) {
        host.Step();
    }
    EXPECT_TRUE(CuatroRuedasEnSuelo(ia));
    EXPECT_TRUE(efectos.shadow->ActiveSelf()) << "at the check";
}

TEST_F(CochesIAScenarioTest, LosRayosVenAlPlayerSoloEnLasCapasDeLosCoches) {
    struct Caso {
        int capa_player;
        float distancia;  // from the car's centre to the player's centre
        float velocidad;
        bool obstaculo_delante;
        bool visto;
    };
    // The reach grows with speed: 10 m ahead is missed at rest but seen at 50 m/s, and 50 m ahead
    // is seen at 50 m/s but missed at 30.
    const Caso casos[] = {
        {8, 6, 0, false, true},    {9, 6, 0, false, true},    {0, 6, 0, false, false},
        {8, 10, 0, false, false},  {8, 10, 50, false, true},  {8, 50, 50, false, true},
        {8, 50, 30, false, false}, {8, 80, 100, false, true}, {8, 90, 100, false, false},
        {8, 12, 50, true, false},  // the first ray meets another car first
    };
    for (const Caso& c : casos) {
        runtime.GetLoader().Register("OVALO", [this, &c](engine::Scene& scene) {
            cars = content::OvaloPruebasIA::Construir(scene, 1, 243);
            // Taken back while the scene is being built, so the car does not drive towards the
            // blocks during the step after the load.
            scene.FindScript<GestionarSalida>()->salida_permitida = false;
            const engine::SceneObject& coche = cars[0]->Object();
            auto bloque = [&](const char* tag, int capa, float d) {
                engine::SceneObject& o = scene.CreateObject(tag);
                o.SetTag(tag);
                o.SetLayer(capa);
                o.SetPosition(coche.Position() + Vec3(0, 0.8f, d));
                // The box is 2 m long and centred on the distance, so its near face is 1 m closer:
                // 5 m away for a distance of 6.
                o.AddComponent<engine::BoxCollider>(Vec3(2, 1.2f, 2));
            };
            bloque("Player", c.capa_player, c.distancia);
            if (c.obstaculo_delante) {
                bloque("PlayerIA", 8, c.distancia / 2);
            }
        });
        runtime.GetLoader().Load("OVALO");
        host.Step();
        ControlCocheIA& ia = *cars[0];
        // The speed is forced and the check called by hand with no step between, so the result
        // depends on exactly this speed while the car itself stands still.
        ia.velocidad_rigidbody = c.velocidad;
        ia.EvitarColision();
        EXPECT_EQ(ia.player_delante, c.visto) << "layer " << c.capa_player << ", " << c.distancia
                                              << " ahead at " << c.velocidad << " m/s";
    }
}

TEST_F(CochesIAScenarioTest, LaSuperficieBajoLasRuedasDelanterasDaSuAgarre) {
    struct Caso {
        // The car's centre across the seam between gravel (x < 0) and asphalt, first and then.
        float x;
        float x_despues;
        TipoSuperficie superficie;
        float lateral;  // sideways stiffness against the car's base of 1
    };
    // The first two rows give the grip of each surface, the third a full change, and the last two
    // a car straddling the seam, which must keep the surface it came from.
    const Caso casos[] = {
        {-5, -5, TipoSuperficie::tierra, 1.0f},
        {5, 5, TipoSuperficie::asfalto, 1.1f},
        {-5, 5, TipoSuperficie::asfalto, 1.1f},
        {-5, 0, TipoSuperficie::tierra, 1.0f},  // a front wheel on each: it keeps what it had
        {5, 0, TipoSuperficie::asfalto, 1.1f},
    };
    for (const Caso& c : casos) {
        // Filled in by the scene builder, which captures them by reference, and so usable only
        // after the load.
        EfectosCocheIA* efectos = nullptr;
        ControlCocheIA* ia = nullptr;
        runtime.GetLoader().Register("JUNTA", [&](engine::Scene& scene) {
            for (const auto& [tag, x] :
                 {std::pair{"Tierra", -50.0f}, std::pair{"Asfalto", 50.0f}}) {
                engine::SceneObject& suelo = scene.CreateObject(tag);
                suelo.SetTag(tag);
                // Centred at -50 and 50 and 100 m wide, the two slabs meet at x = 0; 1 m thick and
                // centred at -0.5, they have their tops at y = 0.
                suelo.SetPosition({x, -0.5f, 0});
                suelo.AddComponent<engine::BoxCollider>(Vec3(100, 1, 100));
            }
            engine::SceneObject& coche = scene.Instantiate(
                *runtime.GetAssets().Load<engine::ObjectTemplate>("Coches_IA/Coche_IA_0"),
                Vec3(c.x, 0.1f, 0), engine::math::Identity());
            coche.SetTag("Player_IA_0");
            efectos = coche.GetComponent<EfectosCocheIA>();
            ia = coche.GetComponent<ControlCocheIA>();
        });
        runtime.GetLoader().Load("JUNTA");
        host.RunFor(1.0f);
        // The second of running before this lets the car take on its first surface, which the
        // straddling cases rely on.
        ia->rigidbody_car->Teleport(Vec3(c.x_despues, 0.1f, 0), engine::math::Identity());
        host.RunFor(1.0f);
        EXPECT_EQ(efectos->superficie, c.superficie) << c.x << " then " << c.x_despues;
        const float base = ia->GetComponent<CurvaDeFriccion>()->sideways_friction_stiffness_factor;
        // The factor multiplies the car's own base stiffness, so asphalt gives 1.1 times whatever
        // the curve component holds. A rear wheel is read here, though the front ones decide the
        // surface.
        EXPECT_FLOAT_EQ(ia->rueda_trasera_izquierda->SidewaysFriction().stiffness, c.lateral * base)
            << c.x;
        // Only sideways grip follows the surface; forward stiffness stays at 1 on both.
        EXPECT_FLOAT_EQ(ia->rueda_delantera_derecha->ForwardFriction().stiffness, 1.0f) << c.x;
    }
}

}  // namespace
}  // namespace rally
