/*
 * Checks how a locator stores services by type, finds scene objects for them and installs them in
 * order. Registration goes through a container, which owns a locator created by its Install;
 * InitAll then walks the entries and calls Init on the services. The service classes log their
 * installs, so the tests can compare order and repetition. Errors are either caught by their
 * message or by their type, and the state left behind is checked afterwards.
 */
#include "codebase/container/ServiceLocator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codebase/container/Container.h"
#include "support/EngineFixture.h"

using namespace codebase;

namespace {

// Global to the file, so the fixture's constructor has to empty it before each test.
std::vector<std::string> installLog;

// Logs after Base::Init has returned, so an install that throws there leaves no line.
// typeid(*this) yields the runtime class: an AudioService logs its own name although the wrapper
// sits below SoundManager.
template <class Base>
class Logged : public Base {
public:
    void Init(Container& container) override {
        Base::Init(container);
        installLog.push_back(TypeName(typeid(*this)));
    }
};

class Inventory : public Logged<BaseService> {};
class PlayerInventory : public Inventory {};
class Plain : public Logged<BaseService> {};
class Unrelated : public Logged<BaseService> {};
class Grid : public Logged<BaseMonoService> {};
class SoundManager : public Logged<BaseMonoService> {};
class AudioService : public SoundManager {};
class Missing : public Logged<BaseMonoService> {};

class TestContainer : public Container {};

class ServiceLocatorTest : public testing_support::EngineFixture {
protected:
    ServiceLocatorTest() {
        installLog.clear();
        root = scene().Create("Container");
        container = root->AddComponent<TestContainer>();
        container->Install();
    }
    engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
        return scene().Create(name, &parent->transform());
    }
    // The message of the ProgrammingError that `act` throws; empty when it throws none.
    static std::string ErrorOf(const std::function<void()>& act) {
        try {
            act();
        } catch (const engine::ProgrammingError& e) {
            return e.what();
        }
        return "";
    }

    engine::GameObject* root;
    TestContainer* container;
};

// RegisterAs and RegisterMonoAs add an entry under the runtime class first and one under the base
// second. Four registrations thus make six entries, and InitAll goes through entries, not objects,
// which is why PlayerInventory and AudioService are installed twice.
TEST_F(ServiceLocatorTest, InitAllInstallsInRegistrationOrderAndTwiceForTwoEntries) {
    container->RegisterAs<PlayerInventory>(typeid(Inventory));
    root->AddComponent<Grid>();
    Child("audio", root)->AddComponent<AudioService>();
    container->RegisterMono<Grid>();
    container->RegisterMonoAs<AudioService>(typeid(SoundManager));
    container->Register<Plain>();

    container->GetServiceLocator()->InitAll(*container);

    EXPECT_EQ(installLog, (std::vector<std::string>{"PlayerInventory", "PlayerInventory", "Grid",
                                                    "AudioService", "AudioService", "Plain"}));
    EXPECT_EQ(container->Resolve<Inventory>(), container->Resolve<PlayerInventory>());
    EXPECT_EQ(container->Resolve<SoundManager>(), container->Resolve<AudioService>());
}

