/*
 * Holds refreshes and form requests in one queue, so CompletePending runs their completions in
 * call order across both kinds.
 */
#include "engine/consent/ScriptedConsentService.h"

#include <utility>

namespace engine {

void ScriptedConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                                      Completion completion) {
    updates_.push_back(parameters);
    pending_.push_back({update_error_, std::move(completion)});
}

void ScriptedConsentService::LoadAndShowConsentFormIfRequired(Completion completion) {
    ++form_requests_;
    pending_.push_back({form_error_, std::move(completion)});
}

int ScriptedConsentService::CompletePending() {
    int completed = 0;
    while (!pending_.empty()) {
        // Taken out of the queue before its completion runs, because that may add requests and
        // reallocate the vector.
        Pending next = std::move(pending_.front());
        pending_.erase(pending_.begin());
        next.completion(next.error);
        ++completed;
    }
    return completed;
}

}  // namespace engine
