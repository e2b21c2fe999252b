#include "app/GameReport.h"

#include "engine/scene/SceneManager.h"
#include "game/app/GameContainer.h"
#include "game/app/GameManager.h"
#include "game/board/BoardJson.h"
#include "game/board/GridService.h"
#include "game/play/HexTileDragController.h"
#include "game/spawn/HexTileManager.h"

std::optional<nlohmann::ordered_json> GameReport() {
    auto* container = engine::CurrentScene().FindObjectOfType<game::GameContainer>();
    auto* manager = container ? container->Resolve<game::GameManager>() : nullptr;
    auto level = manager ? manager->CurrentLevel() : nullptr;
    if (!level) return std::nullopt;
    auto* drag = container->Resolve<game::HexTileDragController>();
    nlohmann::ordered_json board;
    board["level"] = level->IsBossLevel ? level->Index + 1 : manager->LevelIndex() + 1;
    board["seed"] = container->Resolve<game::HexTileManager>()->Seed();
    board["moves"] = drag ? drag->MoveCount() : 0;
    board["cells"] = game::BoardCellsJson(*container->Resolve<game::GridService>());
    return board;
}
