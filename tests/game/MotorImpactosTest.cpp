/*
 * Drives a test car through its engine revs and sounds, its reactions to being hit, and its
 * recovery to a safe pose. PistaPrueba supplies the track, the car and the pedals, and advances
 * time in frames of 0.02 s, so 50 frames make a second. The engine tests hold the car at the start
 * through EnLaSalida. Most impact tests hand made-up hits straight to the scripts and count the
 * sounds these queue, while one drives into a real wall. The recovery tests displace the physics
 * body and then press the recovery button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "PistaPrueba.h"
#include "content/cars/SonidosCoche.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Impact.h"
#include "game/race/GestionarSalida.h"
#include "game/vehicle/Colisionador.h"
#include "game/vehicle/ControlSonidosPlayer.h"
#include "game/vehicle/RPM.h"
#include "game/vehicle/SistemaVoltearCoche.h"

namespace {

using coche_test::PistaPrueba;
using engine::Vec3;

// Puts the car under a start script that has not yet let it go, by pointing the engine, sound and
// control scripts at one shared object. That object lives in here, so the destructor clears the
// three pointers before it goes. Declare it after the PistaPrueba it refers to, so that it is
// destroyed first.
struct EnLaSalida {
    explicit EnLaSalida(PistaPrueba& p) : pista(p) {
        rpm = pista.coche->GetComponent<rally::RPM>();
        sonidos = pista.coche->GetComponent<rally::ControlSonidosPlayer>();
        rpm->script_gestionar_salida = &salida;
        sonidos->script_gestionar_salida = &salida;
        pista.control->script_gestionar_salida = &salida;
    }
    ~EnLaSalida() {
        rpm->script_gestionar_salida = nullptr;
        sonidos->script_gestionar_salida = nullptr;
        pista.control->script_gestionar_salida = nullptr;
    }
    PistaPrueba& pista;
    rally::GestionarSalida salida;
    rally::RPM* rpm = nullptr;
    rally::ControlSonidosPlayer* sonidos = nullptr;
};

TEST(MotorTest, OnTheLineTheEngineRevsFreelyAndSettlesToIdle) {
    PistaPrueba pista;
    EnLaSalida linea(pista);
    pista.Segundos(1.0f);
    EXPECT_FLOAT_EQ(linea.rpm->GetRpm(), 1000.0f);
    pista.Acelerar(true);
    // Ten frames are 0.2 s, and at 20000 rpm a second the engine climbs 4000 above its idle of
    // 1000, to 5000. Twenty more frames would take it to 13000, so the next reading shows the
    // limit of 8000.
    pista.Frames(10);
    EXPECT_NEAR(linea.rpm->GetRpm(), 1000.0f + 20000.0f * 0.2f, 1.0f);
    pista.Frames(20);
    EXPECT_FLOAT_EQ(linea.rpm->GetRpm(), 8000.0f);
    // Pitch: rpm / 6000, at most 1.5.
    EXPECT_NEAR(linea.sonidos->sonido_motor->Pitch(), 8000.0f / 6000.0f, 1e-4f);
    pista.Acelerar(false);
    pista.Frames(1);
    // Each frame off the throttle closes a tenth of the gap to idle: 8000 is 7000 above it, so the
    // first frame drops 700, to 7300. After another 100 frames less than 1 rpm of the gap is left,
    // which the tolerance below allows for.
    EXPECT_NEAR(linea.rpm->GetRpm(), 8000.0f - 0.1f * 7000.0f, 1.0f);
    pista.Segundos(2.0f);
    EXPECT_NEAR(linea.rpm->GetRpm(), 1000.0f, 1.0f);
    EXPECT_FLOAT_EQ(linea.sonidos->sonido_motor->Pitch(), linea.sonidos->min_pitch);
}

TEST(MotorTest, RevvingOnTheLineRestartsTheEngineSoundInShortBursts) {
    PistaPrueba pista;
    EnLaSalida linea(pista);
    pista.Segundos(1.5f);
    engine::AudioSource& motor = *linea.sonidos->sonido_motor;
    ASSERT_TRUE(motor.IsPlaying());
    // From 5 s on, at the idle pitch.
    EXPECT_GT(motor.Time(), 5.0f);
    EXPECT_LT(motor.Time(), 5.5f);
    pista.Acelerar(true);
    int saltos = 0;
    float anterior = motor.Time();
    for (int frame = 0; frame < 100; ++frame) {
        pista.Frames(1);
        // A restart shows as the playing position going backwards from one frame to the next.
        if (motor.Time() < anterior) {
            ++saltos;
        }
        anterior = motor.Time();
    }
    // Two seconds of bursts 0.3 to 0.5 s apart.
    EXPECT_GE(saltos, 4);
    // Bursts of 0.5 s fit four times into two seconds; bursts of 0.3 s fit six times, and one more
    // at the press of the throttle makes seven.
    EXPECT_LE(saltos, 7);
}

TEST(MotorTest, AfterTheStartTheEngineFollowsSpeedAndGear) {
    PistaPrueba pista;
    EnLaSalida linea(pista);
    pista.Segundos(1.0f);
    // From here the revs come from the road speed and the gear instead of running free; a car that
    // is still standing stays at idle.
    linea.salida.salida_permitida = true;
    pista.Frames(2);
    EXPECT_NEAR(linea.rpm->GetRpm(), 1000.0f, 2.0f);
    pista.Acelerar(true);
    pista.Segundos(3.0f);
    // The gear is read after the drive because it may have changed on the way. With a ratio of 2
    // at 10 m/s the formula gives 3000 rpm, and the tolerance of 60 rpm then stands for 0.3 m/s of
    // speed.
    const float r = pista.parametros->GetGearRatio(pista.control->marcha_actual);
    EXPECT_NEAR(linea.rpm->GetRpm(), std::min(8000.0f, r * pista.Velocidad() * 100.0f + 1000.0f),
                r * 30.0f);
}

TEST(MotorTest, EachCarHasItsEngineRecordingAndTheSoundsLoopLongEnough) {
    struct Caso {
        int coche;
        const char* ruta;
    };
    for (const Caso& c :
         {Caso{0, "MotorPlayer/SonidoRally_0"}, Caso{14, "MotorPlayer/SonidoRally_0"},
          Caso{7, "MotorPlayer/SonidoRally_1"}, Caso{9, "MotorPlayer/SonidoRally_2"},
          Caso{11, "MotorPlayer/SonidoRally_3"}, Caso{8, "MotorPlayer/SonidoRally_4"},
          Caso{17, "MotorPlayer/SonidoRally_4"}}) {
        EXPECT_EQ(rally::ControlSonidosPlayer::RutaSonidoMotor(c.coche), c.ruta) << c.coche;
    }
    // Car 8 is built for real, to show that the path chosen above is the clip its engine source
    // ends up with.
    PistaPrueba pista("Asfalto", 8);
    const auto* sonidos = pista.coche->GetComponent<rally::ControlSonidosPlayer>();
    ASSERT_NE(sonidos->sonido_motor->Clip(), nullptr);
    EXPECT_EQ(sonidos->sonido_motor->Clip()->Name(), "MotorPlayer/SonidoRally_4");
    engine::AssetLoader& assets = pista.runtime.GetAssets();
    std::vector<const engine::AudioClip*> clips;
    for (int i = 0; i < 5; ++i) {
        clips.push_back(
            assets.Load<engine::AudioClip>("MotorPlayer/SonidoRally_" + std::to_string(i)));
    }
    for (const char* ruta :
         {content::kSonidoRalenti, content::kSonidoGravilla, content::kSonidoDerrape}) {
        clips.push_back(assets.Load<engine::AudioClip>(ruta));
    }
    for (size_t i = 0; i < clips.size(); ++i) {
        ASSERT_NE(clips[i], nullptr);
        // The engine sound is played from 5 s in, so a recording has to reach past that point.
        EXPECT_GE(clips[i]->Length(), 6.0f);
        // The loop joins without a click: its last sample leads into its first as any two do.
        const auto& muestras = clips[i]->Samples();
        // The largest step between neighbouring samples is the yardstick for the seam. If it is
        // 900, a clip that ends on 1000 and starts on 1700 passes, as its seam is a step of 700.
        int paso_mayor = 0;
        for (size_t k = 1; k < muestras.size(); ++k) {
            paso_mayor = std::max(paso_mayor, std::abs(muestras[k] - muestras[k - 1]));
        }
        EXPECT_LE(std::abs(muestras.front() - muestras.back()), paso_mayor) << clips[i]->Name();
        // Compares each pair once, so the same recording under two names is caught; the earlier
        // clips have already been checked for null.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(clips[i]->Samples(), clips[j]->Samples());
        }
    }
    // The skid loop is already running while silent.
    EXPECT_TRUE(sonidos->sonido_derrape->Mute());
    EXPECT_TRUE(sonidos->sonido_derrape->IsPlaying());
    EXPECT_FLOAT_EQ(sonidos->sonido_impacto->Pitch(), 0.5f);
}

// Fills in only what these tests vary, the object struck and the closing speed; the other fields
// keep their defaults.
engine::Impact Golpe(engine::SceneObject* otro, float velocidad) {
    engine::Impact impact;
    impact.other_object = otro;
    impact.relative_speed = velocidad;
    return impact;
}

// Counts the impact sounds queued since the last call and empties the queue. Tests therefore call
// it once before the first hit, ignoring the result, to start from zero.
size_t SonidosImpacto(PistaPrueba& pista) {
    return pista.coche->FindDescendant("Sonido_Impacto")
        ->GetComponent<engine::AudioSource>()
        ->TakeOneShots()
        .size();
}

TEST(ImpactosTest, TouchingAComputerCarMarksItForOneSecond) {
    PistaPrueba pista;
    pista.Frames(1);
    auto* colisionador = pista.coche->GetComponent<rally::Colisionador>();
    engine::SceneObject& ia = pista.Scene().CreateObject("PlayerIA");
    ia.SetTag("Player_IA_3");
    engine::SceneObject& otra = pista.Scene().CreateObject("PlayerIA");
    otra.SetTag("Player_IA_5");
    SonidosImpacto(pista);
    // First contact with a computer car sounds even at 2 m/s, a speed at which an ordinary hit is
    // silent.
    colisionador->OnImpact(Golpe(&ia, 2.0f));
    EXPECT_TRUE(colisionador->GetImpactando());
    EXPECT_EQ(colisionador->GetTagPlayerIAImpacto(), "Player_IA_3");
    EXPECT_EQ(SonidosImpacto(pista), 1u);
    pista.Frames(25);
    // A second touch within the second is an ordinary hit: no sound at walking pace.
    colisionador->OnImpact(Golpe(&otra, 2.0f));
    EXPECT_EQ(colisionador->GetTagPlayerIAImpacto(), "Player_IA_3");
    EXPECT_EQ(SonidosImpacto(pista), 0u);
    // With the 25 frames before, 51 have passed since the first touch, or 1.02 s, just over the
    // second the mark lasts.
    pista.Frames(26);
    EXPECT_FALSE(colisionador->GetImpactando());
    EXPECT_EQ(colisionador->GetTagPlayerIAImpacto(), "null");
}

TEST(ImpactosTest, OnlyHardHitsSoundAndAtMostOnceASecond) {
    PistaPrueba pista;
    pista.Frames(1);
    auto* colisionador = pista.coche->GetComponent<rally::Colisionador>();
    engine::SceneObject& muro = pista.Scene().CreateObject("Muro");
    SonidosImpacto(pista);
    // The speed a hit needs to count as hard lies between 15 and 25 m/s. A softer one neither
    // sounds nor sets the flag, so it cannot silence the hard hit that follows.
    colisionador->OnImpact(Golpe(&muro, 15.0f));
    EXPECT_EQ(SonidosImpacto(pista), 0u);
    EXPECT_FALSE(colisionador->impactando_con_objeto);
    colisionador->OnImpact(Golpe(&muro, 25.0f));
    EXPECT_EQ(SonidosImpacto(pista), 1u);
    pista.Frames(25);
    // Half a second after the last sound, an equally hard hit stays silent; after 26 more frames
    // the second is over and the same hit is heard again.
    colisionador->OnImpact(Golpe(&muro, 25.0f));
    EXPECT_EQ(SonidosImpacto(pista), 0u);
    pista.Frames(26);
    EXPECT_FALSE(colisionador->impactando_con_objeto);
    colisionador->OnImpact(Golpe(&muro, 25.0f));
    EXPECT_EQ(SonidosImpacto(pista), 1u);
}

TEST(ImpactosTest, AHarderHitSoundsLouder) {
    PistaPrueba pista;
    pista.Frames(1);
    auto* sonidos = pista.coche->GetComponent<rally::ControlSonidosPlayer>();
    engine::AudioSource& fuente = *sonidos->sonido_impacto;
    fuente.TakeOneShots();
    struct Caso {
        float velocidad;
        float volumen;
    };
    // Volume is the speed over 15, held between 0.25 and 1: 7.5 m/s gives 0.5, 2 m/s would give
    // 0.13 and is raised to 0.25, and 40 m/s is cut to 1.
    for (const Caso c :
         {Caso{2.0f, 0.25f}, Caso{7.5f, 0.5f}, Caso{15.0f, 1.0f}, Caso{40.0f, 1.0f}}) {
        sonidos->EfectoSonidoImpacto(c.velocidad);
        const auto disparos = fuente.TakeOneShots();
        ASSERT_EQ(disparos.size(), 1u) << c.velocidad;
        EXPECT_FLOAT_EQ(disparos[0].volume_scale, c.volumen) << c.velocidad << " m/s";
    }
}

TEST(ImpactosTest, DrivingIntoAWallReportsAHardHit) {
    PistaPrueba pista("Asfalto", 5);
    engine::SceneObject& muro = pista.Scene().CreateObject("Muro");
    muro.SetPosition(Vec3(0.0f, 1.0f, 200.0f));
    muro.AddComponent<engine::BoxCollider>(Vec3(20.0f, 2.0f, 1.0f));
    auto* colisionador = pista.coche->GetComponent<rally::Colisionador>();
    pista.Acelerar(true);
    // The flag drops again about a second after the hit, so it is watched during the run instead
    // of being read at the end.
    const bool golpe =
        pista.host.RunUntil([&] { return colisionador->impactando_con_objeto; }, 20.0f);
    EXPECT_TRUE(golpe);
}

TEST(VoltearCocheTest, TheSafePoseIsTheLastOneOnTheRoadAndRecoveryStopsTheCar) {
    PistaPrueba pista("Asfalto");
    // The earth starts 8100 m along, far beyond what the car covers in the drive below, so it is
    // reached only by the teleport.
    pista.Suelo("BaseTierra", -300.0f, 300.0f, 8100.0f, 9000.0f);
    auto& voltear = pista.gamelogic->AddScript<rally::SistemaVoltearCoche>();
    pista.Frames(1);
    EXPECT_EQ(voltear.posicion_correcta, pista.coche->Position());
    pista.Acelerar(true);
    pista.Segundos(2.5f);
    const Vec3 en_asfalto = pista.coche->Position();
    const Vec3 guardada = voltear.posicion_correcta;
    EXPECT_NEAR(guardada.y, en_asfalto.y, 0.01f);
    EXPECT_GT(guardada.z, 1.0f);
    // Onto the ground beside the road: a minute there keeps the asphalt pose.
    pista.body->Teleport(Vec3(0.0f, 0.05f, 8500.0f), engine::math::Identity());
    pista.Segundos(3.0f);
    // Makes sure the surface really reads as earth before the long wait, which would otherwise
    // prove nothing.
    ASSERT_EQ(pista.efectos->superficie, rally::TipoSuperficie::base_tierra);
    pista.Segundos(60.0f);
    EXPECT_EQ(voltear.posicion_correcta, guardada);
    pista.Acelerar(false);
    // Recovery from mid-air, still moving.
    pista.body->Teleport(Vec3(30.0f, 8.0f, 8500.0f), engine::math::Euler(0.0f, 0.0f, 120.0f));
    pista.body->SetVelocity(Vec3(5.0f, 3.0f, 0.0f));
    voltear.BotonVoltearCoche();
    // Read before another frame runs, since a simulated step would let gravity add speed again.
    EXPECT_EQ(pista.body->Velocity(), Vec3(0.0f));
    pista.Frames(1);
    EXPECT_NEAR(pista.coche->Position().z, voltear.posicion_correcta.z, 0.05f);
    EXPECT_GT(pista.coche->Up().y, 0.99f);
}

TEST(VoltearCocheTest, OnlyAPoseDrivingForwardsIsKeptAndRecoveryLeavesTheCarStillFacingIt) {
    PistaPrueba pista("Asfalto");
    auto& voltear = pista.gamelogic->AddScript<rally::SistemaVoltearCoche>();
    pista.Acelerar(true);
    pista.Segundos(4.5f);
    // The pose saved on the straight drive; the slide, the spin and the reversing below must all
    // leave it as it is.
    const Vec3 guardada = voltear.posicion_correcta;
    EXPECT_GT(guardada.z, 10.0f) << "kept while driving along the road";
    pista.Acelerar(false);
    // Spun round on the road, sliding backwards, spinning, then reversing: none of it is kept.
    const Vec3 v = pista.body->Velocity();
    pista.body->Teleport(pista.coche->Position(), engine::math::Euler(0.0f, 160.0f, 0.0f));
    // Gives back the speed from before the turn, so the car still travels along the road while its
    // nose points 160 degrees away from it.
    pista.body->SetVelocity(v);
    pista.body->SetAngularVelocity(Vec3(0.0f, 3.0f, 0.0f));
    pista.Segundos(2.5f);
    pista.Frenar(true);
    pista.Segundos(3.0f);
    EXPECT_EQ(voltear.posicion_correcta, guardada);
    voltear.BotonVoltearCoche();
    EXPECT_EQ(pista.body->AngularVelocity(), Vec3(0.0f));
    // Released before the half second that follows, so that the car is not driven backwards while
    // its heading is checked; 0.99 allows about 8 degrees.
    pista.Frenar(false);
    pista.Frames(25);
    EXPECT_GT(glm::dot(pista.coche->Forward(), Vec3(0.0f, 0.0f, 1.0f)), 0.99f);
}

TEST(VoltearCocheTest, RecoveryBeforeAnySaveReturnsToTheStart) {
    PistaPrueba pista;
    auto& voltear = pista.gamelogic->AddScript<rally::SistemaVoltearCoche>();
    pista.Frames(1);
    const Vec3 salida = pista.coche->Position();
    // Only one frame has run by now, so the start is the one pose there is to go back to.
    pista.body->Teleport(Vec3(50.0f, 3.0f, 50.0f), engine::math::Identity());
    pista.Frames(5);
    voltear.BotonVoltearCoche();
    pista.Frames(1);
    EXPECT_NEAR(pista.coche->Position().x, salida.x, 0.05f);
    EXPECT_NEAR(pista.coche->Position().z, salida.z, 0.05f);
}

}  // namespace
