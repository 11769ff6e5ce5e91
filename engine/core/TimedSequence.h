#pragma once

#include <cstdint>
#include <exception>

#include "engine/core/Coroutine.h"

namespace engine {

class Clock;

// A routine that waits game seconds or one frame and resumes after the frame's Tick hooks:
//
//     TimedSequence Blink() { co_await Wait(0.5f); ...; co_await NextFrame(); ... }
//     StartSequence(Blink());
//
// Waits count scaled game time, so a time scale of 0 holds them.
class TimedSequence {
  public:
    enum class WaitKind { None, Seconds, Frame };

    struct promise_type {
        // The clock its waits count on, given by the script that starts it.
        const Clock* clock = nullptr;
        WaitKind wait = WaitKind::None;
        double wake_time = 0.0;
        std::uint64_t wake_frame = 0;

        TimedSequence get_return_object() {
            return TimedSequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedSequence() = default;
    explicit TimedSequence(Handle handle) : handle_(handle) {}
    TimedSequence(TimedSequence&& other) noexcept : handle_(other.handle_) {
        other.handle_ = nullptr;
    }
    TimedSequence& operator=(TimedSequence&& other) noexcept;
    TimedSequence(const TimedSequence&) = delete;
    TimedSequence& operator=(const TimedSequence&) = delete;
    ~TimedSequence();

    bool Valid() const { return static_cast<bool>(handle_); }
    // The clock the waits count on; set before the first resume.
    void SetClock(const Clock& clock) { handle_.promise().clock = &clock; }
    bool Done() const { return !handle_ || handle_.done(); }
    // True when the wait it is suspended on has passed at game time `now`, frame `frame`.
    bool Ready(double now, std::uint64_t frame) const;
    void Resume();

  private:
    Handle handle_ = nullptr;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle handle) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds Wait(float seconds) {
    return WaitSeconds{seconds};
}
inline WaitNextFrame NextFrame() {
    return WaitNextFrame{};
}

}  // namespace engine
