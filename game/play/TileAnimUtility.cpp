/*
 * Builds the tweens that move, spin out and reset tiles, composing small sequences into larger
 * ones. The list versions place one single-tile sequence per tile on a shared timeline, and a
 * transfer hop in turn joins PlayJump with a tumble. Places, directions and peak heights are
 * worked out when a sequence is built, not when a tile's turn comes, so tiles should stay put
 * until their own part starts. Transfer timings are divided by the board controller's speed, while
 * the spin-out's are fixed.
 */
#include "game/play/TileAnimUtility.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "codebase/pool/Pool.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/play/HexTileBoardController.h"

namespace game::TileAnimUtility {

namespace {

constexpr float DisappearStepSeconds = 0.03f;
constexpr float DisappearSeconds = 0.5f;
// The step is a fifth of the hop, so up to five tiles are in the air at once; both are divided by
// the same speed, which keeps that overlap.
constexpr float TransferStepSeconds = 0.1f;
constexpr float TransferSeconds = 0.5f;

// Whether a rig already holds the rest pose exactly, so that tweening it there would write the
// same bits every frame. Only a plain pose counts: a position lerp turns a -0 into +0, and the
// slerp gives back exactly only the identity turn, since its two weights need not add up to 1.
bool AtRestPose(const engine::Transform& rig, const engine::Transform& rest) {
    // The comparison is by bits, so a turn stored as the negated identity, though the same
    // rotation, does not count as rest and is tweened.
    const engine::Vec3 at = rest.LocalPosition(), now = rig.LocalPosition();
    const engine::Quat identity = engine::Quat::Identity(), turn = rig.LocalRotation(),
                       restTurn = rest.LocalRotation();
    auto plain = [](float v) { return std::isfinite(v) && (v != 0 || !std::signbit(v)); };
    return std::memcmp(&now, &at, sizeof at) == 0 && plain(at.x) && plain(at.y) && plain(at.z) &&
           std::memcmp(&turn, &identity, sizeof turn) == 0 &&
           std::memcmp(&restTurn, &identity, sizeof turn) == 0;
}

// Used as a divisor, so it must be above zero: a speed of 2 turns the 0.1 s step into 0.05 s and
// the 0.5 s hop into 0.25 s.
float TransferSpeed() {
    return HexTileBoardController::TransferTileSpeed();
}

}  // namespace

engine::Sequence PlayDisappear(std::vector<HexTile*> tiles,
                               std::function<void()> onTileStartDisappear) {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Ten tiles start from 0 to 0.27 s, and the last one finishes at 0.77 s.
        float at = static_cast<float>(i) * DisappearStepSeconds;
        sequence.Insert(at, PlayDisappear(*tiles[i]));
        if (onTileStartDisappear) sequence.InsertCallback(at, onTileStartDisappear);
    }
    return sequence;
}

engine::Sequence PlayDisappear(HexTile& tile) {
    engine::Transform& transform = tile.transform();
    engine::GameObject* object = &tile.gameObject();
    return engine::Tweens::NewSequence()
        .Join(engine::DOTurn(transform, engine::Vec3::Up(), 360, DisappearSeconds))
        .Join(engine::DOScale(transform, 0.0f, DisappearSeconds))
        .SetTarget(object)
        .BindTo(tile.Life())
        .OnComplete([object] {
            // The rotation is reset before the object is handed to the pool, since after that it
            // is no longer this sequence's to change. The scale is still zero at that moment.
            object->transform().SetEulerAngles(engine::Vec3::Zero());
            codebase::Pool::Recycle(object);
        });
}

engine::Sequence PlayTransferTiles(std::vector<HexTile*> tiles, HexTileBase& tileBase,
                                   std::function<void()> onTilePlaced) {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    const std::vector<HexTile*>& held = tileBase.HoldingTiles();
    for (size_t i = 0; i < tiles.size(); ++i) {
        // The place comes from the tile's index in the target's stack, not from its index in
        // `tiles`, so the tiles must have been added to the cell before this call. A tile that is
        // not found gets no hop and no callback.
        auto found = std::find(held.begin(), held.end(), tiles[i]);
        if (found == held.end()) continue;
        int index = static_cast<int>(found - held.begin());
        engine::Vec3 place = tileBase.GetPlacePositionForIndex(index, tiles[i]->ColorIndex());
        // Uses the list index even after a skipped tile: at speed 1 the third tile starts at 0.2 s
        // whether or not the second one hops.
        float at = static_cast<float>(i) * TransferStepSeconds / TransferSpeed();
        sequence.Insert(at, PlayTransferTile(*tiles[i], place, onTilePlaced));
    }
    return sequence;
}

