/*
 * Draws particle systems as rotated sprite quads added to a batch. Gather runs first each frame:
 * it sorts the playing systems into world and canvas lists and updates the star trails, and the
 * two draw passes then read both. Bursts keep no state between frames, since each particle is
 * worked out anew from the play time and a seed; only trails remember past positions. The passes
 * share one drawing routine and differ in the projection they hand it.
 */
#include "engine/gl/ParticleRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::gl {

namespace {

// The values are passed as plain ints to SpriteBook::Cell, so reordering them changes which cell
// is drawn.
enum Sprite {
    CoinSprite,
    StarSprite,
    HandSprite,
    ButterflySprite,
    BallSprite,
    CircleSprite,
    RoundedSprite,
    GlowSprite,
    CheckSprite,
    ConfettiSprite,
    WhiteSprite
};

// A repeatable number in [0, 1) for (seed, particle, channel).
float Random(unsigned seed, int particle, int channel) {
    unsigned h = seed * 0x9e3779b1u ^ static_cast<unsigned>(particle) * 0x85ebca6bu ^
                 static_cast<unsigned>(channel) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
    // below 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

constexpr float TrailSeconds = 0.35f;  // how far back a star trail reaches

// Case matters here, so `word` has to be lower case like the text searched.
bool Contains(const std::string& lower, const char* word) {
    return lower.find(word) != std::string::npos;
}

// Used when the system's own burst count is zero or less.
int DefaultCount(ParticleEffect effect) {
    switch (effect) {
        case ParticleEffect::Confetti:
            return 90;
        case ParticleEffect::Smash:
            return 26;
        case ParticleEffect::Butterfly:
            return 14;
        default:
            return 18;
    }
}

// SimulateBurst picks from these with i % 6, so the length and that divisor must change together.
const Color ConfettiColors[] = {Color::Hex(0xff5a5f), Color::Hex(0xffc93c), Color::Hex(0x3cc47c),
                                Color::Hex(0x3c9dff), Color::Hex(0xb36bff), Color::Hex(0xff8fd1)};

}  // namespace

// The order of the tests decides names that match twice: "StarConfetti" is Confetti and
// "HammerTrail" is Smash.
ParticleEffect EffectFor(const std::string& objectName) {
    std::string lower = objectName;
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (Contains(lower, "confetti")) return ParticleEffect::Confetti;
    if (Contains(lower, "butterfly")) return ParticleEffect::Butterfly;
    if (Contains(lower, "smash") || Contains(lower, "hammer")) return ParticleEffect::Smash;
    if (Contains(lower, "star") || Contains(lower, "trail")) return ParticleEffect::StarTrail;
    return ParticleEffect::Burst;
}

// A pure function of its arguments: the same seed and age give the same particles, so a frame can
// be redrawn or skipped without the motion drifting. Each random channel feeds its own property;
// reusing one within an effect would tie two properties together. Offsets are relative to the
// system's position.
std::vector<ParticleSprite> SimulateBurst(ParticleEffect effect, int count, float age,
                                          float lifetime, Color start, float unit, bool flat,
                                          unsigned seed) {
    std::vector<ParticleSprite> out;
    // Keeps the division by life below away from zero.
    lifetime = std::max(lifetime, 0.05f);
    bool tinted = !(start == Color::White());
    for (int i = 0; i < count; ++i) {
        // Particles die at different times: a lifetime of 2 gives lives from 1.2 to 2 seconds.
        float life = lifetime * (0.6f + 0.4f * Random(seed, i, 0));
        if (age > life) continue;
        float t = age / life;
        float azimuth = Random(seed, i, 1) * 6.2831853f;
        // Runs from about -0.66 to 1.54 radians, so more particles go up than down.
        float elevation = flat ? 0 : (Random(seed, i, 2) - 0.3f) * 2.2f;
        Vec3 direction{std::cos(azimuth) * std::cos(elevation),
                       flat ? std::sin(azimuth) : std::sin(elevation),
                       flat ? 0 : std::sin(azimuth) * std::cos(elevation)};
        float speed = 0, gravity = 0, size = 0, spin = 0;
        int sprite = GlowSprite;
        Color color = start;
        switch (effect) {
            case ParticleEffect::Confetti: {
                // At most 0.7 radians to either side of straight up.
                float spread = (Random(seed, i, 3) - 0.5f) * 1.4f;
                direction = {std::sin(spread), std::cos(spread), 0};
                speed = 16 + 12 * Random(seed, i, 4);
                gravity = 9;
                size = 0.3f;
                spin = 360 + 540 * Random(seed, i, 5);
                sprite = ConfettiSprite;
                color = ConfettiColors[i % 6] * (tinted ? start : Color::White());
                break;
            }
            case ParticleEffect::Smash:
                speed = 2.5f + 3.5f * Random(seed, i, 4);
                gravity = 9;
                size = 0.14f + 0.12f * Random(seed, i, 3);
                spin = 400 * (Random(seed, i, 5) - 0.5f);
                sprite = i % 3 == 0 ? GlowSprite : WhiteSprite;
                color = Color::Lerp(start, Color::White(), 0.3f * Random(seed, i, 6));
                break;
            case ParticleEffect::Butterfly:
                // Keeps y at 0.6 or more, so butterflies set off upwards; the negative gravity
                // then goes on lifting them.
                direction.y = std::fabs(direction.y) + 0.6f;
                speed = 1 + 1.2f * Random(seed, i, 4);
                gravity = -0.5f;
                size = i % 2 == 0 ? 0.55f : 0.25f;
                sprite = i % 2 == 0 ? ButterflySprite : GlowSprite;
                // The butterflies keep their own colours, only touched by the start colour.
                if (sprite == ButterflySprite) color = Color::Lerp(Color::White(), start, 0.25f);
                // Swings back and forth, with i shifting the phase of each one. It is multiplied
                // by age below, so the swing widens with time.
                spin = 30 * std::sin(age * 20 + i);
                break;
            default:
                speed = 1.5f + 2 * Random(seed, i, 4);
                gravity = 4;
                size = 0.22f;
                break;
        }
        // Drag slows each particle down over its life; gravity pulls it along -y.
        float travel = speed * life * (1 - std::exp(-3 * t)) / 3;
        // Travel is the integral of a speed falling as exp(-3t): speed 3 over a life of 1 second
        // covers about 0.95 units in all. Normalizing matters where an effect has changed the
        // direction's length.
        Vec3 offset = direction.Normalized() * travel * unit;
        offset.y -=
            0.5f * gravity * age * age * unit * (effect == ParticleEffect::Confetti ? 0.6f : 1.0f);
        // Full alpha for the first 70% of the life, then linear to zero: at t = 0.85 it is half.
        float fade = t < 0.7f ? 1 : 1 - (t - 0.7f) / 0.3f;
        // All but confetti shrink to 40% of their size by the end.
        float grow = effect == ParticleEffect::Confetti ? 1 : 1 - 0.6f * t;
        out.push_back({offset, size * unit * grow, spin * age + 360 * Random(seed, i, 7),
                       color.WithAlpha(color.a * fade), sprite});
    }
    // A smash adds one glow at its centre that grows as it fades, whatever the count or lifetime.
    // Halfway, at 0.175 s, it is 1.4 units wide with alpha 0.4.
    if (effect == ParticleEffect::Smash && age < 0.35f) {
        float k = age / 0.35f;
        out.push_back({{},
                       (0.6f + 1.6f * k) * unit,
                       0,
                       Color::White().WithAlpha(0.8f * (1 - k)),
                       GlowSprite});
    }
    return out;
}

// The lists hold raw pointers, so they must be gathered again before drawing once systems may have
// been destroyed.
void ParticleRenderer::Gather(const Scene& scene) {
    _world.clear();
    _screen.clear();
    _drawn = 0;
    std::unordered_map<const ParticleSystem*, Trail> kept;
    for (ParticleSystem* system : _systems.Of(scene)) {
        if (!system->IsPlaying() || !system->IsActiveAndEnabled()) continue;
        bool onCanvas = system->gameObject().GetComponentInParent<Canvas>() != nullptr;
        (onCanvas ? _screen : _world).push_back(system);
        if (EffectFor(system->gameObject().Name()) != ParticleEffect::StarTrail) continue;
        Trail trail = _trails.count(system) ? _trails[system] : Trail{};
        // The map is keyed by address, which a new system can take over from a destroyed one, so
        // the watch is checked as well. A replay changes the play count and starts an empty trail.
        if (trail.playCount != system->PlayCount() || trail.owner.Expired() ||
            !trail.owner.Watching())
            trail = {system->Life().Watch(), system->PlayCount(), {}};
        float now = system->PlayTimeSeconds();
        std::erase_if(trail.points,
                      [now](const auto& point) { return point.first < now - TrailSeconds; });
        // A frame drawn again at the same play time adds no second point.
        if (trail.points.empty() || trail.points.back().first != now)
            trail.points.emplace_back(now, system->transform().Position());
        kept[system] = std::move(trail);
    }
    // Replacing the map drops the trails of systems that were not gathered this time, such as
    // stopped ones.
    _trails = std::move(kept);
}

void ParticleRenderer::Quad(Vec2 centre, float pixels, float rotationDegrees, Color color,
                            int sprite) {
    // Quads under half a pixel or nearly transparent are left out and not counted in _drawn.
    if (pixels < 0.5f || color.a <= 0.003f) return;
    float half = pixels * 0.5f;
    // Cosine and sine already carry the half side, so a corner of (1, 1) at no rotation lands half
    // a side right of and above the centre.
    float c = std::cos(rotationDegrees * Deg2Rad) * half,
          s = std::sin(rotationDegrees * Deg2Rad) * half;
    auto corner = [&](float x, float y) { return centre + Vec2{x * c - y * s, x * s + y * c}; };
    const Vec2 corners[4] = {corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)};
    _batch.Quad(corners, SpriteBook::Cell(sprite), color, UiTexture::Sprites);
    ++_drawn;
}

