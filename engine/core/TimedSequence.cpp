#include "engine/core/TimedSequence.h"

#include "engine/core/Clock.h"

namespace engine {
namespace {
// Waits end when the clock reaches them; the margin absorbs the rounding of summed frame times
// so that a 2-second wait at 50 frames a second ends on the 100th frame, not the 101st.
constexpr double kTimeMargin = 1e-6;
}  // namespace

TimedSequence& TimedSequence::operator=(TimedSequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

TimedSequence::~TimedSequence() {
    if (handle_) {
        handle_.destroy();
    }
}

bool TimedSequence::Ready(double now, std::uint64_t frame) const {
    if (Done()) {
        return false;
    }
    const promise_type& promise = handle_.promise();
    switch (promise.wait) {
        case WaitKind::Seconds:
            return now + kTimeMargin >= promise.wake_time;
        case WaitKind::Frame:
            return frame >= promise.wake_frame;
        case WaitKind::None:
            return true;
    }
    return true;
}

void TimedSequence::Resume() {
    if (!Done()) {
        handle_.promise().wait = WaitKind::None;
        handle_.resume();
    }
}

void WaitSeconds::await_suspend(TimedSequence::Handle handle) const {
    TimedSequence::promise_type& promise = handle.promise();
    promise.wait = TimedSequence::WaitKind::Seconds;
    promise.wake_time = promise.clock->TimePrecise() + static_cast<double>(seconds);
}

void WaitNextFrame::await_suspend(TimedSequence::Handle handle) const {
    TimedSequence::promise_type& promise = handle.promise();
    promise.wait = TimedSequence::WaitKind::Frame;
    promise.wake_frame = promise.clock->FrameCount() + 1;
}

}  // namespace engine
