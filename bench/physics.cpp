// Costs of the physics-lite world at board scale: a pointer ray cast over a board of hex cells
// with tiles on them, and one step of the jelly rigs (a few springy bodies per tile).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/physics/HexPrismCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

constexpr int kBoardSide = 9;  // a 9 x 9 board of cells
constexpr int kBodiesPerTile = 4;

// One cell collider per board cell, and a jelly tile on every cell: a kinematic carrier with
// a few bodies springing around it.
void BuildBoard(Scene& scene) {
    for (int row = 0; row < kBoardSide; ++row)
        for (int column = 0; column < kBoardSide; ++column) {
            Vec3 centre{column * 0.9f + (row % 2) * 0.45f, 0, row * 0.78f};
            GameObject* cell = scene.Create("cell");
            cell->transform().SetPosition(centre);
            cell->AddComponent<HexPrismCollider>();
            GameObject* carrierObject = scene.Create("carrier");
            carrierObject->transform().SetPosition(centre + Vec3(0, 0.2f, 0));
            auto* carrier = carrierObject->AddComponent<Rigidbody>();
            carrier->SetKinematic(true);
            for (int i = 0; i < kBodiesPerTile; ++i) {
                GameObject* part = scene.Create("jelly");
                part->transform().SetPosition(centre + Vec3(0.1f * i, 0.3f, 0));
                part->AddComponent<Rigidbody>()->SetUseGravity(false);
                auto* joint = part->AddComponent<SpringJoint>();
                joint->SetConnectedBody(carrier);
                joint->SetConnectedAnchor({0.1f * i - 0.15f, 0.1f, 0});
                joint->SetSpring(200);
                joint->SetDamper(5);
            }
        }
}

class BoardFixture : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        _engine = std::make_unique<Engine>();
        SceneManager::Register("bench", BuildBoard);
        SceneManager::LoadNow("bench");
    }
    void TearDown(benchmark::State&) override { _engine.reset(); }

private:
    std::unique_ptr<Engine> _engine;
};

BENCHMARK_F(BoardFixture, RaycastDownOntoTheBoard)(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        Vec3 above{(i % kBoardSide) * 0.9f, 10, (i / kBoardSide % kBoardSide) * 0.78f};
        benchmark::DoNotOptimize(Physics::Raycast(Ray(above, Vec3::Down())));
        ++i;
    }
}

BENCHMARK_F(BoardFixture, SimulateOneStepOfEveryJellyRig)(benchmark::State& state) {
    for (auto _ : state) Physics::Simulate(0.02f);
}

}  // namespace
