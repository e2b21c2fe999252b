/*
 * Checks how a renderer shares or copies its material, how its bounds follow its transform, and
 * what makes it visible. Each test builds renderers in the fixture's scene with a mesh and a
 * shared material already set, then changes one thing at a time. A material is shared by pointer
 * until GetMaterial is called, after which that renderer draws its own copy until a shared
 * material is set again.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MeshRendererTest : public testing_support::EngineFixture {
protected:
    MeshRenderer* MakeRenderer(const char* name, std::shared_ptr<Material> material) {
        auto* renderer = scene().Create(name)->AddComponent<MeshRenderer>();
        renderer->SetMesh(MeshKind::HexCell);
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }
};

TEST_F(MeshRendererTest, GetMaterialGivesARendererItsOwnCopy) {
    auto grass = Material::Make("Grass", Color(0, 0.5f, 0));
    MeshRenderer* a = MakeRenderer("A", grass);
    MeshRenderer* b = MakeRenderer("B", grass);

    const std::shared_ptr<Material>& own = a->GetMaterial();
    own->color = Color(0, 1, 0);  // a highlight on one cell
    // Comparing the pointers tells a copy from the shared object, which equal names or colours
    // could not.
    EXPECT_NE(own, grass);
    EXPECT_EQ(own->name, "Grass (Instance)");
    EXPECT_EQ(grass->color, Color(0, 0.5f, 0)) << "the shared material is untouched";
    EXPECT_EQ(b->SharedMaterial(), grass) << "other renderers keep the shared one";
    EXPECT_EQ(a->GetMaterial(), own) << "the copy is made once";
    EXPECT_EQ(a->SharedMaterial(), own) << "the copy is what the renderer now draws";

    // The shared material is changed after the copy was made: B holds the same object and sees the
    // new grey, while A keeps its green.
    grass->color = Color(0.2f, 0.2f, 0.2f);
    EXPECT_EQ(a->GetMaterial()->color, Color(0, 1, 0)) << "the copy no longer follows";
    EXPECT_EQ(b->SharedMaterial()->color, Color(0.2f, 0.2f, 0.2f));

    // Putting a shared material back ends the copy; the next GetMaterial copies that one.
    a->SetSharedMaterial(grass);
    EXPECT_FALSE(a->HasOwnMaterial());
    EXPECT_EQ(a->GetMaterial()->color, Color(0.2f, 0.2f, 0.2f));
    // Equal colours alone could mean that the shared material was handed out again, so the
    // pointers are compared too.
    EXPECT_NE(a->GetMaterial(), grass);
}

TEST_F(MeshRendererTest, WorldBoundsFollowTheTransform) {
    MeshRenderer* tile = MakeRenderer("Tile", Material::Make("Red", Color(1, 0, 0)));
    tile->SetMesh(MeshKind::HexTile);  // 1 x 0.1 x 1, standing on y = 0
    struct Case {
        Vec3 position, euler, scale;
        Vec3 min, max;
        const char* why;
    };
    // In the second case the height of 0.1 is stretched by 4 to 0.4 and stands on y = 1, giving 1
    // to 1.4. In the third, a quarter turn about z carries +y to -x, so the height of 0 to 0.1
    // becomes x from -0.1 to 0 and the width of -0.5 to 0.5 becomes the new y range.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {-0.5f, 0, -0.5f}, {0.5f, 0.1f, 0.5f}, "as made"},
        {{2, 1, 0},
         {0, 0, 0},
         {1, 4, 1},
         {1.5f, 1, -0.5f},
         {2.5f, 1.4f, 0.5f},
         "moved and stretched upwards"},
        {{0, 0, 0},
         {0, 0, 90},
         {1, 1, 1},
         {-0.1f, -0.5f, -0.5f},
         {0, 0.5f, 0.5f},
         "tipped over onto its side"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // All three parts of the pose are set for each case, so nothing is carried over from the
        // case before.
        tile->transform().SetLocalPosition(c.position);
        tile->transform().SetLocalEulerAngles(c.euler);
        tile->transform().SetLocalScale(c.scale);
        Bounds b = tile->WorldBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.Min()[axis], c.min[axis], 1e-5f) << "axis " << axis;
            EXPECT_NEAR(b.Max()[axis], c.max[axis], 1e-5f) << "axis " << axis;
        }
    }
}

TEST_F(MeshRendererTest, VisibleOnlyWhenEnabledActiveAndComplete) {
    MeshRenderer* cell = MakeRenderer("Cell", Material::Make("Plate", Color::White()));
    EXPECT_TRUE(cell->IsVisible());
    // Each condition is restored before the next is broken, so a failed check points to a single
    // cause: the renderer's own switch, then its object's, then a missing material.
    cell->SetEnabled(false);
    EXPECT_FALSE(cell->IsVisible());
    cell->SetEnabled(true);
    cell->gameObject().SetActive(false);
    EXPECT_FALSE(cell->IsVisible());
    cell->gameObject().SetActive(true);
    cell->SetSharedMaterial(nullptr);
    EXPECT_FALSE(cell->IsVisible());
}

}  // namespace