// `project` turns a position and a size into a screen point and a pixel size, or returns false to
// skip the sprite. `unit` scales sizes and burst offsets, but not the recorded trail positions.
void ParticleRenderer::Draw(const ParticleSystem& system, float unit, bool flat,
                            const std::function<bool(Vec3, float, Vec2&, float&)>& project) {
    ParticleEffect effect = EffectFor(system.gameObject().Name());
    Vec3 origin = system.transform().Position();
    Vec2 screen;
    float pixels = 0;
    if (effect == ParticleEffect::StarTrail) {
        // Relies on Gather having stored the trail; without one, this adds an empty entry and only
        // the star is drawn.
        const Trail& trail = _trails[&system];
        float now = system.PlayTimeSeconds();
        for (const auto& [time, position] : trail.points) {
            float age = now - time;
            if (age > TrailSeconds) continue;
            // Falls from 1 at a new point to 0 at the oldest, shrinking and fading the glow
            // together: at 0.175 s it is half size with alpha 0.45.
            float k = 1 - age / TrailSeconds;
            if (project(position, 0.45f * k * unit, screen, pixels))
                Quad(screen, pixels, time * 400, system.StartColor().WithAlpha(0.9f * k),
                     GlowSprite);
        }
        if (project(origin, 0.5f * unit, screen, pixels))
            Quad(screen, pixels, now * 200, system.StartColor(), StarSprite);
        return;
    }
    int count = system.BurstCount() > 0 ? system.BurstCount() : DefaultCount(effect);
    // Constant during one play, so each particle keeps its path from frame to frame, and different
    // on the next play. Systems with the same name and play count share a seed.
    unsigned seed = static_cast<unsigned>(system.PlayCount()) * 7919u +
                    static_cast<unsigned>(std::hash<std::string>{}(system.gameObject().Name()));
    for (const ParticleSprite& p :
         SimulateBurst(effect, count, system.PlayTimeSeconds(), system.LifetimeSeconds(),
                       system.StartColor(), unit, flat, seed))
        if (project(origin + p.offset, p.size, screen, pixels))
            Quad(screen, pixels, p.rotationDegrees, p.color, p.sprite);
}

