/*
 * Exercises an object pool that hands out copies of a template and takes them back for reuse.
 * Registration fills a folder with inactive copies, Get activates one, and Recycle switches it off
 * and makes it available again. The pool is reached through static calls, so the fixture calls
 * Pool::Init before it makes the template.
 */
#include "codebase/pool/Pool.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;
using codebase::Pool;

namespace {

class Coin : public Component {};

class PoolTest : public testing_support::EngineFixture {
protected:
    PoolTest() {
        Pool::Init();
        coin = scene().CreateTemplate("Coin", [](GameObject& o) { o.AddComponent<Coin>(); });
        coin->SetActive(true);
        // A scale other than 1 lets the recycling test tell the template's scale from a default
        // one.
        coin->transform().SetLocalScale({2, 2, 2});
    }
    GameObject* coin;
};

TEST_F(PoolTest, RegistrationMakesInactiveCopiesInANamedFolderOnce) {
    Pool::AddPoolTemplate(coin, nullptr, 3, false);
    // Had this call counted, there would be seven copies and a limit. The count of 3 and the
    // fourth successful Get below rule out both.
    Pool::AddPoolTemplate(coin, nullptr, 7, true);  // ignored: the first registration stays
    auto copies = Pool::GetPooledItems(coin);
    ASSERT_EQ(copies.size(), 3u);
    Transform* folder = copies[0]->transform().Parent();
    EXPECT_EQ(folder->gameObject().Name(), "[Coin]Pool");
    EXPECT_EQ(folder->Parent(), &Pool::RootFolder()->transform());
    EXPECT_EQ(Pool::RootFolder()->Name(), "[ObjectPools]");
    for (GameObject* c : copies) EXPECT_FALSE(c->ActiveSelf());
    EXPECT_NE(Pool::Get(coin), nullptr);
    EXPECT_NE(Pool::Get(coin), nullptr);
    EXPECT_NE(Pool::Get(coin), nullptr);
    EXPECT_NE(Pool::Get(coin), nullptr) << "no limit: the pool grows";
    EXPECT_EQ(Pool::GetPooledItems(coin).size(), 4u);
}

TEST_F(PoolTest, ALimitedPoolReturnsNullWhenEveryCopyIsInUse) {
    Pool::AddPoolTemplate(coin, nullptr, 1, true);
    EXPECT_NE(Pool::Get(coin), nullptr);
    EXPECT_EQ(Pool::Get(coin), nullptr);
}

TEST_F(PoolTest, AnUnregisteredTemplateIsRegisteredUnderItsOwnParent) {
    GameObject* ui = scene().Create("ui");
    coin->transform().SetParent(&ui->transform());
    // Asking by component returns the same component on the copy, and this first Get also
    // registers the template.
    Coin* copy = Pool::Get(coin->GetComponent<Coin>());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->gameObject().ActiveSelf());
    // The copy's parent is the pool folder, so ui is found one level further up.
    EXPECT_EQ(copy->transform().Parent()->Parent(), &ui->transform());
}

TEST_F(PoolTest, ARecycledCopyComesBackAtTheOriginWithTheTemplateScale) {
    GameObject* first = Pool::Get(coin);
    first->transform().SetPosition({5, 5, 5});
    first->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
    Pool::Recycle(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->transform().Position(), Vec3::Zero());
    GameObject* again = Pool::Get(coin);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->transform().LocalScale(), (Vec3{2, 2, 2}));

    GameObject* stranger = scene().Create("stranger");
    // An object that did not come from the pool is simply deactivated.
    Pool::Recycle(stranger);
    EXPECT_FALSE(stranger->ActiveSelf());
    // The copy is in use again here, so this call is what switches it off.
    Pool::RecycleAll(coin);
    EXPECT_FALSE(first->ActiveSelf());
}

}  // namespace