engine::Sequence PlayTransferTile(HexTile& tile, engine::Vec3 position,
                                  std::function<void()> onTilePlaced) {
    engine::Transform& transform = tile.transform();
    engine::Vec3 flat = position - transform.Position();
    flat.y = 0;
    engine::Vec3 dir = flat.Normalized();
    float duration = TransferSeconds / TransferSpeed();
    engine::Quat start = transform.Rotation();
    // Exact opposites have no single axis to turn about. Lifting the start vector by 0.1 settles
    // it, so the turn goes over the top: for travel along +x it runs from (-1, 0.1, 0) to (1, 0,
    // 0), about 174 degrees.
    engine::Quat tumble = engine::Quat::FromToRotation(engine::Vec3::Up() * 0.1f - dir, dir);
    engine::Transform* upright = &transform;
    // The tumble ends short of upright, so its own completion squares the tile up. That leaves the
    // sequence's completion free for `onTilePlaced`.
    engine::Sequence sequence =
        engine::Tweens::NewSequence()
            .Join(PlayJump(tile.gameObject(), position, duration, 1))
            .Join(engine::DORotateQuaternion(transform, start * tumble, duration)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([upright] { upright->SetEulerAngles(engine::Vec3::Zero()); }))
            .SetTarget(&tile.gameObject())
            .BindTo(tile.Life());
    if (onTilePlaced) sequence.OnComplete(std::move(onTilePlaced));
    return sequence;
}

engine::Sequence PlayJump(engine::GameObject& obj, engine::Vec3 targetPosition, float jumpDuration,
                          float jumpPower) {
    engine::Transform& transform = obj.transform();
    float y0 = transform.Position().y;
    // From height 1 to 3 with power 1 the peak is 4; from 1 down to 0 it is 2, because a lower
    // target adds nothing.
    float peak = y0 + std::max(0.0f, targetPosition.y - y0) + jumpPower;
    float half = jumpDuration / 2;
    // Each tween writes a single axis, so the three can overlap; the two y moves meet at the
    // halfway point, and InQuad makes the descent speed up like a fall.
    return engine::Tweens::NewSequence()
        .Insert(0, engine::DOMoveX(transform, targetPosition.x, jumpDuration)
                       .SetEase(engine::Ease::Linear))
        .Insert(0, engine::DOMoveZ(transform, targetPosition.z, jumpDuration)
                       .SetEase(engine::Ease::Linear))
        .Insert(0, engine::DOMoveY(transform, peak, half))
        .Insert(half,
                engine::DOMoveY(transform, targetPosition.y, half).SetEase(engine::Ease::InQuad))
        .SetTarget(&obj)
        .BindTo(obj.Life());
}

engine::Sequence ReturnJellyRigsToOriginal(HexTile& tile, const HexTile& original, float duration) {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    const auto& rigs = tile.JellyTile()->jellyRigs;
    const auto& rest = original.JellyTile()->jellyRigs;
    // Rigs are paired by index, and extras on either side are left alone. If every pair is already
    // at rest the sequence comes back empty, so it does not last for `duration`.
    for (size_t i = 0; i < rigs.size() && i < rest.size(); ++i) {
        engine::Transform& rig = rigs[i]->transform();
        const engine::Transform& at = rest[i]->transform();
        // Most rigs of a board never left their pose; their tweens would write it again each frame.
        if (AtRestPose(rig, at)) continue;
        sequence.Join(engine::DOLocalMove(rig, at.LocalPosition(), duration))
            .Join(engine::DOLocalRotateQuaternion(rig, at.LocalRotation(), duration));
    }
    return sequence;
}

}  // namespace game::TileAnimUtility
