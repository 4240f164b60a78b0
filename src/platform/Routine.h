#pragma once

#include <utility>

#include "platform/Compat.h"

namespace platform {

// What a waiting routine can wait for:
//   co_await WaitForSeconds{5};          // 5 seconds of game time (stops while the time scale is 0)
//   co_await WaitForSecondsRealtime{2};  // 2 seconds of real time
//   co_await NextFrame{};                // until the next frame
struct WaitForSeconds {
    double seconds;
};
struct WaitForSecondsRealtime {
    double seconds;
};
struct NextFrame {};

// A waiting routine: a coroutine returning Routine, started with Component::StartCoroutine.
// It runs at once up to its first wait; the scene resumes it when the wait is over. It belongs to its
// component's object and is abandoned (its frame destroyed, nothing after the wait runs) when that
// object is deactivated or removed.
class Routine {
  public:
    enum class WaitKind { None, NextFrame, GameTime, RealTime };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        coro::suspend_always await_transform(WaitForSeconds w) { return Wait(WaitKind::GameTime, w.seconds); }
        coro::suspend_always await_transform(WaitForSecondsRealtime w) {
            return Wait(WaitKind::RealTime, w.seconds);
        }
        coro::suspend_always await_transform(NextFrame) { return Wait(WaitKind::NextFrame, 0); }

      private:
        coro::suspend_always Wait(WaitKind kind, double s) {
            wait = kind;
            seconds = s;
            return {};
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to its runner.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace platform
