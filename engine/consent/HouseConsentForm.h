#pragma once

#include <functional>

#include "engine/core/SceneScript.h"

namespace engine {

class Button;
class Scene;
class SceneObject;

// The consent form of the house consent service on screen: the game's page over a dark
// backdrop on a canvas that keeps all input from the screens below, above every other screen
// and kept across scene loads, so the game may go on beneath it. The page names the button that
// Enter and the gamepad's A press until the player selects another one of the form. The page's
// accept control calls Accept, which stores the answer through the service and takes the form down.
class HouseConsentForm : public SceneScript {
  public:
    static constexpr int kSortOrder = 1100;
    static constexpr const char* kObjectName = "HouseConsentForm";
    static constexpr const char* kPageName = "HouseConsentFormPage";

    using PageBuilder = std::function<void(SceneObject& page, HouseConsentForm& form)>;

    // `on_accept` runs once, when the player accepts; `on_gone` when the form goes unanswered.
    static HouseConsentForm& Build(Scene& scene, const PageBuilder& page,
                                   std::function<void()> on_accept, std::function<void()> on_gone);

    ~HouseConsentForm() override;
    void Tick() override;
    void SetDefaultButton(Button* button) { default_button_ = button; }
    void Accept();
    // The service that built it is going: the form calls back no more.
    void Forget();

  private:
    std::function<void()> on_accept_;
    std::function<void()> on_gone_;
    Button* default_button_ = nullptr;
    bool answered_ = false;
};

}  // namespace engine
