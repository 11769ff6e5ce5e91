/*
 * Puts the form's objects into a scene and reports how it ended through one of two callbacks.
 * Accept marks the form answered, asks the scene to destroy it and runs on_accept_; a form
 * destroyed unanswered runs on_gone_ from its destructor instead. Meanwhile Tick holds the
 * selection inside the form. Forget empties both callbacks, so it has to run before whatever they
 * captured dies.
 */
#include "engine/consent/HouseConsentForm.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.8f};

}  // namespace

HouseConsentForm& HouseConsentForm::Build(Scene& scene, const PageBuilder& page,
                                          std::function<void()> on_accept,
                                          std::function<void()> on_gone) {
    SceneObject& root = scene.CreateObject(kObjectName);
    scene.KeepAcrossLoads(root);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortOrder(kSortOrder);
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetBlocksInputBelow(true);
    root.AddComponent<UiRect>().Fill();
    root.AddComponent<Image>().SetColor(kBackdrop);
    auto& form = root.AddScript<HouseConsentForm>();
    form.on_accept_ = std::move(on_accept);
    form.on_gone_ = std::move(on_gone);
    SceneObject& page_object = scene.CreateObject(kPageName, &root);
    page_object.AddComponent<UiRect>().Fill();
    // Calling an empty std::function would throw; without a builder the form is just the backdrop.
    if (page) {
        page(page_object, form);
    }
    return form;
}

HouseConsentForm::~HouseConsentForm() {
    if (!answered_ && on_gone_) {
        on_gone_();
    }
}

void HouseConsentForm::Tick() {
    // The selection belongs to a scene's screens, and the form outlives scenes: it takes the
    // selection back whenever it is elsewhere, so Enter and the gamepad's A always work on it.
    UiSystem& ui = GetScene().System<UiSystem>();
    const Button* selected = ui.Selected();
    if (default_button_ != nullptr &&
        (selected == nullptr || !selected->Object().IsDescendantOf(Object()))) {
        ui.Select(default_button_);
    }
}

void HouseConsentForm::Accept() {
    if (answered_) {
        return;
    }
    // Set first, so a second press returns early and the destructor does not report an answered
    // form as gone.
    answered_ = true;
    GetScene().Destroy(Object());
    if (on_accept_) {
        // The local holds the callback's captures for the whole call, even if the callback leads
        // to Forget, which clears the member.
        std::function<void()> accepted = std::move(on_accept_);
        accepted();
    }
}

}  // namespace engine

namespace engine {

void HouseConsentForm::Forget() {
    on_accept_ = nullptr;
    on_gone_ = nullptr;
}

}  // namespace engine
