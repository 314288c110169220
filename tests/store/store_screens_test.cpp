// The game's store screen through the engine: the market opens on its default tab and the tab headers switch
// tabs; tiles stand in product order and show their products' states; a tap on an owned tile selects it and on
// a locked one does nothing; the random unlock runs its lottery over the tab's locked tiles and unlocks the one it
// stops on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/sound.h"
#include "platform/content/asset_database.h"
#include "platform/core/time.h"
#include "screens/store/market_opener.h"
#include "screens/store/product_view.h"
#include "tests/store/store_screen_fixture.h"

namespace {

using Engine::Store::ProductStatue;
using Main::store::ProductView;

// Adds a recorder to the shared store fixture: it taps the random unlock, steps frame by frame,
// and keeps what the sounds and highlights showed, so tests can compare whole runs.
class StoreScreensTest : public gripling::test::StoreScreenTest {
protected:
    struct Jump {
        double secondsAfterPress;
        int idProduct;
    };
    // One recorded run. statesBefore is indexed by product id, and unlockedAfter stays at -1 when
    // no unlock sound was heard.
    struct Lottery {
        std::vector<Jump> jumps;
        double unlockedAfter = -1;  // seconds from the press to the unlock sound
        std::vector<ProductStatue> statesBefore;
    };

    // Presses the random unlock where a player would and follows the lottery for `seconds`: every tick is a jump
    // of the highlight, and only one tile is highlighted at a time.
    Lottery PressRandomUnlock(int tabIndex, double seconds = 6.0) {
        Lottery lottery;
        // The states have to be read before the tap, because the run ends by changing one of them
        // and callers ask what was locked at the start.
        for (int id = 0; id < store().GetTotalProducts(); ++id) lottery.statesBefore.push_back(store().GetProductState(id));
        auto& assets = platform::AssetDatabase::Current();
        const auto tick = assets.Load<platform::Sound>("SoundLotteryTick");
        const auto unlock = assets.Load<platform::Sound>("SoundLotteryUnlock");
        TapOn(MarketPart("Overlay/Window/RandomUnlock"));
        EXPECT_TRUE(tab(tabIndex).isRandoming()) << "the press started a lottery";
        // TapOn has already stepped three frames, so this zero point lies slightly after the click
        // itself. Callers allow one and a half frames when they compare times.
        const double pressed = platform::Time::UnscaledTime();
        // A sound may already have played in an earlier lottery, so jumps and the unlock are
        // detected as a change from these starting values, not as a value being present.
        double lastTick = tick->LastPlayed();
        const double unlockBefore = unlock->LastPlayed();
        // Rounding keeps a product just under a whole number from losing a frame. The default 6 s
        // gives 360 frames, which leaves 90 after an unlock at 4.5 s to catch extra jumps.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            int hovered = 0;
            for (const auto& tile : tab(tabIndex).productsView()) hovered += tile->isHovered() ? 1 : 0;
            // A new play time on the tick sound marks a jump. The highlight is checked in that
            // same frame, while the drawn tile is still current.
            if (tick->LastPlayed() != lastTick) {
                lastTick = tick->LastPlayed();
                const auto& drawn = tab(tabIndex).productView();
                EXPECT_TRUE(drawn && drawn->isHovered()) << "the drawn tile is highlighted";
                EXPECT_EQ(hovered, 1);
                // The time comes from the sound, not from the loop counter. The id is -1 when no
                // tile is drawn, so a failed check above still leaves an entry in the list.
                lottery.jumps.push_back({lastTick - pressed, drawn ? drawn->product()->id() : -1});
            }
            // Keeps only the first unlock, since a later one finds unlockedAfter no longer
            // negative.
            if (unlock->LastPlayed() != unlockBefore && lottery.unlockedAfter < 0)
                lottery.unlockedAfter = unlock->LastPlayed() - pressed;
        }
        return lottery;
    }
    // Drops the times, so two runs can be compared by the order of drawn products alone.
    static std::vector<int> Drawn(const Lottery& lottery) {
        std::vector<int> ids;
        for (const Jump& jump : lottery.jumps) ids.push_back(jump.idProduct);
        return ids;
    }
};

TEST_F(StoreScreensTest, TheMarketOpensOnItsDefaultTabAndTheHeadersSwitchTabs) {
    Open();
    ASSERT_TRUE(market().isVisible());
    ASSERT_GE(market().storesPanels().size(), 2u);
    // Checks every tab, not just the expected one, so a tab left visible after a switch fails too.
    // The market's current panel must be the same object as the shown tab.
    const auto shows = [&](int shown) {
        for (int i = 0; i < static_cast<int>(market().storesPanels().size()); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tab(i).isVisible(), i == shown);
            EXPECT_EQ(tab(i).contents()->gameObject().activeInHierarchy(), i == shown);
        }
        EXPECT_EQ(market().currentPanelView().Get(), &tab(shown));
    };
    shows(0);
    TapOn(*tab(1).headerButton());
    shows(1);
    TapOn(*tab(0).headerButton());
    shows(0);
    // Tapping the header of the tab already shown must leave it open, not toggle it off.
    TapOn(*tab(0).headerButton());
    shows(0);

    TapOn(MarketPart("Overlay/Window/Close"));
    EXPECT_FALSE(market().isVisible());
    EXPECT_FALSE(MarketPart("Overlay").activeSelf());
    EXPECT_FALSE(market().currentPanelView());
    for (const auto& tabView : market().storesPanels()) EXPECT_FALSE(tabView->isVisible());

    // Opened again through its button, on the default tab.
    TapOn(*engine().FindObjectOfType<Main::store::MarketOpener>());
    ASSERT_TRUE(market().isVisible());
    shows(0);
}

