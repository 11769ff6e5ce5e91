/*
 * Builds and runs the full-screen page of a house advert. Build lays out the creative, a countdown
 * and a hidden close button, and gives the script a weak reference to the advert. Tick reports the
 * first frame, then swaps the countdown for the button once the delay is over. Clicks, closing and
 * destruction are only passed on to the advert, and do nothing once it is gone.
 */
#include "engine/ads/HouseAdScreen.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/ads/HouseInterstitialAd.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

constexpr Color kBackdrop{0.02f, 0.02f, 0.03f, 1.0f};
constexpr Color kCloseFace{0.1f, 0.1f, 0.1f, 0.85f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kCloseSize{110.0f, 110.0f};
// With half of the 110 unit size, this leaves 30 units to the top and right edges.
constexpr Vec2 kCloseOffset{-85.0f, -85.0f};

SceneObject& AddFilled(Scene& scene, const char* name, SceneObject& parent) {
    SceneObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<UiRect>().Fill();
    return object;
}

Text& AddLabel(Scene& scene, const char* name, SceneObject& parent, int size, std::string value) {
    Text& text = AddFilled(scene, name, parent).AddComponent<Text>();
    text.SetFontSize(size);
    text.SetStyle(FontStyle::Bold);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor(kWhite);
    text.SetText(std::move(value));
    return text;
}

// The countdown and the close button both use this, so one takes exactly the other's place.
SceneObject& AddCorner(Scene& scene, const char* name, SceneObject& parent) {
    SceneObject& corner = scene.CreateObject(name, &parent);
    corner.AddComponent<UiRect>().Place(kTopRight, kCloseOffset, kCloseSize);
    corner.AddComponent<Image>().SetColor(kCloseFace);
    return corner;
}

}  // namespace

SceneObject& HouseAdScreen::Build(Scene& scene, std::shared_ptr<HouseInterstitialAd> ad,
                                  const HouseCreative& creative) {
    SceneObject& root = scene.CreateObject(kObjectName);
    scene.KeepAcrossLoads(root);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortOrder(kSortOrder);
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetBlocksInputBelow(true);
    root.AddComponent<UiRect>().Fill();
    root.AddComponent<Image>().SetColor(kBackdrop);

    SceneObject& page = AddFilled(scene, kCreativeName, root);
    auto& screen = root.AddScript<HouseAdScreen>();
    screen.ad_ = ad;
    page.AddComponent<Button>().AddOnClick([&screen] { screen.Clicked(); });
    // A creative without a builder leaves an empty page that still takes clicks.
    if (creative.build) {
        creative.build(page);
    }

    SceneObject& countdown = AddCorner(scene, "HouseAdvertCountdown", root);
    screen.countdown_ = &AddLabel(scene, "Seconds", countdown, 48, "");
    SceneObject& close = AddCorner(scene, kCloseButtonName, root);
    close.AddComponent<Button>().AddOnClick([&screen] { screen.Close(); });
    close.AddComponent<KeyBinding>().AddKey(Key::Escape).AddButton(GamepadButton::B);
    AddLabel(scene, "Cross", close, 64, "X");
    close.SetActive(false);
    screen.close_button_ = &close;
    return root;
}

// Runs however the page goes away, so the advert hears of it even if nobody pressed the close
// button.
HouseAdScreen::~HouseAdScreen() {
    if (auto ad = ad_.lock()) {
        ad->ScreenGone();
    }
}

void HouseAdScreen::OnBegin() {
    shown_at_ = Time().UnscaledTime();
}

void HouseAdScreen::Tick() {
    auto ad = ad_.lock();
    if (!ad) {
        return;
    }
    if (!first_frame_reported_) {
        // Set before the call, so the report is made once even if the call leads back here.
        first_frame_reported_ = true;
        ad->ScreenFirstFrame();
    }
    const float left = ad->CloseDelay() - (Time().UnscaledTime() - shown_at_);
    // The ActiveSelf check makes the swap happen only once.
    if (left <= 0.0f && !close_button_->ActiveSelf()) {
        close_button_->SetActive(true);
        // The label's parent is the corner with the dark face; hiding it removes both.
        countdown_->Object().Parent()->SetActive(false);
    } else if (left > 0.0f) {
        // Rounding up shows 1.8 seconds as 2 and keeps 0 from appearing during the wait.
        countdown_->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    }
}

void HouseAdScreen::Close() {
    if (auto ad = ad_.lock()) {
        ad->ScreenClosed();
    }
}

void HouseAdScreen::Clicked() {
    if (auto ad = ad_.lock()) {
        ad->ScreenClicked();
    }
}

}  // namespace engine
