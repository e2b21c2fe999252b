// The in-game screen over every shipped board: no element that takes presses lies over a cell
// or the foot of its stack, in play or while the crush booster waits for its stack, and the
// camera keeps every cell with a stack of the claim threshold's height inside the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "../boosters/BoosterFixture.h"
#include "engine/ui/UiDrawOrder.h"
#include "game/app/GameContent.h"
#include "game/level/LevelValidation.h"
#include "game/play/HexTileBoardController.h"
#include "game/spawn/HexTileManager.h"

using namespace engine;
using namespace game;

namespace {

constexpr int LevelSix = 5;  // stored index of level 6: the crush booster is on the screen

// An axis-aligned box on the screen, in pixels.
struct ScreenBox {
    Vec2 min{INFINITY, INFINITY}, max{-INFINITY, -INFINITY};
    void Add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool Overlaps(const ScreenBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Inside(const ScreenRect& r) const {
        return min.x >= r.x && min.y >= r.y && max.x <= r.x + r.width && max.y <= r.y + r.height;
    }
};

struct Blocker {
    std::string name;
    ScreenBox box;
};

// Every drawn graphic that would take a press now.
std::vector<Blocker> PressTakers() {
    std::vector<Blocker> found;
    ForEachGraphicInDrawOrder([&](const GraphicInDrawOrder& g) {
        if (!g.blocksRaycasts || !g.graphic.RaycastTarget()) return;
        Blocker b{g.graphic.gameObject().Name(), {}};
        const Vec2 corners[] = {g.rect.Min(),
                                {g.rect.x + g.rect.width, g.rect.y},
                                g.rect.Max(),
                                {g.rect.x, g.rect.y + g.rect.height}};
        for (Vec2 c : corners) b.box.Add(Vec2(g.localToWorld.MultiplyPoint3x4({c.x, c.y, 0})));
        found.push_back(b);
    });
    return found;
}

// The screen box of the cell's hexagon from its underside up to `height` above its top face.
ScreenBox CellColumn(const HexTileBase& cell, float height) {
    const HexPrismCollider& hex = *cell.HexCollider();
    const Transform& t = hex.transform();
    ScreenBox box;
    for (int k = 0; k < 6; ++k) {
        const float angle = (90.0f + 60.0f * float(k)) * float(M_PI) / 180.0f;
        const Vec3 corner =
            hex.Center() + Vec3(std::cos(angle), 0, std::sin(angle)) * hex.Circumradius();
        const Vec3 bottom = t.TransformPoint(corner - Vec3(0, hex.Height() / 2, 0));
        const Vec3 top = t.TransformPoint(corner + Vec3(0, hex.Height() / 2, 0));
        for (Vec3 p : {bottom, top, top + Vec3::Up() * height})
            box.Add(Vec2(Camera::Main()->WorldToScreenPoint(p)));
    }
    return box;
}

std::vector<std::filesystem::path> ShippedFiles() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"levels", "boss-levels", "tutorial"})
        for (const auto& file : LevelFilesIn(AssetsFolder() / folder)) files.push_back(file);
    return files;
}

class InGameLayoutTest : public testing_support::BoosterFixture {};

// Every record plays as a regular level with the booster unlocked, so RETRY, MENU and the
// booster are all on the screen (a boss level shows QUIT in RETRY's place and no MENU). A
// screen that gains an element (a tutorial's, say) joins the table of states.
TEST_F(InGameLayoutTest, NoPressTakerCoversACellOfAnyShippedLevel) {
    struct ScreenState {
        const char* name;
        std::function<void()> enter;
    };
    const ScreenState states[] = {
        {"in play", [] {}},
        {"in crush mode",
         [this] {
             PressBooster();
             ASSERT_TRUE(Crush().IsOn());
         }},
    };
    const auto files = ShippedFiles();
    ASSERT_GT(files.size(), 30u);
    for (const auto& file : files) {
        const LevelData level = *CheckLevelFile(file).level;
        for (const ScreenState& state : states) {
            SCOPED_TRACE(file.filename().string() + ", " + state.name);
            PlayAt(level, LevelSix, /*coins=*/100, /*tokens=*/1);
            state.enter();
            const auto takers = PressTakers();
            for (const HexTileBase* cell : Service<GridService>().TileBaseList()) {
                // The cell and the first tile of a stack on it: a press there finds the stack.
                const ScreenBox foot = CellColumn(*cell, HexTileManager::TileHeight);
                for (const Blocker& b : takers)
                    EXPECT_FALSE(foot.Overlaps(b.box))
                        << b.name << " covers the cell at " << cell->Cell()->Index().x << ", "
                        << cell->Cell()->Index().z;
            }
        }
    }
}

TEST_F(InGameLayoutTest, TheCameraKeepsStacksOfTheClaimThresholdInsideThePicture) {
    for (const auto& file : ShippedFiles()) {
        SCOPED_TRACE(file.filename().string());
        PlayAt(*CheckLevelFile(file).level, LevelSix, /*coins=*/100);
        const float tallest =
            float(Service<HexTileBoardController>().ClaimThreshold()) * HexTileManager::TileHeight;
        const ScreenRect picture = Camera::Main()->PixelRect();
        for (const HexTileBase* cell : Service<GridService>().TileBaseList())
            EXPECT_TRUE(CellColumn(*cell, tallest).Inside(picture))
                << "the cell at " << cell->Cell()->Index().x << ", " << cell->Cell()->Index().z;
    }
}

}  // namespace
