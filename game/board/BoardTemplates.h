#pragma once
// The board's scene content, built in code: the board cell template, the three tile templates,
// the flying butterfly, and the cells' parent object. Models stand as they are built: a
// mesh's own axes are turned so that the axis the game scales for height points up (the
// cell's mesh pivot and the tiles' bones carry height on z, bone 0 on x), and the body of a
// tile is centred on its object, which is where a place position puts it.
#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "game/level/ColorPaletteData.h"

namespace game {

class Butterfly;
class ButterflyTile;
class GridService;
class HexTile;
class HexTileBase;
class HexTileManager;
class ImmovableBallTile;

struct BoardTemplates {
    HexTileBase* tileBase = nullptr;
    HexTile* hexTile = nullptr;
    ButterflyTile* butterflyTile = nullptr;
    ImmovableBallTile* immovableBallTile = nullptr;
    Butterfly* butterfly = nullptr;                      // for the task service
    std::shared_ptr<engine::Material> tileBaseMaterial;  // a cell's normal look (drag controller)
};

// Every template, inactive, under an active "[BoardTemplates]" object (so pools made next to a
// template hold active copies). The tiles' default materials come from `palette`.
BoardTemplates CreateBoardTemplates(engine::Scene& scene, const ColorPaletteData& palette);

// The game scene's board content: the game palette and the templates, given to the grid
// service (cell template, "GridTileHolder") and the tile manager (tile templates, palette).
// Returns the templates for the services still to be wired.
BoardTemplates InstallBoardContent(engine::Scene& scene, GridService& grid,
                                   HexTileManager& tileManager);

}  // namespace game