TEST_F(ServiceLocatorTest, BrokenPromisesAreProgrammingErrorsNamingTheType) {
    struct Case {
        const char* why;
        std::function<void(TestContainer&)> act;
        const char* named;
    };
    // The message must contain the type in the last column. For the entry that is not of the
    // resolved type, the key Unrelated holds a Plain, so the lookup succeeds and the type check
    // fails. RegisterMonoAs names the class it searched for, Missing, and not the key Grid.
    const Case cases[] = {
        {"a second entry under one type",
         [](TestContainer& c) {
             c.Register<Plain>();
             c.Register<Plain>();
         },
         "Plain"},
        {"resolving a type without an entry", [](TestContainer& c) { c.Resolve<Plain>(); },
         "Plain"},
        {"an entry that is not of the resolved type",
         [](TestContainer& c) {
             c.RegisterAs<Plain>(typeid(Unrelated));
             c.Resolve<Unrelated>();
         },
         "Unrelated"},
        {"RegisterMonoAs with no such object in the hierarchy",
         [](TestContainer& c) { c.RegisterMonoAs<Missing>(typeid(Grid)); }, "Missing"},
        {"InitAll reaching an empty RegisterMono entry",
         [](TestContainer& c) {
             c.RegisterMono<Missing>();
             c.GetServiceLocator()->InitAll(c);
         },
         "Missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Entries from the previous case would otherwise remain, and registering Plain again would
        // raise the duplicate error.
        container->Install();  // a fresh locator
        std::string error = ErrorOf([&] { c.act(*container); });
        EXPECT_NE(error.find(c.named), std::string::npos) << "error: '" << error << "'";
    }
}

TEST_F(ServiceLocatorTest, ADuplicateKeyKeepsTheFirstEntry) {
    Plain* first = container->Register<Plain>();
    EXPECT_THROW(container->Register<Plain>(std::make_unique<Plain>()), engine::ProgrammingError);
    EXPECT_EQ(container->Resolve<Plain>(), first);

    // The entry under the runtime class is added first and stays when the second one fails.
    Inventory* baseFirst = container->Register<Inventory>();
    EXPECT_THROW(container->RegisterAs<PlayerInventory>(typeid(Inventory)),
                 engine::ProgrammingError);
    EXPECT_EQ(container->Resolve<Inventory>(), baseFirst);
    EXPECT_NE(container->Resolve<PlayerInventory>(), nullptr);
    // Plain, Inventory and PlayerInventory: the two refused entries are not counted.
    EXPECT_EQ(container->GetServiceLocator()->Count(), 3u);
}

TEST_F(ServiceLocatorTest, InitAllStopsAtAnEmptyRegisterMonoEntry) {
    container->Register<Plain>();
    // Where RegisterMonoAs raises an error at once, a RegisterMono that finds no object records an
    // empty entry and returns null; the error is put off until InitAll reaches that entry.
    EXPECT_EQ(container->RegisterMono<Missing>(), nullptr);
    container->Register<Inventory>();
    EXPECT_EQ(container->Resolve<Missing>(), nullptr) << "an empty entry resolves to empty";

    EXPECT_THROW(container->GetServiceLocator()->InitAll(*container), engine::ProgrammingError);
    EXPECT_EQ(installLog, std::vector<std::string>{"Plain"}) << "later services stay uninstalled";
    // A null locator shows that this service's Init was not reached.
    EXPECT_EQ(container->Resolve<Inventory>()->Locator(), nullptr);
}

TEST_F(ServiceLocatorTest, SceneObjectServicesAreFoundInTheActiveHierarchyDepthFirst) {
    engine::GameObject* hidden = Child("hidden", root);
    hidden->AddComponent<Grid>();
    hidden->SetActive(false);
    // Depth-first means that all of branch is searched before its sibling later, so this Grid wins
    // although it lies one level further down.
    Grid* deep = Child("deep", Child("branch", root))->AddComponent<Grid>();
    engine::GameObject* later = Child("later", root);
    Grid* onLater = later->AddComponent<Grid>();
    AudioService* elsewhere = scene().Create("elsewhere")->AddComponent<AudioService>();

    EXPECT_EQ(container->RegisterMono<Grid>(), deep) << "inactive objects are skipped";
    EXPECT_EQ(container->FindMonoService<Grid>(), deep);
    EXPECT_EQ(container->RegisterMono<AudioService>(), nullptr) << "only its own hierarchy";

    // Separate locators are used because the container's own already has entries for Grid and
    // AudioService. The scope of the search differs: the container looks through its own
    // hierarchy, a parent argument starts the search at that object, and a locator called without
    // one searches the scene.
    ServiceLocator byParent(*container);
    EXPECT_EQ(byParent.RegisterMono<Grid>(later), onLater);
    ServiceLocator sceneWide(*container);
    EXPECT_EQ(sceneWide.RegisterMono<AudioService>(), elsewhere) << "no parent: the whole scene";
}

TEST_F(ServiceLocatorTest, ResolvingByKindIsEmptyForEverythingButThatKind) {
    Plain* plain = container->Register<Plain>();
    Grid* grid = container->Register<Grid>(root->AddComponent<Grid>());
    ServiceLocator& locator = *container->GetServiceLocator();

    struct Case {
        const char* why;
        Initializable* found;
        Initializable* expected;
    };
    // The lookups run while this table is built, so a throw would end the test here: a wrong kind
    // or a missing key gives null, where Resolve raises an error. Keys are compared exactly; Grid
    // derives from BaseMonoService, yet asking for that base finds nothing.
    const Case cases[] = {
        {"plain service as plain", locator.ResolveService(typeid(Plain)), plain},
        {"plain service as scene object", locator.ResolveMonoService(typeid(Plain)), nullptr},
        {"scene object as scene object", locator.ResolveMonoService(typeid(Grid)), grid},
        {"scene object as plain", locator.ResolveService(typeid(Grid)), nullptr},
        {"no entry", locator.ResolveService(typeid(Unrelated)), nullptr},
        {"a base of a registered class", locator.ResolveMonoService(typeid(BaseMonoService)),
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.found, c.expected);
    }
}

}  // namespace
