/*
 * Checks a cached list of a scene's components against a fresh walk of the scene while the
 * hierarchy changes. One list and one scene serve the whole run, and each step starts from what
 * the step before left. The results are compared as vectors of pointers, so order counts as well
 * as content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gl/SceneList.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Marker : public Component {};

class SceneListTest : public testing_support::EngineFixture {
protected:
    // The reference answer, built anew on each call: roots in scene order, each followed by the
    // markers found beneath it.
    std::vector<Marker*> Walked() {
        std::vector<Marker*> found;
        for (GameObject* root : scene().RootObjects())
            for (Marker* m : root->GetComponentsInChildren<Marker>()) found.push_back(m);
        return found;
    }
};

// The kept list is read once before each change, so a change it misses shows as a stale list.
TEST_F(SceneListTest, TheKeptListFollowsEveryChangeToTheWalk) {
    GameObject* a = scene().Create("a");
    GameObject* b = scene().Create("b");
    GameObject* a1 = scene().Create("a1", &a->transform());
    GameObject* a2 = scene().Create("a2", &a->transform());
    for (GameObject* o : {a, b, a1, a2}) o->AddComponent<Marker>();
    // Made once, outside the loop, because a new list would have nothing old to return.
    gl::SceneList<Marker> list;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The order matters. For example, a1 goes to b and back under a before b is destroyed, since
    // the last step still uses a1.
    const Step steps[] = {
        {"siblings swap", [&] { a2->transform().SetSiblingIndex(0); }},
        {"a child moves to another active parent",
         [&] { a1->transform().SetParent(&b->transform()); }},
        {"back under its parent, last again", [&] { a1->transform().SetParent(&a->transform()); }},
        {"a parent made last again", [&] { a2->transform().SetParent(&a->transform()); }},
        {"a component added", [&] { a->AddComponent<Marker>(); }},
        {"an object switched off", [&] { a->SetActive(false); }},
        {"and on", [&] { a->SetActive(true); }},
        {"a component destroyed", [&] { scene().Destroy(a2->GetComponent<Marker>()); }},
        {"a new object under a root",
         [&] { scene().Create("b1", &b->transform())->AddComponent<Marker>(); }},
        {"an object destroyed", [&] { scene().Destroy(b); }},
        {"a child made a root", [&] { a1->transform().SetParent(nullptr); }},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(list.Of(scene()), Walked()) << "before: " << step.what;
        step.change();
        EXPECT_EQ(list.Of(scene()), Walked()) << step.what;
    }
}

}  // namespace
