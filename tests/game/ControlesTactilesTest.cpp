/*
 * Checks the on-screen driving controls from the touch, key or tilt input to the steering and
 * throttle values the car controller receives. Input is injected first and takes effect when the
 * track runs its next frame, so nearly every check follows a call to Frames. The other half covers
 * the control schemes: ActualizarControles selects one, saves it, shows or hides the controls and
 * adjusts the camera roll. Negative steering is left and positive is right.
 */
#include <gtest/gtest.h>

#include "engine/storage/PreferencesStore.h"

#include "PistaPrueba.h"
#include "engine/ui/UiRect.h"
#include "game/cameras/ControlCamaraAcelerometro.h"
#include "game/controls/GiroImagenVolante.h"
#include "game/controls/LogicaBoton.h"
#include "game/names/Nombres.h"
#include "game/vehicle/Controles.h"
#include "tests/support/NombreImpreso.h"

namespace {

using coche_test::PistaPrueba;
using engine::Input;

// Returns the screen point at which tests place a finger to hit the given control.
engine::Vec2 Centro(const engine::SceneObject* control) {
    return control->GetComponent<engine::UiRect>()->ScreenCenter();
}

bool Pulsado(const engine::SceneObject* control) {
    return control->GetComponent<rally::LogicaBoton>()->GetPulsado();
}

TEST(ControlesTactilesTest, ASecondFingerCannotReleaseAControlTheFirstHolds) {
    PistaPrueba pista;
    const engine::SceneObject* acelerador = pista.controles.boton_acelerador;
    Input::InjectPointerDown(0, Centro(acelerador));
    pista.Frames(1);
    EXPECT_TRUE(Pulsado(acelerador));
    Input::InjectPointerDown(1, Centro(acelerador));
    // The second finger goes down and up within one frame, on the same button the first is still
    // holding. The button has to remember which pointer pressed it, or this release would let go
    // of the throttle.
    Input::InjectPointerUp(1, Centro(acelerador));
    pista.Frames(1);
    EXPECT_TRUE(Pulsado(acelerador));
    EXPECT_EQ(pista.control->input_motor, 1);
    Input::InjectPointerUp(0, Centro(acelerador));
    pista.Frames(1);
    EXPECT_FALSE(Pulsado(acelerador));
    EXPECT_EQ(pista.control->input_motor, 0);
}

TEST(ControlesTactilesTest, AFingerLiftedWhileTheControlWasHiddenDoesNotLeaveItHeld) {
    PistaPrueba pista;
    engine::SceneObject* acelerador = pista.controles.boton_acelerador;
    Input::InjectPointerDown(0, Centro(acelerador));
    pista.Frames(1);
    ASSERT_TRUE(Pulsado(acelerador));
    // The control must be hidden before the finger lifts, so that the release happens while it is
    // inactive. It is then shown again and given a frame, because a stale press would come back at
    // that point.
    acelerador->SetActive(false);
    Input::InjectPointerUp(0, Centro(acelerador));
    pista.Frames(1);
    acelerador->SetActive(true);
    pista.Frames(1);
    EXPECT_FALSE(Pulsado(acelerador));
    EXPECT_EQ(pista.control->input_motor, 0);
}

TEST(ControlesTactilesTest, SlidingFromLeftOntoRightReleasesLeftAndPressesRight) {
    PistaPrueba pista;
    const auto* izquierda = pista.controles.boton_izquierda;
    const auto* derecha = pista.controles.boton_derecha;
    Input::InjectPointerDown(3, Centro(izquierda));
    pista.Frames(1);
    EXPECT_TRUE(Pulsado(izquierda));
    // The finger moves without being lifted, so no release event reaches the left button. It must
    // let go because the pointer has left it.
    Input::InjectPointerMove(3, Centro(derecha));
    pista.Frames(1);
    EXPECT_FALSE(Pulsado(izquierda));
    EXPECT_TRUE(Pulsado(derecha));
    // A change of side restarts the steering from the centre.
    EXPECT_FLOAT_EQ(pista.control->input_giro, 0.0f);
    // The steering passes through zero for one frame and only starts to build towards the right in
    // the next.
    pista.Frames(1);
    EXPECT_GT(pista.control->input_giro, 0.0f);
}

TEST(ControlesTactilesTest, AcceleratorAndSteeringFollowTheirOwnFingers) {
    PistaPrueba pista;
    Input::InjectPointerDown(0, Centro(pista.controles.boton_acelerador));
    Input::InjectPointerDown(1, Centro(pista.controles.boton_izquierda));
    pista.Frames(3);
    EXPECT_EQ(pista.control->input_motor, 1);
    EXPECT_LT(pista.control->input_giro, 0.0f);
    // Lifting the steering finger must centre the steering within one frame, while the throttle
    // held by the other finger stays on.
    Input::InjectPointerUp(1, Centro(pista.controles.boton_izquierda));
    pista.Frames(1);
    EXPECT_EQ(pista.control->input_motor, 1);
    EXPECT_FLOAT_EQ(pista.control->input_giro, 0.0f);
}

// What one scheme should show: botones stands for the left and right buttons, volante for the
// wheel picture and its two touch halves. Accelerator and brake are visible in each case, and tilt
// shows neither of the other groups.
struct CasoEsquema {
    rally::EsquemaControl esquema;
    bool botones;
    bool volante;
};

class EsquemaTest : public ::testing::TestWithParam<CasoEsquema> {};

TEST_P(EsquemaTest, EachSchemeShowsItsControlsAndIsSaved) {
    const CasoEsquema& c = GetParam();
    PistaPrueba pista;
    const content::ControlesCarrera& k = pista.controles;
    k.controles->ActualizarControles(c.esquema);
    EXPECT_EQ(rally::VariablesGlobales::control_seleccionado, c.esquema);
    // Reads the saved value as well as the one in memory, since the choice has to survive a
    // restart.
    EXPECT_EQ(rally::VariablesGlobales::GetControlSeleccionadoGuardado(), c.esquema);
    EXPECT_TRUE(k.boton_acelerador->ActiveSelf());
    EXPECT_TRUE(k.boton_frenar->ActiveSelf());
    EXPECT_EQ(k.boton_izquierda->ActiveSelf(), c.botones);
    EXPECT_EQ(k.boton_derecha->ActiveSelf(), c.botones);
    EXPECT_EQ(k.volante->ActiveSelf(), c.volante);
    EXPECT_EQ(k.boton_izquierda_volante->ActiveSelf(), c.volante);
    EXPECT_EQ(k.boton_derecha_volante->ActiveSelf(), c.volante);
}

// GoogleTest finds this overload through the namespace of its argument, so it must stay in the
// same namespace as CasoEsquema. It prints the wheel scheme, for example, as esquema_1.
void PrintTo(const CasoEsquema& c, std::ostream* out) {
    *out << "esquema_" << static_cast<int>(c.esquema);
}

INSTANTIATE_TEST_SUITE_P(Esquemas, EsquemaTest,
                         ::testing::Values(CasoEsquema{rally::EsquemaControl::Botones, true, false},
                                           CasoEsquema{rally::EsquemaControl::Volante, false, true},
                                           CasoEsquema{rally::EsquemaControl::Inclinacion, false,
                                                       false}),
                         rally_test::NombreImpreso());

TEST(ControlesTactilesTest, AnUnknownSchemeIsSavedButLeavesTheControlsAsTheyWere) {
    PistaPrueba pista;
    // Starts from the wheel and not from the default buttons, so that controls left alone can be
    // told apart from controls reset to the first scheme.
    pista.controles.controles->ActualizarControles(rally::EsquemaControl::Volante);
    pista.controles.controles->ActualizarControles(static_cast<rally::EsquemaControl>(7));
    EXPECT_EQ(engine::PreferencesStore::Active().GetInt("Control", -1), 7);
    // Read back, a scheme the game does not have is the first one.
    EXPECT_EQ(rally::VariablesGlobales::GetControlSeleccionadoGuardado(),
              rally::EsquemaControl::Botones);
    EXPECT_TRUE(pista.controles.volante->ActiveSelf());
    EXPECT_FALSE(pista.controles.boton_izquierda->ActiveSelf());
    engine::Input::SetAccelerometerPresent(true);
    engine::Input::InjectAcceleration(engine::Vec3(0.3f, -1.0f, 0.0f));
    // Although the wheel is still shown, the car now steers by tilt: a sideways reading of 0.3
    // arrives as 0.27 of steering.
    pista.Frames(1);
    EXPECT_NEAR(pista.control->input_giro, 0.27f, 1e-4f);
}

TEST(ControlesTactilesTest, FirstRunStartsWithTheButtonsAndTheSavedSchemeLaterOn) {
    {
        // The inner block destroys the first track before the second is built, so only one is
        // alive at a time.
        PistaPrueba pista;
        EXPECT_EQ(rally::VariablesGlobales::control_seleccionado, rally::EsquemaControl::Botones);
        EXPECT_TRUE(pista.controles.boton_izquierda->ActiveSelf());
        EXPECT_FALSE(pista.controles.volante->ActiveSelf());
    }
    // The third argument is the control scheme already saved when the track starts; 1 is the
    // wheel.
    PistaPrueba volante("Asfalto", 0, 1);
    EXPECT_EQ(rally::VariablesGlobales::control_seleccionado, rally::EsquemaControl::Volante);
    EXPECT_TRUE(volante.controles.volante->ActiveSelf());
    EXPECT_FALSE(volante.controles.boton_izquierda->ActiveSelf());
}

TEST(ControlesTactilesTest, WheelHalvesSteerAndTurnTheWheelPictureUntilItsLimit) {
    PistaPrueba pista("Asfalto", 0, 1);
    auto* imagen = pista.controles.volante->GetComponent<rally::GiroImagenVolante>();
    pista.Pulsar(engine::Key::Right, true);
    // The first of these ten frames only reads the key, so the picture turns for nine: 9 times
    // 0.02 s is 0.18 s, or 27 degrees at 150 degrees a second.
    pista.Frames(10);
    EXPECT_GT(pista.control->input_giro, 0.0f);
    // Clockwise: negative, at 150 degrees a second; the picture turns in the frame after the
    // controller has read the press.
    EXPECT_NEAR(imagen->aux_z, -150.0f * 0.18f, 1e-3f);
    pista.Frames(100);
    // Two more seconds would add 300 degrees, so an exact match with the limit shows that the
    // angle is clamped.
    EXPECT_FLOAT_EQ(imagen->aux_z, -static_cast<float>(imagen->angulo_maximo));
    pista.Pulsar(engine::Key::Right, false);
    pista.Pulsar(engine::Key::Left, true);
    // On a change of side both the steering and the picture return to zero for one frame instead
    // of unwinding. The frame after that turns the picture 3 degrees the other way.
    pista.Frames(1);
    EXPECT_FLOAT_EQ(pista.control->input_giro, 0.0f);
    EXPECT_FLOAT_EQ(imagen->aux_z, 0.0f);
    pista.Frames(1);
    EXPECT_NEAR(imagen->aux_z, 150.0f * 0.02f, 1e-3f);
    pista.Pulsar(engine::Key::Left, false);
    pista.Frames(1);
    // Letting go also centres the picture at once, with no gradual return.
    EXPECT_FLOAT_EQ(imagen->aux_z, 0.0f);
    EXPECT_FLOAT_EQ(imagen->GetAngulo(), 0.0f);
}

TEST(ControlesTactilesTest, SwitchingToTiltChangesTheCameraRollScaleAtOnce) {
    PistaPrueba pista;
    auto* giro =
        pista.camaras.objeto_camara_exterior->GetComponent<rally::ControlCamaraAcelerometro>();
    pista.Frames(1);
    EXPECT_FLOAT_EQ(giro->maxima_inclinacion, giro->maxima_inclinacion_botones);
    // No frame runs between this call and the check below, so the new scale must be set by the
    // call itself and not by a later update of the camera.
    pista.controles.controles->ActualizarControles(rally::EsquemaControl::Inclinacion);
    EXPECT_FLOAT_EQ(giro->maxima_inclinacion, giro->maxima_inclinacion_acelerometro);
}

}  // namespace
