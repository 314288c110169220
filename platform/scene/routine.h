#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the frame loop after per-frame callbacks.
//
//   platform::Routine Blink() {
//       co_await platform::WaitForSeconds{0.5f};   // scaled game time; a zero wait lasts until the next frame
//       co_await platform::NextFrame{};
//       co_await OtherRoutine();                   // runs the nested routine to its end first
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait when started. It ends with its component's scene object
// (destroyed or deactivated) or when stopped; disabling the component alone does not stop it.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What a suspended routine waits for.
    struct Wait {
        enum class Kind { None, GameTime, RealTime, Frame, Condition, Child } kind = Kind::None;
        double until = 0;
        long long frame = 0;
        std::function<bool()> condition;
    };

    struct promise_type {
        Wait wait;
        Handle child;  // a nested routine this one waits for (owned)
        std::exception_ptr error;
        bool started = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitForSecondsRealtime wait);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil wait);
        std::suspend_always await_transform(Routine&& nested);
    };

    Routine() = default;
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    Handle Release() { return std::exchange(m_Handle, {}); }

    // Resume the routine (and its nested routines) if what it waits for has come. Returns false once it has
    // ended. A failure inside it is rethrown here, after which it counts as ended.
    static bool Advance(Handle handle);
    // Frees a routine and every nested routine it owns.
    static void DestroyChain(Handle handle);

private:
    void Destroy() {
        if (m_Handle) DestroyChain(m_Handle);
        m_Handle = {};
    }
    Handle m_Handle;
};

}  // namespace platform
