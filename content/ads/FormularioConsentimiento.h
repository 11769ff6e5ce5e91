#pragma once

namespace engine {
class HouseConsentForm;
class SceneObject;
}  // namespace engine

namespace content {

// Where "Más información" points: the game's privacy policy.
inline constexpr const char* kDireccionPoliticaPrivacidad = "https://rally.example/privacidad";

// The page of the privacy-consent form: the notice's title and text, "Más información", which
// shows where the privacy policy is, and "Aceptar", which answers the form. The texts are in
// the saved language, which the form applies first, as it may come before the intro has.
void ConstruirFormularioConsentimiento(engine::SceneObject& page, engine::HouseConsentForm& form);

}  // namespace content