void ParticleRenderer::DrawWorld(const Camera& camera) {
    auto project = [&camera](Vec3 world, float size, Vec2& screen, float& pixels) {
        Vec3 p = camera.WorldToScreenPoint(world);
        // Points at or before the near plane would project to wrong places or huge sizes.
        if (p.z <= camera.NearClipPlane()) return false;
        // Half the height seen at this depth. With an orthographic size of 5 and a view 1600
        // pixels high, one unit is 1600 / 10 = 160 pixels.
        float halfHeight = camera.Orthographic()
                               ? camera.OrthographicSize()
                               : p.z * std::tan(camera.FieldOfView() * Deg2Rad * 0.5f);
        pixels = size * camera.PixelRect().height / (2 * halfHeight);
        screen = Vec2(p);
        return true;
    };
    for (const ParticleSystem* system : _world) Draw(*system, 1, false, project);
}

void ParticleRenderer::DrawScreen() {
    for (const ParticleSystem* system : _screen) {
        const Canvas* canvas = system->gameObject().GetComponentInParent<Canvas>();
        // Positions on a canvas are used as pixels directly, so only sizes need a scale: at a
        // scale factor of 1.5 a unit is 150 pixels, and a 0.22 particle starts 33 pixels wide.
        float unit = 100 * (canvas ? canvas->ScaleFactor() : 1.0f);
        Draw(*system, unit, true, [](Vec3 world, float size, Vec2& screen, float& pixels) {
            screen = Vec2(world);
            pixels = size;
            return true;
        });
    }
}

}  // namespace engine::gl
