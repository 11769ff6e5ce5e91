#include "engine/consent/ConsentService.h"

#include <utility>

#include "engine/core/LaterFrame.h"

namespace engine {
namespace {

// What a build without a consent service has: refreshes fail, later, as a service's would, so
// nothing asks for a form that nobody can show.
class NoConsentService : public ConsentService {
  public:
    void RequestConsentInfoUpdate(const ConsentRequestParameters& /*parameters*/,
                                  Completion completion) override {
        Fail(std::move(completion));
    }
    void LoadAndShowConsentFormIfRequired(Completion completion) override {
        Fail(std::move(completion));
    }
    ConsentStatus GetConsentStatus() const override { return ConsentStatus::Unknown; }
    void Reset() override {}

  private:
    static void Fail(Completion completion) {
        LaterFrame::Post([completion = std::move(completion)] {
            completion(FormError{1, "no consent service is installed"});
        });
    }
};

NoConsentService g_none;
ConsentService* g_active = nullptr;

}  // namespace

ConsentService& ConsentService::Active() {
    return g_active != nullptr ? *g_active : g_none;
}

void ConsentService::SetActive(ConsentService* service) {
    g_active = service;
}

}  // namespace engine
