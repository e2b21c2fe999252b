/*
 * Checks the life of objects and behaviours in a scene: the order of their callbacks, activation
 * through the hierarchy, deferred destruction, searches, templates and reloading. Recorder
 * behaviours append their name and the callback's name to one shared log, and a test clears the
 * log, performs a step and compares the whole sequence. Waking happens during the call that adds
 * or activates something, while starting, updating and destroying happen as a frame runs. The log
 * therefore has to be cleared at the right moment, or callbacks from the preparation show up in
 * the comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by all recorders and kept between tests. The fixture's constructor empties it, and the
// reload test, which does not use the fixture, does so itself.
std::vector<std::string> calls;

// Logs each callback as name and method, so a recorder named "a" leaves "a.Awake". Because whole
// sequences are compared, an extra or repeated callback fails a test just as a missing one does.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string name = "r") : _name(std::move(name)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) { calls.push_back(_name + "." + what); }
    std::string _name;
};

class Marker : public Component {};

class SceneTest : public testing_support::EngineFixture {
protected:
    SceneTest() { calls.clear(); }
};

TEST_F(SceneTest, LifecycleCallsComeInFrameOrder) {
    GameObject* o = scene().Create("o");
    o->AddComponent<Recorder>("a");
    // Both callbacks have already run inside AddComponent; Start waits for the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    engine.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    calls.clear();
    o->SetActive(false);
    // The frame run while the object is inactive must log nothing, and switching it back on
    // enables it without waking it a second time.
    engine.RunFrame();
    o->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(SceneTest, AnInactiveObjectWakesOnlyWhenActivatedAndChildrenFollowTheirParent) {
    GameObject* parent = scene().Create("parent");
    parent->SetActive(false);
    GameObject* child = scene().Create("child", &parent->transform());
    // The child is itself switched on, but the inactive parent above it holds back even Awake.
    child->AddComponent<Recorder>("child");
    EXPECT_FALSE(child->ActiveInHierarchy());
    engine.RunFrame();
    EXPECT_TRUE(calls.empty());
    engine.RunFrame();
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    calls.clear();
    engine.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"child.Start", "child.Update", "child.LateUpdate"}))
        << "frames that started nothing still start what wakes later";
}

TEST_F(SceneTest, MovingBetweenAnActiveAndAnInactiveParentSwitchesTheObject) {
    GameObject* shelf = scene().Create("shelf");
    shelf->SetActive(false);
    GameObject* board = scene().Create("board");
    GameObject* tile = scene().Create("tile", &board->transform());
    tile->AddComponent<Recorder>("tile");
    engine.RunFrame();
    calls.clear();

    // Changing the parent alone disables the behaviour, without any call to SetActive on the tile.
    // When it returns it is enabled again but neither woken nor started a second time.
    tile->transform().SetParent(&shelf->transform());
    engine.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"tile.OnDisable"})) << "no updates on the shelf";
    calls.clear();
    tile->transform().SetParent(&board->transform());
    engine.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"tile.OnEnable", "tile.Update", "tile.LateUpdate"}));
}

TEST_F(SceneTest, DestroyingSomeBehavioursLeavesTheOthersUpdatingInOrder) {
    GameObject* o = scene().Create("o");
    Recorder* a = o->AddComponent<Recorder>("a");
    GameObject* gone = scene().Create("gone");
    // Created between "a" and "b", so both removals leave gaps ahead of "b" in the update order.
    gone->AddComponent<Recorder>("gone");
    o->AddComponent<Recorder>("b");
    engine.RunFrame();
    // Destroy is given a single component here and a whole object next; the rest of the first
    // object has to carry on.
    scene().Destroy(a);
    scene().Destroy(gone);
    engine.RunFrame();
    calls.clear();
    // The new behaviour joins behind "b". Its Start still comes before "b.Update", since pending
    // starts run ahead of the frame's updates, and all updates come before the first LateUpdate.
    o->AddComponent<Recorder>("c");
    engine.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "b.Update",
                                               "c.Update", "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* parent = scene().Create("parent");
    parent->AddComponent<Recorder>("p");
    GameObject* child = scene().Create("child", &parent->transform());
    child->AddComponent<Recorder>("c");
    // These references can be asked whether their object is still live after it has been
    // destroyed, which a plain pointer could not answer.
    Ref<GameObject> parentRef = parent, childRef = child;
    engine.RunFrame();
    calls.clear();
    scene().Destroy(parent);
    EXPECT_TRUE(IsLive(parentRef)) << "live until the end of the frame";
    engine.RunFrame();
    // The parent is taken down before its child, and each behaviour is disabled before it is
    // destroyed. No update is logged for that last frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy", "c.OnDisable",
                                               "c.OnDestroy"}));
    EXPECT_FALSE(IsLive(parentRef));
    EXPECT_FALSE(IsLive(childRef));
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(SceneTest, ComponentsAreFoundDepthFirstOnActiveDescendants) {
    GameObject* root = scene().Create("root");
    GameObject* first = scene().Create("first", &root->transform());
    GameObject* deep = scene().Create("deep", &first->transform());
    GameObject* second = scene().Create("second", &root->transform());
    // The marker on the later branch is added first, so finding the deep one shows that the search
    // follows the hierarchy and not the order in which components were added.
    Marker* inSecond = second->AddComponent<Marker>();
    Marker* inDeep = deep->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), inDeep);
    // Switching off the middle object hides the one below it too, so the search moves on to the
    // next branch. Passing true includes inactive objects and brings the deep marker back.
    first->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), inSecond);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), inDeep);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true),
              (std::vector<Marker*>{inDeep, inSecond}));
    EXPECT_EQ(scene().FindObjectOfType<Marker>(), inSecond);
}

TEST_F(SceneTest, InstantiateRunsTheTemplateBuilderAndCopiesThePose) {
    // The builder, not a copy of the finished parts, supplies the clone's recorder and its child
    // with the marker. The scale and layer are set on the template afterwards, so those must be
    // carried over separately.
    GameObject* tile = scene().CreateTemplate("Tile", [](GameObject& o) {
        o.AddComponent<Recorder>("tile");
        o.scene().Create("Top", &o.transform())->AddComponent<Marker>();
    });
    tile->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    tile->SetLayer(3);
    EXPECT_TRUE(calls.empty()) << "an inactive template never wakes";
    // With the template active, the clone wakes during Instantiate. The template's own callbacks
    // are cleared first, so the two logged later belong to the clone.
    tile->SetActive(true);
    calls.clear();
    GameObject* holder = scene().Create("holder");
    GameObject* copy = scene().Instantiate(*tile, &holder->transform());
    EXPECT_EQ(copy->Name(), "Tile(Clone)");
    EXPECT_EQ(copy->transform().Parent(), &holder->transform());
    EXPECT_EQ(copy->transform().LocalScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(copy->Layer(), 3);
    EXPECT_NE(copy->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"tile.Awake", "tile.OnEnable"}));
    // An instance can itself be instantiated, and through one of its components instead of its
    // object.
    EXPECT_NE(scene().Instantiate(*copy->GetComponent<Recorder>()), nullptr);
}

// Lives outside any scene, so it keeps counting across the reload: one for the first load and one
// for the second.
int classWideLoads = 0;

class RoutineHost : public Behaviour {};

TEST(SceneReloadTest, AReloadDestroysEveryObjectEndsItsRoutinesAndKeepsClassWideState) {
    Engine engine;
    std::vector<Ref<GameObject>> oldObjects;
    bool oldRoutineResumedAfterReload = false;
    int loadOfRoutine = 0;
    SceneManager::Register("level", [&](Scene& s) {
        ++classWideLoads;
        GameObject* o = s.Create("service");
        o->AddComponent<Recorder>("service");
        // Each load appends its service object, so entry 0 belongs to the first load and entry 1
        // to the reload.
        oldObjects.push_back(o);
        s.Create("child", &o->transform());
        auto* host = o->AddComponent<RoutineHost>();
        int load = SceneManager::LoadCount();
        // The values are passed as parameters and not captured: a coroutine keeps its parameters
        // in its own frame, while captures belong to the lambda object, which is gone at the end
        // of this statement, long before the first resumption.
        host->StartRoutine([](int myLoad, int* seen, bool* resumedLate) -> Routine {
            for (;;) {
                co_await NextFrame();
                *seen = myLoad;
                // The load count moves on with a reload, so a routine that finds a number other
                // than its own has outlived its scene.
                if (SceneManager::LoadCount() != myLoad) *resumedLate = true;
            }
        }(load, &loadOfRoutine, &oldRoutineResumedAfterReload));
    });
    calls.clear();
    SceneManager::LoadNow("level");
    engine.RunFrames(2);
    Scene* first = SceneManager::Active();
    SceneManager::ReloadActive();
    EXPECT_EQ(SceneManager::Active(), first) << "the reload waits for the end of the frame";
    calls.clear();
    engine.RunFrame();
    // The old scene still gets its full frame before being taken down, and the new one wakes
    // within the same RunFrame call. There is no Start yet, as that waits for the following frame.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"service.Update", "service.LateUpdate", "service.OnDisable",
                                        "service.OnDestroy", "service.Awake", "service.OnEnable"}));
    EXPECT_FALSE(IsLive(oldObjects[0]));
    EXPECT_TRUE(IsLive(oldObjects[1]));
    // Two objects, the service and its child, mean that nothing of the old scene was left among
    // the new.
    EXPECT_EQ(SceneManager::Active()->ObjectCount(), 2u);
    // Further frames give a surviving old routine the chance to resume and set the flag, while the
    // new routine stores its own load number.
    engine.RunFrames(3);
    EXPECT_FALSE(oldRoutineResumedAfterReload);
    EXPECT_EQ(loadOfRoutine, SceneManager::LoadCount());
    EXPECT_EQ(classWideLoads, 2);
}

}  // namespace