TEST_F(StoreScreensTest, TilesStandInProductOrderEachProductOnceShowingItsState) {
    // Product 1 is selected, 0 and 2 are owned and 3 is locked, so all three looks occur on
    // screen. Products past the fourth letter have no entry in the saved record.
    Open("BSBF");
    std::vector<int> everyTile;
    for (const auto& tabView : market().storesPanels()) {
        std::vector<int> ids;
        for (const auto& tile : tabView->productsView()) {
            ids.push_back(tile->product()->id());
            // The expected look is derived from the store's state for each product, so the check
            // also covers products the saved record doesn't mention.
            const char* expected = "";
            switch (store().GetProductState(tile->product()->id())) {
                case ProductStatue::Selected: expected = "Selected"; break;
                case ProductStatue::Bought: expected = "Owned"; break;
                default: expected = "Locked"; break;
            }
            EXPECT_EQ(Look(*tile), expected) << "product " << tile->product()->id();
            EXPECT_EQ(tile->statue(), store().GetProductState(tile->product()->id()));
        }
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        everyTile.insert(everyTile.end(), ids.begin(), ids.end());
    }
    // Order was checked within each tab, so the merged list can be sorted here. It then equals 0,
    // 1, 2 and so on only if no product is missing or repeated across tabs.
    std::sort(everyTile.begin(), everyTile.end());
    std::vector<int> catalogue(static_cast<std::size_t>(store().GetTotalProducts()));
    for (int id = 0; id < store().GetTotalProducts(); ++id) catalogue[static_cast<std::size_t>(id)] = id;
    EXPECT_EQ(everyTile, catalogue) << "every product has one tile";
    EXPECT_GE(catalogue.size(), 8u);

    // Products live for the run and tiles for a scene: after reloads each product has one tile listening.
    LoadScene("Store");
    // The second reload makes leftovers visible: a tile that stayed subscribed after its scene
    // went would push the listener count above one.
    LoadScene("Store");
    Step(2);
    for (int id = 0; id < store().GetTotalProducts(); ++id)
        EXPECT_EQ(store().GetProduct(id).As<Main::store::ProductSO>()->handleStateChanged().Count(), 1u) << id;
}

TEST_F(StoreScreensTest, ATapOnAnOwnedTileSelectsItAndOnALockedOrSelectedTileChangesNothing) {
    Open("SBF");
    ProductView* first = Tile(0, 0);
    ProductView* owned = Tile(0, 1);
    ProductView* locked = Tile(0, 2);
    ASSERT_TRUE(first && owned && locked);

    TapOn(*owned);
    EXPECT_EQ(store().GetIDSelectedProduct(), 1);
    EXPECT_EQ(Look(*owned), "Selected");
    EXPECT_EQ(Look(*first), "Owned");

    // By now the owned tile is the selected one, so this loop covers both refusals. The tile
    // pointers remain usable because no scene is loaded in between.
    for (ProductView* refused : {locked, owned}) {
        TapOn(*refused);
        EXPECT_EQ(store().GetIDSelectedProduct(), 1);
        EXPECT_EQ(Look(*locked), "Locked");
        EXPECT_EQ(Look(*owned), "Selected");
        EXPECT_EQ(store().GetProductState(2), ProductStatue::ForBuy);
    }
}

