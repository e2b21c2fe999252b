// Every mesh kind and particle effect in one frame under an orthographic camera, for a person to
// look at (gallery.png) and for a structural check: each shape covers its projected centre.
#include <gtest/gtest.h>

#include "engine/gl/ParticleRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "sdl/HeadlessFrame.h"

using namespace engine;
using namespace engine::gl;
using namespace engine::sdl;
using sdl_testing::Rgb;

namespace {

// Each row is used twice: the fixture builds one scene object from it, and the test later probes
// the picture at `position + probe`. The probe is added in world space, without the row's rotation
// or scale. The marker can use it simply because it is unturned and unscaled: (2, 0.1, -2) plus
// (0.39, 0, 0) probes (2.39, 0.1, -2).
struct Shown {
    MeshKind kind;
    Vec3 position, euler, scale;
    unsigned colour;
    Vec3 probe = {};  // where the shape surely covers, from its position
    const char* sprite = "";
};

const Shown Shapes[] = {
    {MeshKind::HexCell, {-2, 0, 2}, {0, 0, 0}, {1, 1, 1}, 0x8da0b8},
    {MeshKind::HexTile, {0, 0, 2}, {0, 0, 0}, {1, 1, 1}, 0x4cb86a},
    {MeshKind::HexTile, {2, 0.3f, 2}, {150, 0, 0}, {1, 1, 1}, 0xe8474c},  // tumbling: underside up
    {MeshKind::Ball, {-2, 0.5f, 0}, {0, 0, 0}, {0.8f, 0.8f, 0.8f}, 0xf2f2f2},
    {MeshKind::Butterfly, {0, 0.3f, 0}, {0, 30, 0}, {1.2f, 1.2f, 1.2f}, 0x9b5bd6},
    {MeshKind::Arrow, {2, 0.4f, 0}, {0, -60, 0}, {1.2f, 1.2f, 1.2f}, 0xff4f7b},
    {MeshKind::Hammer, {-2, 0.5f, -2}, {0, 0, 30}, {1, 1, 1}, 0x8b5a2b},
    {MeshKind::Coin, {0, 0.5f, -2}, {50, 0, 0}, {0.8f, 0.8f, 0.8f}, 0xf5b928},  // facing the camera
    // A ring: probed on its rim.
    {MeshKind::PreviewMarker, {2, 0.1f, -2}, {0, 0, 0}, {1, 1, 1}, 0xffffff, {0.39f, 0, 0}},
    // Sprites on quads facing the camera: an icon in the world.
    {MeshKind::Quad, {-1, 0.5f, 4}, {50, 0, 0}, {1.4f, 1.4f, 1.4f}, 0xffffff, {}, "coin"},
    {MeshKind::Quad, {1, 0.5f, 4}, {50, 0, 0}, {1.4f, 1.4f, 1.4f}, 0xff8fd1, {}, "hand"},
};

// These become object names, and the name chooses the effect. Order matters too: the fixture
// colours index 2, Sparkles, blue and the rest yellow, and its loop bound of 4 must match this
// list.
const char* const Effects[] = {"SmashBurst", "ButterflyBurst", "Sparkles", "StarTrail"};

class GalleryTest : public sdl_testing::HeadlessFrame {
protected:
    GalleryTest() {
        Load("gallery", [](Scene& scene) {
            GameObject* eye = scene.Create("Camera");
            // Pitched down 50 degrees from height 10, the view's middle line meets the ground 10 /
            // tan(50°) = 8.39 ahead, at about z = 0, so the rows of shapes lie around the centre.
            // The quads and the coin face the camera by using the same 50 degree pitch; change
            // them together.
            eye->transform().SetPosition({0, 10, -8.4f});
            eye->transform().SetEulerAngles({50, 0, 0});
            auto* camera = eye->AddComponent<Camera>();
            camera->SetMain(true);
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(5.5f);
            for (const Shown& s : Shapes) {
                GameObject* object = scene.Create(MeshKindName(s.kind));
                object->transform().SetPosition(s.position);
                object->transform().SetEulerAngles(s.euler);
                object->transform().SetLocalScale(s.scale);
                auto* renderer = object->AddComponent<MeshRenderer>();
                renderer->SetMesh(s.kind);
                // Colour and sprite are set on the material, not on the renderer, so each shape
                // gets a material of its own.
                auto material = Material::Make("Palette 1", Color::Hex(s.colour));
                material->texture = s.sprite;
                renderer->SetSharedMaterial(material);
            }
            for (int i = 0; i < 4; ++i) {
                GameObject* object = scene.Create(Effects[i]);
                object->transform().SetPosition(
                    {-2.4f + 1.6f * static_cast<float>(i), 1.5f, -4.2f});
                auto* effect = object->AddComponent<ParticleSystem>();
                effect->SetStartColor(i == 2 ? Color::Hex(0x3c9dff) : Color::Hex(0xffc93c));
                effect->SetLifetimeSeconds(1.2f);
                effect->SetLoop(true);
                effect->Play();
            }
        });
    }
};

TEST_F(GalleryTest, EveryShapeAndEffectShowsUnderAnOrthographicCamera) {
    // The effects need some frames to emit before the picture is taken. The deterministic clock
    // makes frame 12 the same moment in each run.
    engine->RunFrames(12);
    EXPECT_EQ(Renderer::TakeGlError(), 0u);
    Save("gallery.png");
    std::vector<uint8_t> pixels = Pixels();
    Rgb clear = Rgb::Of(Renderer::DefaultBackground);
    for (const Shown& s : Shapes) {
        SCOPED_TRACE(MeshKindName(s.kind));
        Vec2 centre = Vec2(Camera::Main()->WorldToScreenPoint(s.position + s.probe));
        // The distance sums the three channel differences, so 10 off in each gives 30 and still
        // fails. Passing shows that something covers the background there, not that it has the
        // row's colour.
        EXPECT_GT(At(pixels, centre).DistanceTo(clear), 30);
    }
    EXPECT_GT(renderer.Stats().particles, 30);
}

}  // namespace
