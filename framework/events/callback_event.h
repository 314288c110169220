#pragma once
// CallbackEvent<Args...>: a change event whose listeners are functions, called in subscription order with the
// event's arguments; Subscribe returns the token that Unsubscribe takes back.
//
//   Engine::Events::CallbackEvent<bool> onSwitch;
//   auto token = onSwitch.Subscribe([this](bool enable) { OnSwitched(enable); });
//   onSwitch.Invoke(true);
//   onSwitch.Unsubscribe(token);
//
// A notification goes to the listeners registered when it starts: a listener added or removed while it runs
// takes effect from the next one. Tokens are never reused, so a stale token unsubscribes nobody.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::Events {

template <class... Args>
class CallbackEvent {
public:
    using Token = std::uint64_t;
    using Listener = std::function<void(Args...)>;

    Token Subscribe(Listener listener) {
        const Token token = ++m_LastToken;
        m_Listeners.push_back({token, std::make_shared<Listener>(std::move(listener))});
        return token;
    }
    void Unsubscribe(Token token) {
        std::erase_if(m_Listeners, [token](const Entry& entry) { return entry.token == token; });
    }
    void Invoke(Args... args) const {
        // The list as it is when the notification starts; the shared listeners outlive an unsubscribe meanwhile.
        const std::vector<Entry> listeners = m_Listeners;
        for (const Entry& entry : listeners) (*entry.listener)(args...);
    }
    bool HasListeners() const { return !m_Listeners.empty(); }
    std::size_t Count() const { return m_Listeners.size(); }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> m_Listeners;
    Token m_LastToken = 0;
};

}  // namespace Engine::Events
