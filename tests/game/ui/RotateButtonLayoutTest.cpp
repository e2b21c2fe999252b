// The rotate button and the room for the rotation tutorial's arrow below it cover no board cell
// of any shipped level, boss level or the tutorial level, as the camera fits each board.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameContent.h"
#include "game/board/GridService.h"
#include "game/board/HexTileBase.h"
#include "game/level/LevelService.h"
#include "game/play/CameraController.h"
#include "game/ui/RotateButton.h"
#include "support/GameFixture.h"

namespace {

using namespace engine;
using namespace game;

// Adds nothing to the game fixture but a name of its own for the test.
class RotateButtonLayoutTest : public testing_support::GameFixture {};

// The screen rect of the button, stretched down over the arrow's room.
Rect ButtonAndArrowRoom(const RotateButton& button) {
    // Corner 0 is the lower left and corner 2 the upper right, so their difference gives the width
    // and height on the screen.
    auto corners = button.button->GetComponent<RectTransform>()->WorldCorners();
    // Screen pixels for one unit of the layout, found from the button's drawn width, so the room
    // below scales with the screen.
    float scale = (corners[2].x - corners[0].x) / RotateButton::Size;
    Rect rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    float arrowRoom = RotateButton::Bottom * scale * 0.8f;
    // Moving the lower edge down and adding the same to the height keeps the top in place: y 100
    // and height 50 with a room of 40 become y 60 and height 90, and the top stays at 150.
    rect.y -= arrowRoom;
    rect.height += arrowRoom;
    return rect;
}

TEST_F(RotateButtonLayoutTest, CoversNoCellOfAnyShippedLevel) {
    const GameContent& content = LoadGameContent();
    // The entries point into the content, which has to outlive the list.
    std::vector<std::pair<std::string, const LevelData*>> levels;
    for (size_t i = 0; i < content.levels.size(); ++i)
        levels.push_back({"level " + std::to_string(i + 1), &content.levels[i]});
    for (size_t i = 0; i < content.bossLevels.size(); ++i)
        levels.push_back({"boss level " + std::to_string(i + 1), &content.bossLevels[i]});
    ASSERT_TRUE(content.tutorialLevel);
    levels.push_back({"the tutorial level", &*content.tutorialLevel});
    for (const auto& [name, record] : levels) {
        SCOPED_TRACE(name);
        // The game gets a clone, so playing a level cannot change the shipped record.
        LevelService::PendingLevel = record->Clone();
        StartGame();
        // One frame runs before anything is measured, so that the scene has been updated once with
        // this board.
        engine.RunFrame();
        Rect keepOut = ButtonAndArrowRoom(*Service<CameraController>().rotateButton);
        const Camera& camera = *Service<CameraController>().mainCamera;
        float radius = Service<GridService>().GetTileSize().x * 0.5f;
        for (HexTileBase* cell : Service<GridService>().TileBaseList()) {
            Vec3 centre = cell->transform().Position();
            // Seven points a cell: the corners at 30, 90 and so on to 330 degrees, then the centre
            // as number 6. Corner 1, at 90 degrees, lies at the centre plus the radius along z.
            for (int corner = 0; corner <= 6; ++corner) {
                float a = (30 + 60 * corner) * Deg2Rad;
                Vec3 p = corner == 6 ? centre
                                     : centre + Vec3{radius * std::cos(a), 0, radius * std::sin(a)};
                EXPECT_FALSE(keepOut.Contains(Vec2(camera.WorldToScreenPoint(p))))
                    << "cell " << cell->Cell()->Index().x << ", " << cell->Cell()->Index().z;
            }
        }
        // The scene is closed before the next level, so each board is measured in a fresh one.
        SceneManager::Unload();
    }
}

}  // namespace
