// Timed routines: C++20 coroutines owned by a component and resumed by the
// world's scheduler at the moment of the frame each wait names.
//
//   Routine Blink() {
//     co_await WaitForSeconds{1.5};
//     co_await NextFrame{};
//     co_await OtherRoutine();   // runs a nested routine to its end
//   }
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// Waits: what a routine may co_await.
struct WaitForSeconds {
  double seconds;  // game time: stands still while the time scale is 0
};
struct WaitForSecondsRealtime {
  double seconds;  // real time: goes on whatever the time scale
};
struct NextFrame {};
struct NextFixedStep {};
struct EndOfFrame {};
struct WaitUntil {
  std::function<bool()> condition;  // checked once a frame, after the per-frame steps
};

enum class WaitKind { None, Frame, FixedStep, GameTime, RealTime, Until, EndOfFrame };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;                 // GameTime, RealTime
  std::uint64_t fromCount = 0;      // frame or fixed-step count when the wait began
  std::function<bool()> condition;  // Until
};

struct RoutineState;  // the scheduler's record of one running routine

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> parent;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle finished) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
      promise_type* promise;
      RoutineWait wait;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) noexcept;
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(NextFixedStep);
    WaitAwaiter await_transform(EndOfFrame);
    WaitAwaiter await_transform(WaitUntil w);

    struct NestedAwaiter;
    NestedAwaiter await_transform(Routine child);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  void Destroy() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

// Runs a nested routine inside its parent's record, so stopping one stops both.
struct Routine::promise_type::NestedAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child._handle || child._handle.done(); }
  std::coroutine_handle<> await_suspend(Handle parentHandle) noexcept;
  void await_resume() const noexcept {}
};

inline Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine child) {
  return NestedAwaiter{std::move(child)};
}

}  // namespace engine
