#pragma once
// Draws playing particle systems as flat sprites in the 2D batch. Which effect a system shows is
// read from its object's name ("Star"/"Trail": a star trail that follows the object as it moves,
// "Smash"/"Hammer": a smash burst, "Butterfly": a butterfly burst, "Confetti": confetti; anything
// else a soft burst), tinted by its start colour. A burst is worked out from the play's elapsed
// time alone, so frames are reproducible; only a trail remembers where its object has been.
// Systems under a canvas are drawn in screen pixels with the interface, the others projected
// through the camera over the 3D scene.
#include <unordered_map>
#include <vector>

#include "engine/gl/SceneList.h"
#include "engine/gl/SpriteBook.h"
#include "engine/gl/UiBatch.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace engine::gl {

enum class ParticleEffect { Burst, StarTrail, Smash, Butterfly, Confetti };

ParticleEffect EffectFor(const std::string& objectName);

// One particle at one moment, relative to its system: offset and size in the system's units
// (world units, or pixels for a system under a canvas).
struct ParticleSprite {
    Vec3 offset;
    float size = 0;
    float rotationDegrees = 0;
    Color color;
    int sprite = 0;  // index into ProceduralSprites::SpriteNames()
};

// The particles of a burst-like effect `ageSeconds` into a play. `unit` is the size of one world
// unit in the system's units; `flat` keeps the motion in the x-y plane (screen systems).
std::vector<ParticleSprite> SimulateBurst(ParticleEffect effect, int count, float ageSeconds,
                                          float lifetimeSeconds, Color startColor, float unit,
                                          bool flat, unsigned seed);

class ParticleRenderer {
public:
    explicit ParticleRenderer(UiBatch& batch) : _batch(batch) {}
    // Finds the systems of `scene`; call once per frame before drawing.
    void Gather(const Scene& scene);
    void DrawWorld(const Camera& camera);
    void DrawScreen();
    int DrawnCount() const { return _drawn; }

private:
    struct Trail {
        LifetimeWatch owner;  // a new system may come to live at a gone one's address
        int playCount = -1;
        std::vector<std::pair<float, Vec3>> points;  // play time, position
    };
    void Draw(
        const ParticleSystem& system, float unit, bool flat,
        const std::function<bool(Vec3 world, float size, Vec2& screen, float& pixels)>& project);
    void Quad(Vec2 centre, float pixels, float rotationDegrees, Color color, int sprite);

    UiBatch& _batch;
    SceneList<ParticleSystem> _systems;
    std::vector<const ParticleSystem*> _world, _screen;
    std::unordered_map<const ParticleSystem*, Trail> _trails;
    int _drawn = 0;
};

}  // namespace engine::gl
