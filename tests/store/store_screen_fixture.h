#pragma once
// The game's own store screen, headless: the shipped content's "Store" scene (the market opens by itself over a
// creature), an optional saved store record written before the engine starts, and taps where a player would
// press.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "economy/store/store.h"
#include "framework/di/di_container.h"
#include "platform/input/scripted_pointer.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "screens/store/market_view_panel.h"
#include "tests/support/engine_fixture.h"

namespace gripling::test {

class StoreScreenTest : public EngineTest {
protected:
    // Starts the engine on the game's content and opens the Store scene; `ownership` (one letter a product,
    // 'S' selected, 'B' owned, 'F' locked) is saved first when given.
    void Open(const std::string& ownership = "", std::uint64_t seed = 1) {
        if (!ownership.empty()) SaveOwnership(ownership);
        StartEngine(GameContentPath(), seed);
        LoadScene("Store");
        m_Pointer = &platform::UseScriptedPointer();
        Step(2);
    }
    void SaveOwnership(const std::string& ownership) {
        int selected = -1;
        std::string owned;
        for (std::size_t i = 0; i < ownership.size(); ++i) {
            if (ownership[i] == 'S') selected = static_cast<int>(i);
            owned += std::string(i ? ", " : "") + (ownership[i] == 'F' ? "false" : "true");
        }
        const auto file = DataDirectory() / "data" / "Engine.Coin.DataStore.0.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"Store.0": {"idSelectedProduct": )" << selected << R"(, "isBoughtProducts": [)"
                            << owned << "]}}";
    }

    Main::store::MarketViewPanel& market() { return *engine().FindObjectOfType<Main::store::MarketViewPanel>(); }
    Main::store::StoreViewPanel& tab(int index) { return *market().storesPanels().at(static_cast<std::size_t>(index)); }
    Engine::Store::IStore& store() {
        return *Engine::DI::DIContainer::AsSingleton(Engine::DI::DIContainer::Bind<Engine::Store::IStore>());
    }
    // The tile of a product in a tab, or null.
    Main::store::ProductView* Tile(int tabIndex, int idProduct) {
        for (const auto& tile : tab(tabIndex).productsView())
            if (tile && tile->product()->id() == idProduct) return tile.Get();
        return nullptr;
    }
    // The name of the look object a tile shows ("Selected", "Owned", "Locked").
    static std::string Look(const Main::store::ProductView& tile) {
        return tile.currentObject() && tile.currentObject()->activeSelf() ? tile.currentObject()->Name() : "none";
    }

    // A tap at the middle of a UI element (down one frame, up the next, then a frame for the click's effects).
    void TapOn(const platform::GameObject& element) {
        const auto rect = element.GetComponent<platform::RectTransform>()->ScreenRect();
        m_Pointer->Tap({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
        Step(3);
    }
    void TapOn(const platform::Component& component) { TapOn(component.gameObject()); }
    platform::GameObject& MarketPart(const std::string& path) {
        platform::Transform* found = market().transform().Find(path);
        if (!found) throw std::runtime_error("the market has no " + path);
        return found->gameObject();
    }

    platform::ScriptedPointer* m_Pointer = nullptr;
};

}  // namespace gripling::test
