// The creature wears the store's choice: the skin of the selected product goes on at the next level start (a
// reload of the scene), for every product of the game's store, and a tile tapped in the market is the next
// look. Nothing changes for the creature until the scene loads again.
#include <gtest/gtest.h>

#include "character/character_root.h"
#include "economy/store/product_so.h"
#include "platform/render/renderer.h"
#include "screens/store/product_view.h"
#include "tests/store/store_screen_fixture.h"

namespace {

using Main::Control::VisualizerFolder::CharacterSkinSettings;

class StoreSkinTest : public gripling::test::StoreScreenTest {
protected:
    platform::MeshRenderer& CreaturePart(const std::string& path) {
        auto root = engine().FindObjectOfType<Main::Control::CharacterRoot>();
        platform::Transform* found = root->transform().Find(path);
        if (!found) throw std::runtime_error("the creature has no " + path);
        return *found->gameObject().GetComponent<platform::MeshRenderer>();
    }
    // The creature's look against a skin: its body, limbs and ropes, and its head (the skin's, or the default).
    void ExpectWears(const CharacterSkinSettings& skin) {
        EXPECT_EQ(CreaturePart("Body/BodyMesh").material(), skin.Body());
        for (const char* limb : {"LeftHand/LeftHandMesh", "RightFoot/RightFootMesh"})
            EXPECT_EQ(CreaturePart(limb).material(), skin.Leg()) << limb;
        EXPECT_EQ(CreaturePart("RightHandRope").material(), skin.Rope());
        auto root = engine().FindObjectOfType<Main::Control::CharacterRoot>();
        platform::Transform* container = root->transform().Find("Body/HeadContainer");
        ASSERT_NE(container, nullptr);
        const std::string head = skin.HeadTemplate() ? skin.HeadTemplate().Name() : "DefaultHead";
        bool found = false;
        for (platform::Transform* child : container->children())
            if (child->gameObject().activeSelf() && !child->gameObject().IsDestroying() &&
                child->gameObject().Name() == head)
                found = true;
        EXPECT_TRUE(found) << "wears the head " << head;
    }
    const CharacterSkinSettings& SkinOf(int idProduct) {
        return *store().GetProduct(idProduct).As<Main::store::ProductSO>()->skin();
    }
};

TEST_F(StoreSkinTest, EveryProductsSkinIsWornFromTheNextLevelStartOnceItIsSelected) {
    Open();
    SCOPED_TRACE("a first run");
    ExpectWears(SkinOf(0));
    for (int id = 1; id < store().GetTotalProducts(); ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(store().BuyProduct(id));
        ExpectWears(SkinOf(id - 1));  // not before the level starts again
        LoadScene("Store");
        Step();
        ExpectWears(SkinOf(id));
    }
    // And after the game is started again.
    StopEngine();
    Open();
    ExpectWears(SkinOf(store().GetTotalProducts() - 1));
}

TEST_F(StoreSkinTest, ATileTappedInTheMarketIsTheCreaturesNextLook) {
    // Product 4's skin is none of those the creature draws from on its own.
    Open("SBBBBF");
    TapOn(*Tile(0, 4));
    ASSERT_EQ(store().GetIDSelectedProduct(), 4);
    LoadScene("Store");
    Step();
    ExpectWears(SkinOf(4));
}

}  // namespace
