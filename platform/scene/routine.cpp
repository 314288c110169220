/*
 * Turns each co_await into a record of what the coroutine waits for, and resumes it once that
 * record is satisfied. The await_transform overloads run inside the coroutine and fill its promise
 * before it suspends; Advance later reads the record and clears it before resuming. Nested
 * routines form a chain in which each promise owns its child, so Advance works from the innermost
 * outwards.
 */
#include "platform/scene/routine.h"

#include "platform/core/time.h"

namespace platform {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = {};
    wait.kind = Wait::Kind::GameTime;
    // The deadline is fixed when the wait begins: 0.5 seconds awaited at game time 10.0 gives
    // 10.5.
    wait.until = Time::GameTime() + static_cast<double>(w.seconds);
    wait.frame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = {};
    wait.kind = Wait::Kind::RealTime;
    wait.until = Time::UnscaledTime() + static_cast<double>(w.seconds);
    wait.frame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = {};
    wait.kind = Wait::Kind::Frame;
    wait.frame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = {};
    wait.kind = Wait::Kind::Condition;
    wait.condition = std::move(w.condition);
    wait.frame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
    wait = {};
    wait.kind = Wait::Kind::Child;
    // Release empties the temporary Routine, whose destructor would otherwise free the coroutine
    // this promise now owns.
    child = nested.Release();
    return {};
}

namespace {

bool WaitIsOver(const Routine::Wait& wait) {
    using Kind = Routine::Wait::Kind;
    switch (wait.kind) {
        case Kind::None: return true;
        // Every wait lasts at least until the next frame, so a zero wait never resumes in the frame it began.
        case Kind::GameTime: return Time::FrameCount() > wait.frame && Time::GameTime() >= wait.until;
        case Kind::RealTime: return Time::FrameCount() > wait.frame && Time::UnscaledTime() >= wait.until;
        case Kind::Frame: return Time::FrameCount() > wait.frame;
        // An empty condition counts as not met; calling it would throw.
        case Kind::Condition: return wait.condition && wait.condition();
        case Kind::Child: return false;  // handled by Advance
    }
    return true;
}

}  // namespace

bool Routine::Advance(Handle handle) {
    // Loop so that a freshly nested routine runs at once, and a parent resumes as soon as its child ends.
    for (;;) {
        if (handle.done()) return false;
        auto& promise = handle.promise();
        if (promise.wait.kind == Wait::Kind::Child && promise.child) {
            Handle child = promise.child;
            bool childRunning;
            try {
                childRunning = Advance(child);
            } catch (...) {
                // The failed child is freed and forgotten before the rethrow, so that destroying
                // the parent later does not free it twice. The parent is not resumed: the failure
                // passes straight to the caller of the outermost Advance.
                DestroyChain(child);
                promise.child = {};
                throw;
            }
            if (childRunning) return true;
            DestroyChain(child);
            promise.child = {};
            promise.wait = {};
            continue;
        }
        if (promise.started && !WaitIsOver(promise.wait)) return true;
        promise.started = true;
        // Cleared first, so that after the resume the record holds only what the coroutine has
        // newly asked for.
        promise.wait = {};
        handle.resume();
        if (promise.error) {
            auto error = promise.error;
            promise.error = nullptr;
            std::rethrow_exception(error);
        }
        if (handle.done()) return false;
        // Goes round again to run the new child now. If that child ends without waiting, the
        // parent resumes within this same call.
        if (promise.wait.kind == Wait::Kind::Child) continue;
        return true;
    }
}

void Routine::DestroyChain(Handle handle) {
    while (handle) {
        // The promise lives inside the coroutine frame, so the child must be read before destroy
        // frees it.
        Handle child = handle.promise().child;
        handle.destroy();
        handle = child;
    }
}

}  // namespace platform
