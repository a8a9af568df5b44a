#pragma once
// Frame-resumable routines as C++ coroutines. A routine runs on the scheduler, owned by an entity,
// and suspends with one of the waits below:
//
//   Routine Blink(SpriteRenderer* s) {
//     co_await WaitSeconds(0.5f);            // game time: stands still at time scale 0
//     co_await WaitSeconds(0.5f, Clock::Real);
//     co_await NextFrame();
//     co_await WaitUntil([&] { return done; });
//     co_await OtherRoutine();               // runs another routine to its end
//   }
//
// Every function with such a body is marked LH_ROUTINE_BODY (before its return type): the
// fuzzers' coverage instrumentation of clang 14 cannot compile coroutine bodies, so the marked
// functions, and only they, are left out of it.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Time.h"

#if defined(__clang__)
#define LH_ROUTINE_BODY __attribute__((no_sanitize("coverage")))
#else
#define LH_ROUTINE_BODY
#endif

namespace lh {

/// What a suspended routine waits for; the scheduler resumes it when the wait is over.
struct RoutineWait {
  enum class Kind { NextFrame, Seconds, Until } kind = Kind::NextFrame;
  Clock clock = Clock::Game;
  double seconds = 0;
  double until = -1;  // set by the scheduler on the first check: start time + seconds
  std::function<bool()> condition;
};

namespace detail {
/// The wait of the routine being resumed; awaiters write into it.
RoutineWait*& CurrentWait();
/// Where the routine being resumed records the point to resume next.
std::coroutine_handle<>*& CurrentResumePoint();
}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }
  std::coroutine_handle<promise_type> Handle() const { return handle_; }

  // Awaiting a routine runs it as a part of the awaiting one.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

/// Suspends until the wait is over; `wait` describes it.
struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    *detail::CurrentWait() = std::move(wait);
    *detail::CurrentResumePoint() = h;
  }
  void await_resume() const noexcept {}
};

inline RoutineAwaiter NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, Clock::Game, 0, -1, {}}}; }
inline RoutineAwaiter WaitSeconds(double seconds, Clock clock = Clock::Game) {
  return {RoutineWait{RoutineWait::Kind::Seconds, clock, seconds, -1, {}}};
}
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWait{RoutineWait::Kind::Until, Clock::Game, 0, -1, std::move(condition)}};
}

}  // namespace lh
