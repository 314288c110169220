#pragma once
// ProductStateEvent: a product's state-change event, listeners called in subscription order with the new state.
//
//   auto token = product.handleStateChanged().Subscribe([this](ProductStatue statue) { UpdateStatue(statue); });
//   product.handleStateChanged().Unsubscribe(token);
//
// A notification goes to the listeners registered when it starts: a listener added or removed while it runs
// takes effect from the next one. Products live for the run and their views come and go with scenes, so a view
// must unsubscribe when it goes (Count() lets tests see that it did).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "economy/store/product_statue.h"

namespace Engine::Store {

class ProductStateEvent {
public:
    using Token = std::uint64_t;
    using Listener = std::function<void(ProductStatue)>;

    Token Subscribe(Listener listener) {
        const Token token = ++m_LastToken;
        m_Listeners.push_back({token, std::make_shared<Listener>(std::move(listener))});
        return token;
    }
    void Unsubscribe(Token token) {
        std::erase_if(m_Listeners, [token](const Entry& entry) { return entry.token == token; });
    }
    void Invoke(ProductStatue statue) const {
        const std::vector<Entry> listeners = m_Listeners;  // the list as it is when the notification starts
        for (const Entry& entry : listeners) (*entry.listener)(statue);
    }
    std::size_t Count() const { return m_Listeners.size(); }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> m_Listeners;
    Token m_LastToken = 0;
};

}  // namespace Engine::Store
