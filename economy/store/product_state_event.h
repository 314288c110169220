#pragma once
// ProductStateEvent: a product's state-change event; listeners receive the new state.
//
//   auto token = product.handleStateChanged().Subscribe([this](ProductStatue statue) { UpdateStatue(statue); });
//   product.handleStateChanged().Unsubscribe(token);
//
// Products live for the run and their views come and go with scenes, so a view must unsubscribe when it goes
// (Count() lets tests see that it did).
#include "economy/store/product_statue.h"
#include "framework/events/callback_event.h"

namespace Engine::Store {

using ProductStateEvent = Events::CallbackEvent<ProductStatue>;

}  // namespace Engine::Store
