/*
 * Follows a house advert from loading to closing in a headless runtime, with simulated taps, keys
 * and gamepad buttons. The service delivers an InterstitialAd in a later frame, and Show builds
 * its page over the current scene. The advert reports back through event handlers, which the
 * fixture records as words in events_seen, so tests can compare whole sequences. Frames advance
 * only through the host, so each delayed effect needs a Step or RunFor before it can be checked.
 * The last tests cover LaterFrame, which holds a call back until a later frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/HouseAdScreen.h"
#include "engine/ads/HouseInterstitialService.h"
#include "engine/core/LaterFrame.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::AdError;
using engine::InterstitialAd;
using engine::Key;
using engine::SceneObject;

// A game with two plain scenes, the second with a button of its own under where adverts go.
class HouseAdvertTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Input and screen size are static and outlive a test, so they are put into a known state
        // before anything reads them.
        engine::Input::Reset();
        engine::Screen::SetSize(1280, 720);
        runtime.GetLoader().Register("First", [](engine::Scene&) {});
        runtime.GetLoader().Register("Second", [this](engine::Scene& scene) {
            SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            SceneObject& below = scene.CreateObject("Below", &canvas);
            // Centred and 800 by 400 on a 1280 by 720 screen, so a tap at (640, 360) lands on it
            // when nothing covers it.
            below.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {0, 0}, {800, 400});
            below.AddComponent<engine::Image>();
            below.AddComponent<engine::Button>().AddOnClick([this] { ++clicks_below; });
        });
        runtime.GetLoader().Load("First");
        host.Step();
        // The service's only creative. The callback fills the advert's page and counts how often
        // that happens.
        service.AddCreative({"locked car", [this](SceneObject& page) {
                                 ++pages_built;
                                 page.GetScene().CreateObject("Picture", &page);
                             }});
    }
    void TearDown() override { engine::Input::Reset(); }

    // Loads one advert and records its events.
    std::shared_ptr<InterstitialAd> LoadOne() {
        std::shared_ptr<InterstitialAd> loaded;
        // The callback writes to a local variable by reference, so it has to run before LoadOne
        // returns. The Step that follows sees to that.
        service.Load("unit-1", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
            loaded = std::move(ad);
        });
        host.Step();
        // Handlers are attached only to an advert that arrived. On failure the caller gets null
        // and has to check for it.
        if (loaded) {
            auto& events = loaded->GetEvents();
            events.full_screen_content_opened = [this] { events_seen.push_back("opened"); };
            events.impression_recorded = [this] { events_seen.push_back("impression"); };
            events.clicked = [this] { events_seen.push_back("clicked"); };
            events.full_screen_content_closed = [this] { events_seen.push_back("closed"); };
            events.full_screen_content_failed = [this](const AdError& error) {
                events_seen.push_back("failed " + std::to_string(error.code));
            };
        }
        return loaded;
    }
    // Null when the advert isn't on screen. Find passes over inactive objects, which is how
    // CloseButton tells a hidden button from a visible one.
    SceneObject* Screen() { return runtime.ActiveScene().Find(engine::HouseAdScreen::kObjectName); }
    SceneObject* CloseButton() {
        return runtime.ActiveScene().Find(engine::HouseAdScreen::kCloseButtonName);
    }
    // Press and release go into separate frames, so that the interface sees both as a complete
    // click.
    void Tap(engine::Vec2 at) {
        engine::Input::InjectPointerDown(0, at);
        host.Step();
        engine::Input::InjectPointerUp(0, at);
        host.Step();
    }
    static engine::Vec2 CentreOf(const SceneObject& object) {
        return object.GetComponent<engine::UiRect>()->ScreenCenter();
    }

    // Members are destroyed in reverse order: the host goes before the runtime it drives, and the
    // service outlives both.
    engine::HouseInterstitialService service;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    std::vector<std::string> events_seen;
    int pages_built = 0;
    int clicks_below = 0;
};

TEST_F(HouseAdvertTest, ALoadCompletesInALaterFrameWithAnAdvertOrAnError) {
    bool completed = false;
    std::shared_ptr<InterstitialAd> loaded;
    service.Load("unit-1", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
        completed = true;
        loaded = std::move(ad);
    });
    EXPECT_FALSE(completed) << "never inside the call";
    host.Step();
    ASSERT_TRUE(completed);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->CanShowAd());
    ASSERT_TRUE(loaded->GetResponseInfo().has_value());
    EXPECT_NE(loaded->GetResponseInfo()->ToString().find("locked car"), std::string::npos);
    EXPECT_EQ(pages_built, 0) << "the page is built when the advert shows";

    struct Case {
        bool with_creatives;
        const char* unit;
        int code;
    };
    // The first case uses a service without creatives, the second a stocked one with an empty unit
    // name. They must give different error codes.
    for (const Case& c : {Case{false, "unit-1", engine::HouseInterstitialService::kErrorNoFill},
                          Case{true, "", engine::HouseInterstitialService::kErrorInvalidRequest}}) {
        engine::HouseInterstitialService empty;
        engine::HouseInterstitialService& used = c.with_creatives ? service : empty;
        std::optional<AdError> error;
        // Starts out true, so the check below passes only if the callback ran and brought a null
        // advert.
        bool got_ad = true;
        used.Load(c.unit, {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
            got_ad = ad != nullptr;
            error = std::move(e);
        });
        host.Step();
        ASSERT_TRUE(error.has_value()) << c.unit;
        EXPECT_EQ(error->code, c.code);
        EXPECT_FALSE(got_ad);
    }
}

// Times the advert frame by frame: opened is reported inside Show, the impression one frame later,
// and the close button after 3 s.
TEST_F(HouseAdvertTest, AShownAdvertCoversTheScreenAndItsCloseButtonAppearsAfterThreeSeconds) {
    auto ad = LoadOne();
    ASSERT_NE(ad, nullptr);
    ad->Show();
    EXPECT_EQ(events_seen, std::vector<std::string>{"opened"});
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(pages_built, 1);
    EXPECT_FALSE(ad->CanShowAd());
    host.Step();
    EXPECT_EQ(events_seen, (std::vector<std::string>{"opened", "impression"}));

    // A paused game beneath does not hold the close button back.
    runtime.GetClock().SetTimeScale(0.0f);
    // With the frame before it this makes 2.82 s of showing, still under the 3 s limit.
    host.RunFor(2.8f);
    // The button already exists but is inactive. That is why the ordinary search in the next check
    // finds nothing.
    ASSERT_NE(runtime.ActiveScene().FindIncludingInactive(engine::HouseAdScreen::kCloseButtonName),
              nullptr);
    EXPECT_EQ(CloseButton(), nullptr) << "no close button before 3 s";
    engine::Input::InjectKey(Key::Escape, true);
    host.Step();
    engine::Input::InjectKey(Key::Escape, false);
    host.Step();
    EXPECT_NE(Screen(), nullptr) << "Esc does nothing while there is no close button";
    Tap(CentreOf(*runtime.ActiveScene().Find(engine::HouseAdScreen::kCreativeName)));
    EXPECT_EQ(events_seen.back(), "clicked");
    // The key press and the tap took four frames, 0.08 s, so this brings the total to 3.1 s.
    host.RunFor(0.2f);
    ASSERT_NE(CloseButton(), nullptr);

    // A second Show doesn't open the page again. It reports through the failure event, recorded
    // here with its code 3.
    ad->Show();
    EXPECT_EQ(events_seen.back(), "failed 3") << "an advert shows once";
}

// One way for the player to close the advert, with the name that appears in the test's title.
struct CloseCase {
    const char* name;
    enum { TapButton, EscapeKey, GamepadB } how;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds a parameter to the existing fixture, so its plain tests don't run once per closing method.
class HouseAdvertCloseTest : public HouseAdvertTest,
                             public ::testing::WithParamInterface<CloseCase> {};

TEST_P(HouseAdvertCloseTest, ThePlayerClosesItAndTheScreenBelowWasNeverTouched) {
    auto ad = LoadOne();
    ASSERT_NE(ad, nullptr);
    ad->Show();
    // The game changes scene beneath the advert; the advert stays on top of the new screen.
    runtime.GetLoader().Load("Second");
    host.RunFor(3.1f);
    ASSERT_NE(Screen(), nullptr);
    ASSERT_NE(CloseButton(), nullptr);
    Tap({640.0f, 360.0f});
    EXPECT_EQ(clicks_below, 0) << "the advert keeps taps from the screen below";
    // Drops the events so far, including the tap on the advert, so that only those of closing
    // remain.
    events_seen.clear();

    switch (GetParam().how) {
        case CloseCase::TapButton:
            Tap(CentreOf(*CloseButton()));
            break;
        case CloseCase::EscapeKey:
            engine::Input::InjectKey(Key::Escape, true);
            host.Step();
            engine::Input::InjectKey(Key::Escape, false);
            host.Step();
            break;
        case CloseCase::GamepadB:
            engine::Input::InjectGamepadButton(engine::GamepadButton::B, true);
            host.Step();
            engine::Input::InjectGamepadButton(engine::GamepadButton::B, false);
            host.Step();
            break;
    }
    EXPECT_EQ(events_seen, std::vector<std::string>{"closed"});
    EXPECT_EQ(Screen(), nullptr);
    // The same spot as before. The single click shows that the closing input itself did not fall
    // through to the button.
    Tap({640.0f, 360.0f});
    EXPECT_EQ(clicks_below, 1) << "the screen below takes taps again";
}

INSTANTIATE_TEST_SUITE_P(Ways, HouseAdvertCloseTest,
                         ::testing::Values(CloseCase{"CloseButton", CloseCase::TapButton},
                                           CloseCase{"Escape", CloseCase::EscapeKey},
                                           CloseCase{"GamepadB", CloseCase::GamepadB}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAdvertTest, DestroyingTakesTheAdvertOffTheScreenAndEndsItsEvents) {
    auto ad = LoadOne();
    ASSERT_NE(ad, nullptr);
    ad->Show();
    ad->Destroy();
    host.Step();
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_FALSE(ad->CanShowAd());
    // Unlike a second Show on a live advert, this reports no failure: Destroy has cut off the
    // events.
    ad->Show();
    EXPECT_EQ(events_seen, std::vector<std::string>{"opened"}) << "nothing after destruction";
}

// The call is queued while "First" is active and still runs, exactly once, in the frame that
// follows the switch to "Second".
TEST_F(HouseAdvertTest, ACallForALaterFrameRunsAfterASceneChange) {
    int runs = 0;
    engine::LaterFrame::Post([&] { ++runs; });
    runtime.GetLoader().Load("Second");
    host.Step();
    EXPECT_EQ(runs, 1);
    host.Step();
    EXPECT_EQ(runs, 1) << "once";
}

TEST(LaterFrame, CallsThatTheirRuntimeNeverRanGoWithIt) {
    int runs = 0;
    // Held by pointer so that the test can end the runtime while a call is still waiting.
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->GetLoader().Register("Only", [](engine::Scene&) {});
    runtime->GetLoader().Load("Only");
    runtime->Frame(0.02f);
    engine::LaterFrame::Post([&] { ++runs; });
    EXPECT_EQ(engine::LaterFrame::PendingCount(), 1);
    // Ending the runtime empties the queue without running it. A call left behind could otherwise
    // fire in a later runtime, after what it captured is gone.
    runtime.reset();
    EXPECT_EQ(engine::LaterFrame::PendingCount(), 0);
    EXPECT_EQ(runs, 0);
    engine::LaterFrame::Post([&] { ++runs; });
    EXPECT_EQ(engine::LaterFrame::PendingCount(), 0) << "no runtime, no frames: dropped";
}

}  // namespace
