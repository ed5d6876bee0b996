/*
 * Connects coroutines to their RoutineState. Awaiting a wait stores it through the world and
 * suspends; awaiting another Routine makes the child `top` and runs it at once, and its end hands
 * control back to the parent. Parent and child share one state, which is marked finished only when
 * the outermost routine ends.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineState.h"
#include "engine/core/World.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (promise.parent) {
    // Moved before the parent resumes, so that after its next wait the parent is the one to
    // resume, not the finished child.
    if (promise.state) promise.state->top = promise.parent;
    return promise.parent;
  }
  if (promise.state) promise.state->finished = true;
  // Gives control back to whoever resumed the routine.
  return std::noop_coroutine();
}

// Nothing escapes to the scheduler. The coroutine then reaches its final suspend, so a parent
// carries on after a failed child as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& error) {
    Log::Error("A routine stopped on an exception: ", error.what());
  } catch (...) {
    Log::Error("A routine stopped on an unknown exception");
  }
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  if (RoutineState* state = promise->state) state->world->SetWait(*state, std::move(wait));
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  RoutineWait wait;
  wait.kind = WaitKind::GameTime;
  wait.until = w.seconds;  // made absolute by the world
  return {this, std::move(wait)};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  RoutineWait wait;
  wait.kind = WaitKind::RealTime;
  wait.until = w.seconds;
  return {this, std::move(wait)};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  return {this, RoutineWait{WaitKind::Frame, 0, 0, {}}};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFixedStep) {
  return {this, RoutineWait{WaitKind::FixedStep, 0, 0, {}}};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
  return {this, RoutineWait{WaitKind::EndOfFrame, 0, 0, {}}};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  return {this, RoutineWait{WaitKind::Until, 0, 0, std::move(w.condition)}};
}

std::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(Handle parentHandle) noexcept {
  promise_type& parentPromise = parentHandle.promise();
  promise_type& childPromise = child._handle.promise();
  childPromise.parent = parentHandle;
  // Linked before the child runs, because its first wait needs the state. The awaiter owns the
  // child, so destroying the parent's frame destroys it too.
  childPromise.state = parentPromise.state;
  if (parentPromise.state) parentPromise.state->top = child._handle;
  return child._handle;
}

}  // namespace engine
