/*
 * Checks containers from three sides: the static registry that keeps one container per class name,
 * the safe-area set-up that comes with Install, and containers nested by installing one into
 * another. The scene tests build their objects in the fixture's scene and run a frame where a
 * destruction or an awake has to take effect before the next check. The registry,
 * SafeArea::CanInit and QuibRC::OnFieldFound are static, so they are shared state and not members
 * of the fixture.
 */
#include "codebase/container/Container.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "codebase/container/ContainerManager.h"
#include "codebase/container/MonoContainer.h"
#include "codebase/container/SafeArea.h"
#include "codebase/remote/QuibRC.h"
#include "support/EngineFixture.h"

using namespace codebase;

namespace hivetest {
class GameContainer : public Container {};
template <class T>
struct Box {
    struct Inner {};
};
}  // namespace hivetest

namespace {

class EditorContainer : public Container {};
class Grid : public BaseMonoService {};

// Its grid field stays empty until GetServices finds a Grid registered in this container's own
// locator.
class Nested : public MonoContainer {
public:
    Dependency<Grid> grid{this};
};

using ContainerTest = testing_support::EngineFixture;

TEST(TypeNameTest, NamesAClassWithoutItsNamespaces) {
    struct Case {
        std::string name, expected;
    };
    // Qualifiers in front of the class itself go, including an enclosing class template, so
    // Box<int>::Inner becomes Inner. Qualifiers inside template arguments stay.
    const Case cases[] = {
        {TypeName<hivetest::GameContainer>(), "GameContainer"},
        {TypeName<EditorContainer>(), "EditorContainer"},  // in an anonymous namespace
        {TypeName<hivetest::Box<hivetest::GameContainer>>(), "Box<hivetest::GameContainer>"},
        {TypeName<hivetest::Box<int>::Inner>(), "Inner"},
        {TypeName<int>(), "int"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.name, c.expected);
}

TEST_F(ContainerTest, ASecondContainerOfTheSameClassReplacesTheFirst) {
    auto* first = scene().Create("first")->AddComponent<hivetest::GameContainer>();
    auto* second = scene().Create("second")->AddComponent<hivetest::GameContainer>();
    auto* editor = scene().Create("editor")->AddComponent<EditorContainer>();
    ContainerManager::AddContainer(first);
    ContainerManager::AddContainer(editor);
    EXPECT_EQ(ContainerManager::Get<hivetest::GameContainer>(), first);

    // A second container of the same class takes over the entry instead of raising an error.
    // EditorContainer has a key of its own and is untouched.
    EXPECT_EQ(ContainerManager::AddContainer(second), second);
    EXPECT_EQ(ContainerManager::Get<hivetest::GameContainer>(), second);
    EXPECT_EQ(ContainerManager::Get<EditorContainer>(), editor);
    EXPECT_TRUE(ContainerManager::Containers().contains("GameContainer"));

    scene().Destroy(&second->gameObject());
    // The lookup comes after a frame so that the requested destruction has taken effect.
    engine.RunFrame();
    EXPECT_EQ(ContainerManager::Get<hivetest::GameContainer>(), nullptr)
        << "an entry whose container is gone reads as null";
}

TEST_F(ContainerTest, InstallInitialisesEverySafeAreaFitterAndDestructionForbidsIt) {
    scene().Create("banner")->AddComponent<SafeArea>();
    engine::GameObject* hidden = scene().Create("hidden");
    hidden->SetActive(false);
    scene().Create("inner", &hidden->transform())->AddComponent<SafeArea>();
    int fittersInitialised = 0;
    // Matching one field name counts a fitter once, whatever other remote fields it has. The
    // handler captures a local by reference and the event is static, so it has to be removed
    // before the test returns.
    auto handler = QuibRC::OnFieldFound.Add([&](RemoteAttribute& field, RemoteOwner& obj) {
        if (field.Name() == "_bannerActive" && dynamic_cast<SafeArea*>(&obj)) ++fittersInitialised;
    });

    auto* container = scene().Create("container")->AddComponent<hivetest::GameContainer>();
    container->Install();
    QuibRC::OnFieldFound.Remove(handler);
    EXPECT_EQ(fittersInitialised, 2) << "inactive fitters are initialised too";
    EXPECT_TRUE(SafeArea::CanInit);
    EXPECT_NE(container->GetServiceLocator(), nullptr);

    engine.RunFrame();  // the container's behaviour awakes, so its OnDestroy runs
    scene().Destroy(&container->gameObject());
    engine.RunFrame();
    EXPECT_FALSE(SafeArea::CanInit);
}

TEST_F(ContainerTest, ANestedContainerKnowsItsContextsAndFillsFromItsOwnLocator) {
    auto* outer = scene().Create("outer")->AddComponent<hivetest::GameContainer>();
    outer->Install();
    outer->Register<Grid>(scene().Create("grid")->AddComponent<Grid>());
    auto* nested = scene().Create("nested", &outer->transform())->AddComponent<Nested>();
    // This object is created outside the nested container's hierarchy: the chain from innermost
    // through nested to outer comes from the Install arguments, and Root() follows it to the end.
    auto* innermost = scene().Create("innermost")->AddComponent<Nested>();

    nested->Install(*outer);
    innermost->Install(*nested);

    EXPECT_EQ(nested->BaseContext(), outer);
    EXPECT_EQ(nested->ParentLocator(), outer->GetServiceLocator());
    ASSERT_NE(nested->GetServiceLocator(), nullptr);
    EXPECT_NE(nested->GetServiceLocator(), outer->GetServiceLocator());
    EXPECT_EQ(innermost->Root(), outer);
    EXPECT_EQ(innermost->GetRoot(), outer);

    nested->GetServices();
    EXPECT_FALSE(nested->grid) << "the enclosing container's services are not its own";
    Grid* own = nested->Register<Grid>(scene().Create("own grid")->AddComponent<Grid>());
    nested->GetServices();
    EXPECT_EQ(nested->grid.Get(), own);
}

}  // namespace
