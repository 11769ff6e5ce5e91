/*
 * Plays through the consent form and two house adverts in an off-screen window and checks them by
 * the colours of the pictures taken on the way. The helpers divide the work: Correr advances the
 * game without drawing, Foto draws one frame and captures it, and Tocar taps an object's centre.
 * Rectangles come from the live scene, so each is read while the object is still shown and before
 * the game moves on. The steps build on one another: the form is accepted before the advert scene
 * loads, and the first advert must be closed before the second can be compared with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/ads/HouseAdScreen.h"
#include "engine/consent/HouseConsentForm.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/WindowHost.h"
#include "engine/input/Input.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/UiRect.h"
#include "game/ads/EscenaIntermediaIntersticial.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "tests/offscreen/OffscreenGame.h"
#include "tests/support/EstadoLimpio.h"

namespace {

using engine::Color;
using engine::Screenshot;

// The mean colour of an object's rectangle on the picture.
Color Media(const Screenshot& shot, const engine::SceneObject& object) {
    const auto corners = object.GetComponent<engine::UiRect>()->ScreenCorners();
    // Two pixels are trimmed from each side so that the blended edge does not tint the mean.
    return shot.Average(static_cast<int>(corners[0].x) + 2, static_cast<int>(corners[0].y) + 2,
                        static_cast<int>(corners[2].x) - 2, static_cast<int>(corners[2].y) - 2);
}

// Pixels of a rectangle brighter than `umbral` in every channel: drawn text.
int Claros(const Screenshot& shot, const engine::SceneObject& object, float umbral = 0.8f) {
    const auto corners = object.GetComponent<engine::UiRect>()->ScreenCorners();
    int count = 0;
    for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
        for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
            const Color c = shot.Pixel(x, y);
            // All three channels must pass, so the orange of a button is not taken for lettering.
            count += c.r > umbral && c.g > umbral && c.b > umbral ? 1 : 0;
        }
    }
    return count;
}

// The consent form of a fresh save and the house advert of the hand-over scene, drawn as the
// player sees them on a wide phone and a desktop window; the pictures are kept for a look.
class PublicidadOffscreenTest : public OffscreenGameTestConParametro<Pantalla> {
  protected:
    // The folder is made here because each test saves its pictures there; an existing one is left
    // as it is.
    void SetUp() override {
        OpenWindow(GetParam().ancho, GetParam().alto);
        std::filesystem::create_directories(carpeta);
    }

    // Runs whole frames until at least the given time has passed: 0.5 s takes about 30. No frame
    // is drawn, so a picture needs Foto afterwards.
    void Correr(float segundos) {
        for (float t = 0.0f; t < segundos; t += kFrame) {
            host->Step(kFrame, false);
        }
    }
    Screenshot Foto(const std::string& nombre) {
        // Draws the frame that Capture reads, which also moves the game on by one sixtieth of a
        // second.
        host->Step(kFrame);
        Screenshot shot = host->Capture();
        const auto path =
            carpeta / ("Publicidad_" + nombre + "_" + std::to_string(GetParam().ancho) + "x" +
                       std::to_string(GetParam().alto) + ".png");
        EXPECT_TRUE(shot.Save(path));
        std::printf("picture: %s\n", path.c_str());
        return shot;
    }
    engine::SceneObject& Objeto(const char* nombre) {
        engine::SceneObject* object = runtime.ActiveScene().Find(nombre);
        EXPECT_NE(object, nullptr) << nombre;
        return *object;
    }
    // Press and release go in separate frames at the same point, so the UI sees a full tap. The
    // object may be gone on return if the tap closes its screen, so callers must not use it
    // afterwards.
    void Tocar(const engine::SceneObject& object) {
        const engine::Vec2 en = object.GetComponent<engine::UiRect>()->ScreenCenter();
        engine::Input::InjectTouchDown(1, en);
        host->Step(kFrame, false);
        engine::Input::InjectTouchUp(1, en);
        host->Step(kFrame, false);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    // Beside the test, with the other screens' pictures, for a look.
    std::filesystem::path carpeta = "pantallas";
};

TEST_P(PublicidadOffscreenTest, TheConsentFormThenTheHouseAdvertWithItsCloseButton) {
    runtime.GetLoader().Load(content::kIntroScene);
    Correr(0.2f);
    const Screenshot formulario = Foto("formulario");
    engine::SceneObject& aceptar = Objeto("BotonAceptar");
    // Measured over nearly the whole button, label included, so the limits leave room for the
    // lettering's effect on the mean.
    const Color boton = Media(formulario, aceptar);
    EXPECT_GT(boton.r, 0.7f) << "the accept button shows in the kit's primary colour";
    EXPECT_LT(boton.b, 0.2f);
    EXPECT_GT(Claros(formulario, Objeto("Panel_Titulo")), 200) << "the title is written";
    // The body text is held to a lower brightness than the title, 0.7 against 0.8, but it is long
    // and must fill far more pixels.
    EXPECT_GT(Claros(formulario, Objeto("Texto"), 0.7f), 2000) << "the notice is written";
    // The intro's sky beneath is a light blue; under the shade it is near black.
    EXPECT_LT(formulario.Average(0, 0, 20, 20).r, 0.2f) << "the screens beneath are shaded";
    Tocar(aceptar);
    // The two frames inside Tocar are enough for the form to be removed.
    EXPECT_EQ(runtime.ActiveScene().Find(engine::HouseConsentForm::kObjectName), nullptr);

    Correr(3.2f);
    runtime.GetLoader().Load(rally::nombres::kEscenaIntersticial);
    Correr(0.5f);
    const Screenshot temprano = Foto("anuncio_temprano");
    // Half a second in, the advert cannot be closed yet: the button does not merely look disabled,
    // its object does not exist.
    EXPECT_EQ(runtime.ActiveScene().Find(engine::HouseAdScreen::kCloseButtonName), nullptr);
    // Kept until the end, where the second advert's mean colour is compared with it.
    const Color imagen = Media(temprano, Objeto("Imagen"));
    EXPECT_GT(imagen.r + imagen.g + imagen.b, 0.3f) << "the advert's picture is on screen";

    // Brings the advert to a little over 3.3 s on screen, by which time the close button must have
    // appeared.
    Correr(2.8f);
    const Screenshot cerrable = Foto("anuncio_cerrable");
    engine::SceneObject& cerrar = Objeto(engine::HouseAdScreen::kCloseButtonName);
    EXPECT_GT(Claros(cerrable, cerrar), 100) << "the close button shows its cross";
    Tocar(cerrar);
    // One more frame beyond the tap's own two lets the advert's removal take effect.
    host->Step(kFrame, false);
    EXPECT_EQ(runtime.ActiveScene().Find(engine::HouseAdScreen::kObjectName), nullptr);

    // The next race end shows the next advert, loaded as the first one closed.
    rally::Herramientas::cargando_escena = false;
    runtime.GetLoader().Load(rally::nombres::kEscenaIntersticial);
    Correr(0.5f);
    const Screenshot siguiente = Foto("anuncio_siguiente");
    const Color otra = Media(siguiente, Objeto("Imagen"));
    // Compares the mean green and blue only: shifts of 0.03 in each add up to 0.06 and pass, while
    // two pictures that differ just in red would count as the same.
    EXPECT_GT(std::abs(otra.g - imagen.g) + std::abs(otra.b - imagen.b), 0.05f)
        << "another picture";
}

// One desktop shape and one wide phone shape, each a full run from a fresh save.
INSTANTIATE_TEST_SUITE_P(Pantallas, PublicidadOffscreenTest,
                         ::testing::Values(Pantalla{1280, 720}, Pantalla{2340, 1080}),
                         [](const auto& info) {
                             // Gives names such as 1280x720, which are valid because they hold
                             // only digits and a letter.
                             return std::to_string(info.param.ancho) + "x" +
                                    std::to_string(info.param.alto);
                         });

}  // namespace
