/*
 * Runs a consent service inside a headless game whose clock is fixed on 25 December 2026 and whose
 * preferences live in memory. Requests answer through callbacks, so the tests make a request, step
 * the host, then look at the status, the form object or the stored values. A refresh works out the
 * status from the stored answer, its day and the geography, and has to come before the form is
 * asked for. Accepting the form writes both preferences, which the next refresh reads back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/consent/HouseConsentService.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"

namespace {

using engine::ConsentStatus;
using engine::DebugGeography;
using engine::FormError;
using engine::HouseConsentService;
using std::chrono::year_month_day;

year_month_day Day(int y, unsigned m, unsigned d) {
    return year_month_day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

constexpr year_month_day kToday{std::chrono::year{2026}, std::chrono::month{12},
                                std::chrono::day{25}};

// A game whose consent service stands on a fixed day, with a save of its own.
class HouseConsentTest : public ::testing::Test {
  protected:
    // The store is made active before the scene loads, and the step lets the load finish, since
    // Form() searches the active scene.
    void SetUp() override {
        engine::PreferencesStore::SetActive(store.get());
        runtime.GetLoader().Register("Start", [](engine::Scene&) {});
        runtime.GetLoader().Load("Start");
        host.Step();
    }
    // The active store is a plain pointer to an object the fixture owns, so it is cleared before
    // the fixture is destroyed and leaves it dangling.
    void TearDown() override { engine::PreferencesStore::SetActive(nullptr); }

    engine::ConsentRequestParameters Parameters(DebugGeography geography) {
        engine::ConsentRequestParameters parameters;
        parameters.debug_settings = engine::ConsentDebugSettings{geography};
        return parameters;
    }
    // Refreshes and waits for the answer; returns the error it came with.
    std::optional<FormError> Update(DebugGeography geography = DebugGeography::EEA) {
        std::optional<FormError> error;
        bool completed = false;
        // The callback captures locals by reference, so it has to run during the step below,
        // before this function returns. The checks on both sides of that step hold the service to
        // this timing.
        service.RequestConsentInfoUpdate(Parameters(geography), [&](std::optional<FormError> e) {
            completed = true;
            error = std::move(e);
        });
        EXPECT_FALSE(completed) << "never inside the call";
        host.Step();
        EXPECT_TRUE(completed);
        return error;
    }
    // Writes straight to the preferences and bypasses the form, so a test can plant an old or
    // malformed day. A status check needs a refresh afterwards to take it in.
    void StoreAnswer(const std::string& day) {
        store->SetString(HouseConsentService::kAnswerKey, HouseConsentService::kAccepted);
        store->SetString(HouseConsentService::kDateKey, day);
    }
    // Searches afresh on each call and gives null when no form object is in the active scene.
    // Answering the form removes that object, so a pointer must not be kept across the step that
    // follows.
    engine::HouseConsentForm* Form() {
        engine::SceneObject* object =
            runtime.ActiveScene().Find(engine::HouseConsentForm::kObjectName);
        return object ? object->GetComponent<engine::HouseConsentForm>() : nullptr;
    }

    // Declaration order matters here: the host takes a reference to the runtime and so comes after
    // it, and destruction runs in reverse, leaving the store until after the service, runtime and
    // host have gone.
    std::unique_ptr<engine::PreferencesStore> store = engine::PreferencesStore::Open(":memory:");
    int pages_built = 0;
    // The arguments are the callback that fills the form's page, here just a counter, the device's
    // own geography, and the clock. The clock reads 15:00 rather than midnight, so the service has
    // to reduce a time to its day.
    HouseConsentService service{
        [this](engine::SceneObject&, engine::HouseConsentForm&) { ++pages_built; },
        DebugGeography::NotEEA,
        [] { return std::chrono::sys_days{kToday} + std::chrono::hours{15}; }};
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
};

TEST_F(HouseConsentTest,
       ConsentIsRequiredInTheAreaWithoutAnAnswerOrWithOneOlderThanThirteenMonths) {
    struct Case {
        const char* stored_day;  // none when null
        DebugGeography geography;
        ConsentStatus expected;
    };
    // The limit is counted in calendar months, with the last day included. 2025-11-25 plus 13
    // months is 2026-12-25, which is today, so that answer still holds. One day earlier gives
    // 2026-12-24, which has passed.
    const Case cases[] = {
        {nullptr, DebugGeography::EEA, ConsentStatus::Required},
        {"2026-06-01", DebugGeography::EEA, ConsentStatus::Obtained},
        {"2025-11-25", DebugGeography::EEA, ConsentStatus::Obtained},  // 13 months to the day
        {"2025-11-24", DebugGeography::EEA, ConsentStatus::Required},
        {"2025-13-01", DebugGeography::EEA, ConsentStatus::Required},  // a damaged day
        {"", DebugGeography::EEA, ConsentStatus::Required},
        {nullptr, DebugGeography::NotEEA, ConsentStatus::NotRequired},
        // No debug geography: the device's own region, outside the area here.
        {nullptr, DebugGeography::Disabled, ConsentStatus::NotRequired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored_day ? c.stored_day : "no answer");
        // A new store per row keeps an earlier row's answer out of the next. The service is the
        // same object throughout, so its refresh must replace the status left by the row before.
        store = engine::PreferencesStore::Open(":memory:");
        // The assignment above destroyed the store that was active, so the new one must take its
        // place before preferences are used again.
        engine::PreferencesStore::SetActive(store.get());
        if (c.stored_day != nullptr) {
            StoreAnswer(c.stored_day);
        }
        EXPECT_EQ(Update(c.geography), std::nullopt);
        EXPECT_EQ(service.GetConsentStatus(), c.expected);
    }
}

TEST(HouseConsentDays, ThirteenMonthsFromTheEndOfAMonthEndAtTheEndOfTheShorterOne) {
    // January 31 plus 13 months would be February 31, 2026. The limit falls back to February 28,
    // which still counts as valid, and March 1 is the first expired day.
    EXPECT_FALSE(HouseConsentService::Expired(Day(2025, 1, 31), Day(2026, 2, 28)));
    EXPECT_TRUE(HouseConsentService::Expired(Day(2025, 1, 31), Day(2026, 3, 1)));
    EXPECT_EQ(HouseConsentService::FormatDay(Day(2026, 3, 7)), "2026-03-07");
    EXPECT_EQ(HouseConsentService::ParseDay("2026-03-07"), Day(2026, 3, 7));
    // Parsing checks the calendar as well as the layout: February 30 is well formed but does not
    // exist. The next text fails on its unpadded month and day and its trailing space.
    EXPECT_EQ(HouseConsentService::ParseDay("2026-02-30"), std::nullopt);
    EXPECT_EQ(HouseConsentService::ParseDay("2026-3-7 "), std::nullopt);
}

TEST_F(HouseConsentTest, TheFormShowsWhenRequiredAndAcceptingStoresTheAnswerWithTodaysDate) {
    ASSERT_EQ(Update(), std::nullopt);
    // Starts out holding an error, so finding it empty later proves that the callback ran and
    // reported success.
    std::optional<FormError> form_error{FormError{}};
    int completions = 0;
    service.LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) {
        ++completions;
        form_error = std::move(e);
    });
    host.Step();
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(pages_built, 1);
    EXPECT_EQ(completions, 0) << "the form completes when it is answered";

    // The game goes on to another scene beneath the form, which stays.
    runtime.GetLoader().Load("Start");
    host.Step();
    ASSERT_NE(Form(), nullptr);
    Form()->Accept();
    host.Step();
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(form_error, std::nullopt);
    // Compared with literal text rather than the service's constant, so a changed spelling, which
    // would orphan answers already saved, fails here.
    EXPECT_EQ(store->GetString(HouseConsentService::kAnswerKey, ""), "accepted");
    EXPECT_EQ(store->GetString(HouseConsentService::kDateKey, ""), "2026-12-25");

    // The next start finds the answer: no form.
    ASSERT_EQ(Update(), std::nullopt);
    EXPECT_EQ(service.GetConsentStatus(), ConsentStatus::Obtained);
    // With consent already obtained the callback still runs, raising the count to 2, while the
    // page count stays at 1 because no form was built.
    service.LoadAndShowConsentFormIfRequired([&](std::optional<FormError>) { ++completions; });
    host.Step();
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(pages_built, 1);

    // Withdrawn, consent is required again at the next refresh.
    service.Reset();
    ASSERT_EQ(Update(), std::nullopt);
    EXPECT_EQ(service.GetConsentStatus(), ConsentStatus::Required);
}

TEST_F(HouseConsentTest, TheFormCannotBeAskedForBeforeARefreshOrTwiceAtOnce) {
    std::optional<FormError> error;
    // Asking without a refresh is reported through the callback as an error, not by silence, and
    // no form is created.
    service.LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { error = e; });
    host.Step();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, HouseConsentService::kErrorNotUpdated);
    EXPECT_EQ(Form(), nullptr);

    ASSERT_EQ(Update(), std::nullopt);
    // No step separates the two requests, so the first is still open when the second arrives. The
    // second gets the busy error and the first carries on, leaving exactly one form.
    service.LoadAndShowConsentFormIfRequired([](std::optional<FormError>) {});
    error.reset();
    service.LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { error = e; });
    host.Step();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, HouseConsentService::kErrorBusy);
    EXPECT_EQ(runtime.ActiveScene().FindAllScripts<engine::HouseConsentForm>().size(), 1u);
}

}  // namespace
