// The game's screens as a player sees them, drawn headless: the board of a level at its start,
// a stack in the air during a drag, and a transfer mid-hop. Checked for structure (the cells and
// tiles are where the camera puts them; the frame is not blank); the pictures stay in the build
// folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Screen.h"
#include "game/app/GameManager.h"
#include "game/board/HexTile.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/PlayFixture.h"
#include "screens/ScreenCapture.h"

namespace {

using namespace engine;
using namespace game;
using engine::gl::PixelRect;

class GameScreensTest : public testing_support::PlayFixture {
protected:
    std::vector<uint8_t> Save(const std::string& name) { return capture.Save(name); }
    // The closest match to `colour` around a point: a top face is its colour with a symbol in
    // its middle, so a ring of points a little way out finds the face itself.
    int NearestAround(const std::vector<uint8_t>& pixels, Vec2 centre, Color colour) {
        int best = 1000;
        for (Vec2 offset : {Vec2(-22, 0), Vec2(22, 0), Vec2(0, -16), Vec2(0, 16), Vec2(0, 0)})
            best = std::min(best, testing_support::ScreenCapture::Distance(
                                      capture.At(pixels, centre + offset), colour));
        return best;
    }
    int DistinctColours(const std::vector<uint8_t>& pixels) {
        std::set<uint32_t> seen;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 97)
            seen.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
        return static_cast<int>(seen.size());
    }

    testing_support::ScreenCapture capture{engine};
};

TEST_F(GameScreensTest, TheBoardOfALevelAtItsStart) {
    CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", 4);
    StartGame();
    engine.RunFrames(30);
    auto pixels = Save("game-level-5-start.png");
    EXPECT_GT(DistinctColours(pixels), 20) << "not a blank frame";
    for (HexTileBase* cell : Service<GridService>().TileBaseList()) {
        if (cell->IsEmpty()) continue;
        Color top = cell->TopTile()->Renderer()->SharedMaterial()->color;
        EXPECT_LT(NearestAround(pixels, OnStack(*cell), top), 120)
            << "cell " << cell->Cell()->Index().x << "," << cell->Cell()->Index().z;
    }
}

TEST_F(GameScreensTest, AStackInTheAirDuringADrag) {
    Play(RowLevel({{0, 0, 1}, {}, {}, {}, {2}}));
    engine.RunFrames(5);
    HexTileBase& from = Cell(0);
    Color top = from.TopTile()->Renderer()->SharedMaterial()->color;
    Press(OnStack(from));
    Slide(HoldOver(Cell(2)));
    Hold(30);
    auto pixels = Save("game-drag.png");
    EXPECT_TRUE(Drag().IsDragging());
    EXPECT_LT(NearestAround(pixels, OnTile(*from.TopTile()), top), 120)
        << "the carried stack is drawn where it is";
    Release();
}

TEST_F(GameScreensTest, ATransferMidHop) {
    Play(RowLevel({{0, 0, 0}, {}, {0, 0}, {}, {1}}));
    engine.RunFrames(5);
    DragStack(Cell(0), Cell(1));
    auto& board = Service<HexTileBoardController>();
    ASSERT_TRUE(engine.RunUntil([&] { return board.IsPlaying(); }, 30));
    engine.RunSeconds(0.21 + 0.51 + 0.12);  // past the freeze and the spawn, into the hops
    auto pixels = Save("game-transfer.png");
    EXPECT_GT(DistinctColours(pixels), 20);
    engine.RunUntil([&] { return !board.IsPlaying(); }, 600);
}

// Each frame draws only what changed over the one kept from before, what rests in the 3D scene
// copied from a layer of its own: every frame must be the bytes of the same frame drawn whole,
// and most frames must really have been drawn in part (some in boxes apart). Through a whole action
// (the stack carried, hops, a claim, the markers pulsing), then the win panel coming in over the
// board (its backdrop and confetti over a board whose markers pulse).
TEST_F(GameScreensTest, AFrameDrawnOverTheKeptOneIsTheFrameDrawnWhole) {
    Play(RowLevel({{0, 0, 0, 0, 0}, {}, {0, 0, 0, 0, 0}, {}, {1}}));
    engine.RunFrames(5);
    auto& board = Service<HexTileBoardController>();
    int partial = 0, apart = 0, frames = 0;
    auto check = [&] {
        engine.RunFrame();
        PixelRect redrawn = capture.renderer.Redrawn();
        apart += capture.renderer.RedrawnBoxes().size() > 1;
        auto kept = capture.renderer.Target().ReadPixels();
        capture.renderer.RedrawAll();
        capture.renderer.DrawFrame(capture.Width(), capture.Height());
        if (kept != capture.renderer.Target().ReadPixels()) {
            ADD_FAILURE() << "frame " << frames << " differs; redrawn " << redrawn.x << ","
                          << redrawn.y << " " << redrawn.width << "x" << redrawn.height;
            return false;
        }
        partial += redrawn.width * redrawn.height < capture.Width() * capture.Height();
        ++frames;
        return true;
    };
    Vec2 from = OnStack(Cell(0)), over = HoldOver(Cell(1));
    Press(from);
    for (int i = 1; i <= 40; ++i) {
        engine.Script()->Move(Vec2::Lerp(from, over, std::min(1.0f, i / 10.0f)));
        if (!check()) return;
    }
    engine.Script()->Release(over);
    for (int i = 0; i < 240 && (frames < 60 || board.IsPlaying()); ++i)
        if (!check()) return;
    EXPECT_GT(partial, frames / 2);
    EXPECT_GT(apart, 0) << "some frames were drawn in boxes apart";

    Service<GameManager>().Win();
    for (int i = 0; i < 150; ++i)
        if (!check()) return;
}

TEST_F(GameScreensTest, TheBoosterButtonAndItsUnlockPanel) {
    CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", 5);
    CurrentPrefs().DeleteKey("trackable-base-keyInventoryItemcrush_booster_unlock");
    StartGame();
    engine.RunFrames(60);
    auto pixels = Save("game-booster-unlock.png");
    EXPECT_GT(DistinctColours(pixels), 20);
    EXPECT_TRUE(Service<GameManager>().IsPaused()) << "the unlock panel pauses the level";
}

}  // namespace
