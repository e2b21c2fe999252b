/*
 * Tests ray casts against box, sphere and hexagonal prism colliders, both on single colliders and
 * through the scene-wide queries. The first three tests load a new scene for each table row, build
 * the colliders, cast, and compare distance, point or normal with values worked out by hand. The
 * last one fills a scene with overlapping shapes and demands that Physics::Raycast and
 * RaycastBatch match a plain loop over the colliders down to the bit. Colliders go into the
 * current scene, so the scene must be loaded before they are made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/HexPrismCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"

using namespace engine;

namespace {

using RaycastTest = testing_support::EngineFixture;

// Builds in whatever scene is current and adds the component last, when the position and layer are
// already set.
template <class T>
T* Make(const char* name, Vec3 position, int layer = 0) {
    GameObject* object = CurrentScene().Create(name);
    object->transform().SetPosition(position);
    object->SetLayer(layer);
    return object->AddComponent<T>();
}

TEST_F(RaycastTest, FindsTheNearestColliderThatIsEnabledActiveAndInTheMask) {
    struct Case {
        const char* why;
        // Changes the near sphere after the whole scene is built, so each row differs from a
        // common setup by one condition.
        std::function<void(Collider& nearest)> spoil;
        uint32_t mask;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    auto none = [](Collider&) {};
    // The sphere at z = 5 with radius 1 is met at 4, the box at z = 10 with size 2 at 9. With the
    // sphere disabled and a reach of 8.5, the box is just too far and nothing is hit.
    const Case cases[] = {
        {"the nearest wins over one created earlier", none, Physics::AllLayers, INFINITY, "near",
         4},
        {"disabled", [](Collider& c) { c.SetEnabled(false); }, Physics::AllLayers, INFINITY, "far",
         9},
        {"object inactive", [](Collider& c) { c.gameObject().SetActive(false); },
         Physics::AllLayers, INFINITY, "far", 9},
        {"parent inactive",
         [](Collider& c) {
             // The near object stays active itself and is switched off through its parent alone.
             GameObject* parent = CurrentScene().Create("parent");
             c.transform().SetParent(&parent->transform());
             parent->SetActive(false);
         },
         Physics::AllLayers, INFINITY, "far", 9},
        {"being destroyed", [](Collider& c) { CurrentScene().Destroy(&c.gameObject()); },
         Physics::AllLayers, INFINITY, "far", 9},
        {"its layer is masked out", none, ~Physics::LayerBit(3), INFINITY, "far", 9},
        {"only its layer in the mask", none, Physics::LayerBit(3), INFINITY, "near", 4},
        {"an empty mask", none, 0, INFINITY, nullptr, 0},
        {"within the max distance", none, Physics::AllLayers, 4.5f, "near", 4},
        {"beyond the max distance", none, Physics::AllLayers, 3.9f, nullptr, 0},
        {"the next one beyond the max distance", [](Collider& c) { c.SetEnabled(false); },
         Physics::AllLayers, 8.5f, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Starts each row without the colliders of the row before, which could otherwise be hit.
        SceneManager::LoadNow("test");
        auto* far = Make<BoxCollider>("far", {0, 0, 10});
        far->SetSize({2, 2, 2});
        auto* nearest = Make<SphereCollider>("near", {0, 0, 5}, 3);
        nearest->SetRadius(1);
        // Sits as far behind the origin as the near sphere sits ahead, so treating the ray as a
        // full line would find it at -4.
        Make<SphereCollider>("behind", {0, 0, -5});
        // No frame runs between this change and the cast, so even Destroy has to take the collider
        // out at once.
        c.spoil(*nearest);
        auto hit = Physics::Raycast(Ray({0, 0, 0}, Vec3::Forward()), c.maxDistance, c.mask);
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        // The row expected no hit, and the assertion above has confirmed it.
        if (!hit) continue;
        EXPECT_EQ(hit->collider->gameObject().Name(), c.expected);
        EXPECT_EQ(hit->transform, &hit->collider->transform());
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_TRUE(Near(hit->point, {0, 0, c.distance}));
        // The normal points out of the surface, back toward the start of the ray.
        EXPECT_TRUE(Near(hit->normal, Vec3::Back()));
    }
}

TEST_F(RaycastTest, ShapesFollowTheirObjectsWorldTransform) {
    struct Case {
        const char* why;
        // A function and not a finished collider, because the table is built before the scene of
        // its row is loaded.
        std::function<Collider*()> make;
        Ray ray;
        std::optional<float> distance;
        // Left empty where the normal is not checked, as when the ray meets an edge shared by two
        // faces.
        std::optional<Vec3> normal;
    };
    float root2 = std::sqrt(2.0f);
    // Normals scale by the inverse: stretching the prism by 2 along z halves the z part of its
    // side normals. Scaling the normal like a point would tilt it the wrong way.
    Vec3 slantedSide = Vec3(0.5f, 0, std::sqrt(3.0f) / 4).Normalized();  // (cos 60, sin 60 / 2)
    // The middle of a side lies at the apothem, 0.5 * sqrt(3) / 2 = 0.433, in the direction (cos
    // 60, sin 60). That is (0.2165, 0.375), and the z scale of 2 makes it (0.2165, 0.75).
    Vec3 slantedSideCentre{0.5f * 0.5f * std::sqrt(3.0f) / 2, 0,
                           2 * std::sqrt(3.0f) / 2 * 0.5f * std::sqrt(3.0f) / 2};
    const Case cases[] = {
        {"box turned 45 degrees meets the ray edge first",
         []() {
             // The half width is 1, so after the turn an edge sticks out sqrt(2) from the centre
             // and is met at about 8.59.
             auto* box = Make<BoxCollider>("box", {0, 0, 10});
             box->SetSize({2, 2, 2});
             box->transform().SetEulerAngles({0, 45, 0});
             return box;
         },
         Ray({0, 0, 0}, Vec3::Forward()), 10 - root2, std::nullopt},
        {"box stretched along z, with an offset centre",
         []() {
             // The scale applies to the offset as well as the size. The centre moves by 0.5 * 4 to
             // z = 12 and the default unit box becomes 4 deep, so the front face is at 10.
             auto* box = Make<BoxCollider>("box", {0, 0, 10});
             box->SetCenter({0, 0, 0.5f});
             box->transform().SetLocalScale({1, 1, 4});
             return box;
         },
         Ray({0, 0, 0}, Vec3::Forward()), 10.0f, Vec3::Back()},
        {"sphere scaled three times",
         []() {
             auto* sphere = Make<SphereCollider>("sphere", {0, 0, 10});
             sphere->SetRadius(1);
             sphere->transform().SetLocalScale({3, 3, 3});
             return sphere;
         },
         Ray({0, 0, 0}, Vec3::Forward()), 7.0f, Vec3::Back()},
        {"sphere squashed into a tall ellipsoid, hit from above",
         []() {
             // The scale of 2 makes the half height 2, so a ray from y = 10 meets the top after 8.
             auto* sphere = Make<SphereCollider>("sphere", {0, 0, 0});
             sphere->SetRadius(1);
             sphere->transform().SetLocalScale({1, 2, 1});
             return sphere;
         },
         Ray({0, 10, 0}, Vec3::Down()), 8.0f, Vec3::Up()},
        {"sphere under a moved, scaled parent",
         []() {
             GameObject* parent = CurrentScene().Create("parent");
             parent->transform().SetPosition({5, 0, 0});
             parent->transform().SetLocalScale({2, 2, 2});
             auto* sphere = Make<SphereCollider>("sphere", {0, 0, 0});
             sphere->SetRadius(1);
             sphere->transform().SetParent(&parent->transform(), false);
             // Set after the parent, so it is relative to it: the centre lands at (5, 0, 10). The
             // sphere also takes on the parent's scale, its radius becomes 2, and the ray meets it
             // at 8.
             sphere->transform().SetLocalPosition({0, 0, 5});
             return sphere;
         },
         Ray({5, 0, 0}, Vec3::Forward()), 8.0f, Vec3::Back()},
        {"a ray starting inside does not hit",
         []() {
             // Differs from Bounds::IntersectRay, which reports 0 for a start inside.
             return Make<BoxCollider>("box", {0, 0, 0});
         },
         Ray({0, 0, 0}, Vec3::Forward()), std::nullopt, std::nullopt},
        {"flattened to nothing",
         []() {
             // A zero scale leaves the transform without an inverse. The ray runs exactly in the
             // plane of the flattened box and must still miss cleanly, without a NaN distance.
             auto* box = Make<BoxCollider>("box", {0, 0, 10});
             box->transform().SetLocalScale({1, 0, 1});
             return box;
         },
         Ray({0, 0, 0}, Vec3::Forward()), std::nullopt, std::nullopt},
        {"a slanted hex side keeps its normal perpendicular under uneven scale",
         []() {
             // The ray starts 5 units out from the middle of the side and comes straight back
             // along its normal, so both the distance and the normal are known exactly.
             auto* hex = Make<HexPrismCollider>("hex", {0, 0, 0});
             hex->transform().SetLocalScale({1, 1, 2});
             return hex;
         },
         Ray(slantedSideCentre + slantedSide * 5, -slantedSide), 5.0f, slantedSide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SceneManager::LoadNow("test");
        Collider* collider = c.make();
        // Asks the collider directly as well as through the scene, and the two answers must agree.
        auto distance = collider->Raycast(c.ray);
        auto hit = Physics::Raycast(c.ray);
        ASSERT_EQ(distance.has_value(), c.distance.has_value());
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (!hit) continue;
        EXPECT_NEAR(*distance, *c.distance, 1e-4f);
        EXPECT_EQ(hit->collider, collider);
        EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
        if (c.normal) {
            EXPECT_TRUE(Near(hit->normal, *c.normal));
        }
    }
}

TEST_F(RaycastTest, HexPrismIsHitInsideItsHexagonAndMissedOutside) {
    // The apothem, about 0.433, is the distance to a flat side, and a corner lies at 0.5. An
    // offset of 0.443 falls between them, so it misses across a side but hits toward a corner,
    // which tells the two orientations apart.
    const float radius = 0.5f, apothem = radius * std::sqrt(3.0f) / 2, height = 0.2f;
    const Vec3 cell{3, 0, -2};
    struct Case {
        HexOrientation orientation;
        Vec2 offset;  // from the cell centre, in x and z
        bool hits;
        const char* why;
    };
    // A pointy prism has corners along z and flat sides along x, a flat one the reverse. The
    // slanted rows step along the side normal at 60 degrees and bracket the side at 0.99 and 1.02
    // of the apothem.
    const Case cases[] = {
        {HexOrientation::Pointy, {0, 0}, true, "the cell centre"},
        {HexOrientation::Pointy, {apothem - 0.01f, 0}, true, "just inside a flat side"},
        {HexOrientation::Pointy, {apothem + 0.01f, 0}, false, "just outside a flat side"},
        {HexOrientation::Pointy, {0, apothem + 0.01f}, true, "toward a corner"},
        {HexOrientation::Pointy, {0, radius + 0.01f}, false, "past the corner"},
        {HexOrientation::Pointy,
         {0.99f * apothem * 0.5f, 0.99f * apothem * 0.866f},
         true,
         "inside a slanted side"},
        {HexOrientation::Pointy,
         {1.02f * apothem * 0.5f, 1.02f * apothem * 0.866f},
         false,
         "outside a slanted side"},
        {HexOrientation::Flat, {0, apothem + 0.01f}, false, "flat: outside the side facing +z"},
        {HexOrientation::Flat, {apothem + 0.01f, 0}, true, "flat: toward the corner at +x"},
        {HexOrientation::Flat, {radius - 0.01f, 0}, true, "flat: just inside that corner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SceneManager::LoadNow("test");
        auto* hex = Make<HexPrismCollider>("cell", cell);
        hex->SetCircumradius(radius);
        hex->SetHeight(height);
        hex->SetOrientation(c.orientation);
        Vec3 above = cell + Vec3(c.offset.x, 10, c.offset.y);
        auto hit = Physics::Raycast(Ray(above, Vec3::Down()));
        ASSERT_EQ(hit.has_value(), c.hits);
        if (!hit) continue;
        // The cell is centred on y = 0, so its top is at 0.1 and the ray from y = 10 travels 9.9.
        EXPECT_NEAR(hit->distance, 10 - height / 2, 1e-4f);
        EXPECT_TRUE(Near(hit->normal, Vec3::Up()));
    }
    // The last prism is flat: from +x, a ray a little toward +z meets the side facing 30 degrees.
    auto fromTheSide = Physics::Raycast(Ray(cell + Vec3(5, 0, 0.1f), Vec3::Left()));
    // Casts into the scene left by the last row above, so that row has to stay a flat prism.
    ASSERT_TRUE(fromTheSide.has_value());
    float cos30 = std::sqrt(3.0f) / 2;
    // The side satisfies x * cos 30 + z * 0.5 = apothem. With z = 0.1 this gives x = 0.442, so the
    // ray from x = 5 travels about 4.558.
    EXPECT_NEAR(fromTheSide->distance, 5 - (apothem - 0.1f * 0.5f) / cos30, 1e-4f);
    EXPECT_TRUE(Near(fromTheSide->normal, {cos30, 0, 0.5f}));
}

// A cast tests the balls nearest first and stops past the nearest hit; what it finds must be
// what testing every collider in creation order finds, bit for bit: tall stacks of thin prisms
// whose balls overlap, a twin in the very same place (the tie goes to the first made), turned and
// scaled parents, a filter, and a reach short of some hits.
TEST_F(RaycastTest, CastsFindWhatTestingEveryColliderInCreationOrderFinds) {
    SceneManager::LoadNow("test");
    std::vector<Collider*> made;
    // Nine stacks of 2 to 10 tiles make 54 prisms. The grid spacing is below twice the
    // circumradius, so neighbouring stacks crowd each other.
    for (int cell = 0; cell < 9; ++cell) {
        GameObject* stack = CurrentScene().Create("stack");
        stack->transform().SetPosition({float(cell % 3) * 1.1f, 0, float(cell / 3) * 0.95f});
        stack->transform().SetEulerAngles({0, 7.0f * float(cell), cell == 4 ? 3.0f : 0.0f});
        for (int level = 0; level < 2 + cell; ++level) {
            GameObject* tile = CurrentScene().Create("tile", &stack->transform());
            // A tile is 0.1 thick, which leaves a gap of 0.01 to the next. In stack 2 the scale
            // makes it 0.15, so its tiles overlap.
            tile->transform().SetLocalPosition({0, 0.11f * float(level), 0});
            tile->transform().SetLocalScale({1, cell == 2 ? 1.5f : 1.0f, 1});
            auto* prism = tile->AddComponent<HexPrismCollider>();
            prism->SetCircumradius(0.58f);
            prism->SetHeight(0.1f);
            prism->SetCenter({0, 0.05f, 0});
            made.push_back(prism);
        }
    }
    // The upper tile of the first stack, which has two, so rays from above can reach it.
    const Transform& first = made[1]->transform();
    GameObject* twinObject = CurrentScene().Create("twin", first.Parent());
    twinObject->transform().SetLocalPosition(first.LocalPosition());
    auto* twin = twinObject->AddComponent<HexPrismCollider>();
    // The parent, place and size match the tile's, so both give the same distance bit for bit and
    // just the order can decide between them.
    twin->SetCircumradius(0.58f);
    twin->SetHeight(0.1f);
    twin->SetCenter({0, 0.05f, 0});
    made.push_back(twin);
    auto* ball = Make<SphereCollider>("ball", {1.1f, 0.6f, 0.95f});
    ball->SetRadius(0.3f);
    made.push_back(ball);
    auto* box = Make<BoxCollider>("box", {2.2f, 0.3f, 1.9f});
    box->SetSize({0.4f, 0.8f, 0.4f});
    made.push_back(box);

    const auto filtered = [&](const Collider& c) {
        // Rejects positions 1, 5, 9 and so on in made. This takes out the tile with the twin but
        // not the twin, at position 54, so a filter applied after picking the nearest would lose a
        // valid hit.
        return (std::find(made.begin(), made.end(), &c) - made.begin()) % 4 != 1;
    };
    // The null entry becomes an empty function, which accepts every collider.
    const std::function<bool(const Collider&)> filters[] = {nullptr, filtered};
    auto same = [](const std::optional<RaycastHit>& a, const std::optional<RaycastHit>& b) {
        if (a.has_value() != b.has_value()) return false;
        return !a ||
               (a->collider == b->collider && std::memcmp(&a->distance, &b->distance, 4) == 0 &&
                std::memcmp(&a->point, &b->point, sizeof a->point) == 0 &&
                std::memcmp(&a->normal, &b->normal, sizeof a->normal) == 0);
    };
    int hits = 0, twinHits = 0;
    for (const auto& accept : filters)
        for (float maxDistance : {INFINITY, 6.2f}) {
            // Built once the colliders are in place and used for 1681 rays while nothing moves.
            // The reach of 6.2 cuts off part of the grid, as targets lie up to about 8.3 from the
            // origin.
            const RaycastBatch batch;
            for (int i = 0; i < 41; ++i)
                for (int j = 0; j < 41; ++j) {
                    const Vec3 origin{1.1f, 5, -4};
                    // The targets run from -0.6 to 2.8 in x and to 2.6 in z, past the edges of the
                    // grid, so misses are compared as well.
                    const Vec3 target{-0.6f + 0.085f * float(i), 0.2f, -0.6f + 0.08f * float(j)};
                    const Ray ray(origin, target - origin);
                    std::optional<RaycastHit> expected;
                    for (Collider* c : Collider::All()) {
                        auto hit = c->RaycastWithHit(ray, maxDistance);
                        // The strict comparison keeps the earlier collider on a tie. A rejected
                        // collider cannot replace the best hit, so it does not hide one behind it.
                        if (hit && (!expected || hit->distance < expected->distance) &&
                            (!accept || accept(*c)))
                            expected = hit;
                    }
                    SCOPED_TRACE(testing::Message() << "ray " << i << ", " << j);
                    EXPECT_TRUE(same(Physics::Raycast(ray, maxDistance, Physics::AllLayers, accept),
                                     expected));
                    EXPECT_TRUE(same(batch.Raycast(ray, maxDistance, accept), expected));
                    hits += expected.has_value();
                    // The filter rejects this tile, so these hits come from the two unfiltered
                    // passes.
                    twinHits += expected && expected->collider == made[1];
                }
        }
    // Guards against an empty success: if most rays missed, the comparisons above would agree
    // without testing much.
    EXPECT_GT(hits, 2000);
    EXPECT_GT(twinHits, 0);  // the first made of the two in one place
}

}  // namespace
