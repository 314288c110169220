#pragma once
// ActionEvent<Args...>: a list of handlers raised together, the creature's form of a plain event.
//
//   EventToken token = part.SubscribeEndMove([this] { ResetActiveLeg(); });
//   part.UnsubscribeEndMove(token);   // also allowed from inside the handler while it runs
//
// Invoke calls the handlers present when it starts, in subscription order; a handler removed during the pass
// (by itself or another) is not called afterwards, one added during the pass waits for the next.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Main::Control {

using EventToken = std::uint64_t;

template <class... Args>
class ActionEvent {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        const EventToken token = ++m_LastToken;
        m_Entries.push_back({token, std::move(handler)});
        return token;
    }
    void Unsubscribe(EventToken token) {
        for (auto& entry : m_Entries)
            if (entry.token == token) entry.token = 0;  // dropped at the end of a pass, or now when idle
        if (m_Depth == 0) Compact();
    }
    void Invoke(Args... args) {
        ++m_Depth;
        const std::size_t count = m_Entries.size();
        for (std::size_t index = 0; index < count; ++index) {
            if (m_Entries[index].token == 0) continue;
            Handler handler = m_Entries[index].handler;  // a copy: the list may grow while it runs
            handler(args...);
        }
        --m_Depth;
        if (m_Depth == 0) Compact();
    }
    std::size_t Count() const {
        std::size_t live = 0;
        for (const auto& entry : m_Entries) live += entry.token != 0;
        return live;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    void Compact() { std::erase_if(m_Entries, [](const Entry& entry) { return entry.token == 0; }); }

    std::vector<Entry> m_Entries;
    EventToken m_LastToken = 0;
    int m_Depth = 0;
};

}  // namespace Main::Control
