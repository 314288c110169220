#pragma once
// CommandQueue: a fixed ring of commands from one producer thread (the game) to one consumer thread (the audio
// device), without locks or allocation. The producer stages commands during a frame and publishes them together
// at its end, so every sound of a frame starts in the same mixed block. With no device thread (headless) the
// same thread produces and consumes.
#include <array>
#include <atomic>
#include <cstddef>

namespace platform {

template <class Command, std::size_t Capacity>
class CommandQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");

public:
    // Producer: stages a command; false when the ring is full (the consumer has fallen behind).
    bool Push(const Command& command) {
        if (m_Staged - m_Read.load(std::memory_order_acquire) >= Capacity) return false;
        m_Slots[m_Staged & (Capacity - 1)] = command;
        ++m_Staged;
        return true;
    }
    // Producer: makes the staged commands visible to the consumer.
    void Publish() { m_Published.store(m_Staged, std::memory_order_release); }

    // Consumer: hands every published command to `handle`, oldest first.
    template <class Handler>
    void Drain(Handler&& handle) {
        const std::size_t published = m_Published.load(std::memory_order_acquire);
        std::size_t read = m_Read.load(std::memory_order_relaxed);
        while (read != published) {
            handle(m_Slots[read & (Capacity - 1)]);
            ++read;
        }
        m_Read.store(read, std::memory_order_release);
    }

private:
    std::array<Command, Capacity> m_Slots{};
    alignas(64) std::atomic<std::size_t> m_Published{0};
    alignas(64) std::atomic<std::size_t> m_Read{0};
    std::size_t m_Staged = 0;  // producer only
};

}  // namespace platform
