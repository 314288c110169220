#pragma once
// SwitchEvent: a switch's change event, a list of listeners called in subscription order with the new value.
//
//   auto token = senser.onSwitch().Subscribe([this](bool enable) { OnSwitched(enable); });
//   senser.onSwitch().Unsubscribe(token);
//
// A notification goes to the listeners registered when it starts: a listener added or removed while it runs
// takes effect from the next one.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::Senser {

class SwitchEvent {
public:
    using Token = std::uint64_t;
    using Listener = std::function<void(bool)>;

    Token Subscribe(Listener listener) {
        const Token token = ++m_LastToken;
        m_Listeners.push_back({token, std::make_shared<Listener>(std::move(listener))});
        return token;
    }
    void Unsubscribe(Token token) {
        std::erase_if(m_Listeners, [token](const Entry& entry) { return entry.token == token; });
    }
    void Invoke(bool enable) const {
        const std::vector<Entry> listeners = m_Listeners;  // the list as it is when the notification starts
        for (const Entry& entry : listeners) (*entry.listener)(enable);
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

}  // namespace Engine::Senser