TEST_F(StoreScreensTest, TheLotteryJumpsOverLockedTilesThenUnlocksAndSelectsTheOneItStopsOn) {
    // Seven steps, half a second apart: eight jumps from 0.5 s to 4 s, the unlock half a second later.
    constexpr int kJumps = 8;
    std::vector<std::vector<int>> drawnBySeed;
    // Seed 3 runs twice to show that draws repeat, and 11 shows that they depend on the seed.
    for (std::uint64_t seed : {3u, 3u, 11u}) {
        SCOPED_TRACE(seed);
        // StartEngine throws while an engine exists, so the previous pass's engine must go first.
        // The data folder lasts for the whole test, and its saved unlock would otherwise carry
        // over into the next pass.
        if (HasEngine()) StopEngine();
        std::filesystem::remove_all(DataDirectory() / "data");
        Open("", seed);
        const Lottery lottery = PressRandomUnlock(0);
        ASSERT_EQ(lottery.jumps.size(), static_cast<std::size_t>(kJumps));
        for (int i = 0; i < kJumps; ++i) {
            // Jump 0 is due at 0.5 s and jump 7 at 4.0 s, each within 0.025 s.
            EXPECT_NEAR(lottery.jumps[static_cast<std::size_t>(i)].secondsAfterPress, 0.5 * (i + 1), 1.5 / 60.0);
            const int id = lottery.jumps[static_cast<std::size_t>(i)].idProduct;
            EXPECT_EQ(lottery.statesBefore.at(static_cast<std::size_t>(id)), ProductStatue::ForBuy)
                << "only locked tiles are drawn";
            EXPECT_NE(Tile(0, id), nullptr) << "only the tab's tiles";
        }
        EXPECT_NEAR(lottery.unlockedAfter, 4.5, 1.5 / 60.0);

        const int stoppedOn = lottery.jumps.back().idProduct;
        EXPECT_EQ(store().GetIDSelectedProduct(), stoppedOn);
        EXPECT_EQ(Look(*Tile(0, stoppedOn)), "Selected");
        EXPECT_EQ(Look(*Tile(0, 0)), "Owned") << "the first selection is now only owned";
        // Starts at 1 because product 0 was selected at the start and is now owned. Every other
        // product, in either tab, must still be locked.
        for (int id = 1; id < store().GetTotalProducts(); ++id) {
            if (id == stoppedOn) continue;
            EXPECT_EQ(store().GetProductState(id), ProductStatue::ForBuy) << id;
        }
        EXPECT_FALSE(tab(0).isRandoming());
        for (const auto& tile : tab(0).productsView()) EXPECT_FALSE(tile->isHovered());
        drawnBySeed.push_back(Drawn(lottery));
    }
    EXPECT_EQ(drawnBySeed[0], drawnBySeed[1]) << "the same seed draws the same tiles";
    EXPECT_NE(drawnBySeed[0], drawnBySeed[2]) << "another seed draws others";
}

TEST_F(StoreScreensTest, ALotteryOverOneLockedTileDrawsItEveryTimeAndTwoPressesRunOneLottery) {
    Open("SBBBBF");  // the first tab's last product is its only locked one
    // This direct call starts the lottery, and the tap inside PressRandomUnlock is the press that
    // arrives during it.
    market().OnClickRandomBuy();  // a second press while it runs
    const Lottery lottery = PressRandomUnlock(0);
    // Eight entries, all product 5. A second lottery running alongside would add jumps to the
    // list.
    EXPECT_EQ(Drawn(lottery), std::vector<int>(8, 5));
    EXPECT_EQ(store().GetIDSelectedProduct(), 5);
    EXPECT_EQ(store().GetProductState(0), ProductStatue::Bought);
}

TEST_F(StoreScreensTest, WithEveryTileOfTheTabOwnedTheButtonRestsAndALotteryUnlocksNothing) {
    Open("SBBBBB");
    auto& button = *MarketPart("Overlay/Window/RandomUnlock").GetComponent<platform::Button>();
    EXPECT_FALSE(button.interactable()) << "nothing to draw";
    // Calls the handler directly, since the resting button would not pass a tap on. This reaches
    // the lottery with no tile to draw.
    market().OnClickRandomBuy();
    EXPECT_TRUE(tab(0).isRandoming());
    // 32 frames: 30 for the half-second wait and two to spare.
    StepSeconds(0.5 + 2.0 / 60.0);
    EXPECT_FALSE(tab(0).isRandoming()) << "cleared after one wait";
    EXPECT_FALSE(tab(0).productView());
    // Runs past 4.5 s, when a full lottery would have unlocked something.
    StepSeconds(5.0);
    EXPECT_EQ(store().GetIDSelectedProduct(), 0);
    for (int id = 6; id < store().GetTotalProducts(); ++id) EXPECT_EQ(store().GetProductState(id), ProductStatue::ForBuy);

    TapOn(*tab(1).headerButton());
    EXPECT_TRUE(button.interactable()) << "the other tab has locked tiles";
}

TEST_F(StoreScreensTest, ClosingTheMarketDuringALotteryAbandonsItAndTheNextPressStartsAFreshOne) {
    Open();
    TapOn(MarketPart("Overlay/Window/RandomUnlock"));
    // 72 frames, so the jumps at 0.5 s and 1.0 s have happened and the third is still to come.
    StepSeconds(1.2);
    ASSERT_TRUE(tab(0).productView());
    TapOn(MarketPart("Overlay/Window/Close"));
    EXPECT_FALSE(tab(0).isRandoming());
    // Long enough for the abandoned run to have reached its unlock, had it continued.
    StepSeconds(5.0);
    EXPECT_EQ(store().GetIDSelectedProduct(), 0) << "nothing unlocked";
    for (int id = 1; id < store().GetTotalProducts(); ++id) EXPECT_EQ(store().GetProductState(id), ProductStatue::ForBuy);

    market().Show();
    Step();
    for (const auto& tile : tab(0).productsView()) EXPECT_FALSE(tile->isHovered()) << "no highlight left behind";
    const Lottery lottery = PressRandomUnlock(0);
    // A full count of eight shows that the new lottery starts over instead of resuming after the
    // two earlier jumps.
    ASSERT_EQ(lottery.jumps.size(), 8u);
    EXPECT_EQ(store().GetIDSelectedProduct(), lottery.jumps.back().idProduct);
}

}  // namespace
