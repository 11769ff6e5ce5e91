#include "engine/core/SceneScript.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

void SceneScript::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (enabled && created_ && Object().ActiveInHierarchy() && !Object().IsBeingDestroyed()) {
        OnActivate();
    }
}

bool SceneScript::IsRunning() const {
    const SceneObject& object = Object();
    return enabled_ && begun_ && object.ActiveInHierarchy() && !object.IsBeingDestroyed();
}

void SceneScript::StartSequence(TimedSequence sequence) {
    if (!sequence.Valid()) {
        return;
    }
    sequence.SetClock(Time());
    sequence.Resume();
    if (!sequence.Done()) {
        sequences_.push_back(std::move(sequence));
    }
}

void SceneScript::StopSequences() {
    if (resuming_) {
        // A sequence of this script is running right now: it must finish its step first.
        stop_requested_ = true;
    } else {
        sequences_.clear();
    }
}

void SceneScript::RunSequences(double now, std::uint64_t frame) {
    if (sequences_.empty()) {
        return;
    }
    resuming_ = true;
    // Sequences started by a resumed one are visited in the same pass: one started with a wait
    // that has already passed (a scene change with no delay) goes on at once.
    for (size_t i = 0; i < sequences_.size() && !stop_requested_; ++i) {
        if (sequences_[i].Ready(now, frame)) {
            sequences_[i].Resume();
        }
    }
    resuming_ = false;
    if (stop_requested_) {
        stop_requested_ = false;
        sequences_.clear();
    } else {
        std::erase_if(sequences_, [](const TimedSequence& s) { return s.Done(); });
    }
}

Clock& SceneScript::Time() const {
    return Object().GetScene().GetClock();
}

}  // namespace engine
