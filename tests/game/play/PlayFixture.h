#pragma once
// The game scene on a level built in code, and a finger for it: the scripted pointer aimed
// through the board camera at stacks and cells, one frame per step.
#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "game/board/GridService.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/level/LevelData.h"
#include "game/level/LevelService.h"
#include "game/play/FlatForward.h"
#include "game/play/HexTileDragController.h"
#include "game/play/InputHandler.h"
#include "support/GameFixture.h"

namespace testing_support {

class PlayFixture : public GameFixture {
protected:
    // The game's defaults of the drag plane's height and the hold-ahead distance.
    static constexpr float DragAltitude = 1;
    static constexpr float DragOffset = 1.5f;

    // One row of `stacks.size()` listed cells at x = 0, 1, ...; an empty list is an empty cell.
    static game::LevelData RowLevel(const std::vector<std::vector<int>>& stacks) {
        game::LevelData level;
        level.sizeX = static_cast<float>(stacks.size());
        level.sizeY = 1;
        level.manuelTiles = true;
        level.customSeed = true;
        level.seed = 5;
        level.tasks->push_back({-1, 100});
        for (size_t x = 0; x < stacks.size(); ++x)
            level.tileBases->push_back(
                game::HexTileBaseData({static_cast<int>(x), 0, 0}, stacks[x]));
        return level;
    }
    void Play(const game::LevelData& level) {
        game::LevelService::PendingLevel = level;
        StartGame();
    }

    game::HexTileBase& Cell(int x, int z = 0) {
        game::HexTileBase* cell = Service<game::GridService>().GetTileBase({x, 0, z});
        EXPECT_NE(cell, nullptr) << "no board cell at " << x << ", " << z;
        return *cell;
    }
    // An empty cell that no preview reserves, other than those in `besides`.
    game::HexTileBase& FreeCell(std::vector<const game::HexTileBase*> besides = {}) {
        for (game::HexTileBase* c : Service<game::GridService>().TileBaseList())
            if (c->IsEmpty() && !c->IsPreviewing() &&
                std::find(besides.begin(), besides.end(), c) == besides.end())
                return *c;
        ADD_FAILURE() << "no free cell";
        return *Service<game::GridService>().TileBaseList().front();
    }

    static engine::Vec2 ScreenOf(engine::Vec3 world) {
        return engine::Vec2(engine::Camera::Main()->WorldToScreenPoint(world));
    }
    // On the top tile of the cell's stack, where a press finds it.
    static engine::Vec2 OnStack(const game::HexTileBase& cell) { return OnTile(*cell.TopTile()); }
    static engine::Vec2 OnTile(const game::HexTile& tile) {
        return ScreenOf(tile.tileCollider->transform().Position());
    }
    // Where the finger goes for the carried stack to hang over `cell`: the point of the drag
    // plane that the hold-ahead offset carries above the cell.
    static engine::Vec2 HoldOver(const game::HexTileBase& cell) {
        engine::Vec3 ahead = game::FlatForward(engine::Camera::Main()->transform()) * DragOffset;
        engine::Vec3 at = cell.transform().Position() - ahead;
        return ScreenOf({at.x, DragAltitude, at.z});
    }

    void Press(engine::Vec2 screen) {
        engine.Script()->Press(screen);
        engine.RunFrame();
        _finger = screen;
    }
    // The finger slides to `screen` in `frames` even steps, one a frame.
    void Slide(engine::Vec2 screen, int frames = 8) {
        engine::Vec2 from = _finger;
        for (int i = 1; i <= frames; ++i) {
            engine.Script()->Move(engine::Vec2::Lerp(from, screen, float(i) / float(frames)));
            engine.RunFrame();
        }
        _finger = screen;
    }
    void Hold(int frames) { engine.RunFrames(frames); }
    void Release() {
        engine.Script()->Release(_finger);
        engine.RunFrame();
    }
    // Press on the stack of `from`, slide over `to`, hold there a second for the carrier to
    // settle, and let go.
    void DragStack(const game::HexTileBase& from, const game::HexTileBase& to) {
        Press(OnStack(from));
        Slide(HoldOver(to));
        Hold(60);
        Release();
    }

    game::HexTileDragController& Drag() { return Service<game::HexTileDragController>(); }
    game::InputHandler& Input() { return Service<game::InputHandler>(); }

private:
    engine::Vec2 _finger;
};

}  // namespace testing_support
