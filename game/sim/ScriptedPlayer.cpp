#include "game/sim/ScriptedPlayer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawOrder.h"
#include "game/app/GameContainer.h"
#include "game/app/GameManager.h"
#include "game/board/GridService.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/goals/TaskService.h"
#include "game/goals/Timer2.h"
#include "game/level/ColorCodes.h"
#include "game/play/FlatForward.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/HexTileDragController.h"
#include "game/play/InputHandler.h"
#include "game/spawn/HexTileManager.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/UIService.h"

namespace game {

namespace {

constexpr float PressRayDistance = 100;  // as far as the input handler casts
constexpr float RimReach = 0.35f;        // from a tile's middle toward its rim, world units
constexpr float RestTolerance = 0.01f;   // how far from its place a tile at rest may be
constexpr float AimMargin = 12;          // screen points round an aim that show the stack too
constexpr double MaxFlightSeconds = 3;   // for whatever hides the aimed point to pass
constexpr double MaxHomingSeconds = 3;   // for a stack let go to be home again

// A tile at its place in its cell's stack: not carried, not flying home, not hopping to another
// stack, not on its way to a task.
bool AtRest(const HexTile& tile) {
    const HexTileBase* cell = tile.TileBase();
    if (!cell) return false;
    const std::vector<HexTile*>& tiles = cell->HoldingTiles();
    auto at = std::find(tiles.begin(), tiles.end(), &tile);
    if (at == tiles.end()) return false;
    const engine::Vec3 place =
        cell->GetPlacePositionForIndex(static_cast<int>(at - tiles.begin()), tile.ColorIndex());
    return engine::Vec3::Distance(tile.transform().Position(), place) <= RestTolerance;
}

bool StackAtRest(const HexTileBase& cell) {
    for (const HexTile* tile : cell.HoldingTiles())
        if (!AtRest(*tile)) return false;
    return true;
}

const HexTile* TileOf(const engine::Collider& collider) {
    return collider.gameObject().GetComponentInParent<HexTile>();
}

// Runs frames until `done` or `seconds` of game time have passed, whatever the clock's rate.
void RunForUpTo(engine::Engine& engine, double seconds, const std::function<bool()>& done) {
    const double end = engine::Time::UnscaledNow() + seconds;
    while (!done() && engine::Time::UnscaledNow() < end) engine.RunFrame();
}

template <class T>
T* Need(GameContainer& container, const char* name) {
    T* service = container.Resolve<T>();
    engine::Check(service != nullptr, std::string("the scripted player needs the ") + name);
    return service;
}

GameContainer& CurrentContainer() {
    auto* container = engine::CurrentScene().FindObjectOfType<GameContainer>();
    engine::Check(container != nullptr, "the scripted player needs the game scene loaded");
    return *container;
}

// A float remote field by name, as the service holds it now (remote values applied).
float RemoteFloat(const codebase::RemoteOwner& owner, const std::string& name) {
    for (const codebase::RemoteAttribute* field : owner.VisibleRemoteFields())
        if (field->Name() == name) {
            codebase::RemoteValue value = field->CurrentValue();
            engine::Check(std::holds_alternative<float>(value), name + " is not a float field");
            return std::get<float>(value);
        }
    throw engine::ProgrammingError("no remote field " + name);
}

std::string CellText(codebase::Vec3Int cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.z) + ")";
}

}  // namespace

// The interface and the tiles at one moment, read once for the dozens of points an aim tries
// while nothing moves. The interface takes the pointer as EventSystem::IsPointerOverUI finds:
// over a raycast target under no group that lets the pointer through. The tiles' batch finds
// what Physics::Raycast on their layer finds.
class ScriptedPlayer::Still {
public:
    explicit Still(uint32_t tileLayer)
        : _frame(engine::Time::FrameCount()),
          _hierarchy(engine::GameObject::HierarchyVersion()),
          _tiles(tileLayer) {
        engine::ForEachGraphicInDrawOrder([this](const engine::GraphicInDrawOrder& g) {
            if (g.blocksRaycasts && g.graphic.RaycastTarget())
                _targets.push_back(engine::RectTransform::Corners(g.localToWorld, g.rect));
        });
    }
    bool Covers(engine::Vec2 screen) const {
        return std::any_of(_targets.begin(), _targets.end(), [&](const Corners& target) {
            return engine::RectTransform::CornersContain(target, screen);
        });
    }
    const engine::RaycastBatch& Tiles() const { return _tiles; }
    // Still the moment it was read at: no frame has run and no object has come, gone, moved
    // to another parent or switched on or off since.
    bool Current() const {
        return _frame == engine::Time::FrameCount() &&
               _hierarchy == engine::GameObject::HierarchyVersion();
    }

private:
    using Corners = std::array<engine::Vec3, 4>;
    int64_t _frame;
    uint64_t _hierarchy;
    std::vector<Corners> _targets;
    engine::RaycastBatch _tiles;
};

ScriptedPlayer::~ScriptedPlayer() = default;

const ScriptedPlayer::Still& ScriptedPlayer::StillNow() const {
    if (!_still || !_still->Current()) _still = std::make_unique<Still>(_input->tileLayer);
    return *_still;
}

const ScriptedPlayer::Still* ScriptedPlayer::KeptStill() const {
    return _still && _still->Current() ? _still.get() : nullptr;
}

ScriptedPlayer::ScriptedPlayer()
    : _engine(engine::Engine::Current()),
      _script(_engine.Script()),
      _manager(Need<GameManager>(CurrentContainer(), "game manager")),
      _grid(Need<GridService>(CurrentContainer(), "grid service")),
      _tileManager(Need<HexTileManager>(CurrentContainer(), "tile manager")),
      _tasks(Need<TaskService>(CurrentContainer(), "task service")),
      _input(Need<InputHandler>(CurrentContainer(), "input handler")),
      _drag(Need<HexTileDragController>(CurrentContainer(), "drag controller")),
      _board(Need<HexTileBoardController>(CurrentContainer(), "board controller")),
      _ui(Need<UIService>(CurrentContainer(), "interface service")),
      _dragAltitude(RemoteFloat(*_input, "_dragAltitude")),
      _dragOffset(RemoteFloat(*_drag, "_dragOffset")) {
    Subscribe();
}

void ScriptedPlayer::Subscribe() {
    _input->OnTileBaseClicked.Add(_life,
                                  [this](HexTileBase* cell, engine::Vec3) { _pressed = cell; });
    _board->OnPlayerActionStarted.Add(_life, [this] { Note("OnPlayerActionStarted"); });
    _board->OnClaim.Add(_life, [this](int colour, int count) {
        Note("OnClaim " + std::to_string(colour) + " " + std::to_string(count));
    });
    _board->OnClaimAnimComplete.Add(_life, [this](HexTileBase* cell, int colour, int count) {
        codebase::Vec3Int at = cell->Cell()->Index();
        Note("OnClaimAnimComplete " + std::to_string(at.x) + " " + std::to_string(at.z) + " " +
             std::to_string(colour) + " " + std::to_string(count));
    });
    _board->OnPlayerActionEnded.Add(_life, [this] {
        ++_actionsEnded;
        Note("OnPlayerActionEnded");
    });
    _manager->onGameWon.Add(_life, [this] {
        _outcome = Outcome::Won;
        Note("onGameWon");
    });
    _manager->onGameFail.Add(_life, [this] {
        _outcome = Outcome::Failed;
        _failType = _manager->FailType;
        Note(std::string("onGameFail ") + FailTypeName(_failType));
    });
}

std::string ScriptedPlayer::CheckMove(const ReplayMove& move) const {
    if (_outcome != Outcome::Running) return "the level is over";
    if (_manager->IsPaused()) return "the game is paused (a pop-up is open)";
    HexTileBase* from = _grid->GetTileBase(move.from);
    HexTileBase* to = _grid->GetTileBase(move.to);
    if (!from) return "no board cell at " + CellText(move.from);
    if (!to) return "no board cell at " + CellText(move.to);
    if (from->IsEmpty()) return "no stack on " + CellText(move.from);
    if (from->BottomTile()->ColorIndex() == ImmovableBallColor)
        return "the stack on " + CellText(move.from) + " is pinned by a ball";
    if (!to->IsEmpty()) return "the target " + CellText(move.to) + " holds a stack";
    if (to->IsPreviewing()) return "the target " + CellText(move.to) + " is reserved by a preview";
    if (!to->IsPlaceable()) return "the target " + CellText(move.to) + " is not placeable";
    return {};
}

std::optional<ScriptedPlayer::Aim> ScriptedPlayer::AimFor(const ReplayMove& move) const {
    if (!CheckMove(move).empty()) return std::nullopt;
    std::optional<engine::Vec2> press = AimAt(*_grid->GetTileBase(move.from));
    if (!press) return std::nullopt;
    return Aim{*press, HoldOver(*_grid->GetTileBase(move.to))};
}

std::string ScriptedPlayer::Play(const ReplayMove& move) {
    engine::Check(_script != nullptr, "the scripted player needs a scripted input");
    HexTileBase& from = *_grid->GetTileBase(move.from);
    HexTileBase& to = *_grid->GetTileBase(move.to);
    if (std::string problem = PickUp(from); !problem.empty()) return problem;
    Slide(HoldOver(to));
    _engine.RunUntil([&] { return _drag->PlaceableBase() == &to; }, MaxSettleFrames);
    const bool over = _drag->PlaceableBase() == &to;
    const int actionsEnded = _actionsEnded;
    Release();
    if (!over) {
        RunForUpTo(_engine, MaxHomingSeconds, [&] { return StackAtRest(from); });
        return "the stack never hung over " + CellText(move.to);
    }
    WaitForActionEnd(actionsEnded);
    return {};
}

// The aim is taken on the stacks at rest, so what flies past at that moment (a ball on its way
// to its task, tiles hopping between stacks) changes neither whether a stack can be pressed nor
// where: the finger waits for the point to show the stack, as a player waits for a flight to
// pass. The tiles wobble between the aim and the press (the physics steps first in a frame), so
// a press at the edge of what shows of a stack may still find its neighbour: the finger brings
// a stack it took by mistake back over its own cell, lets go, waits for it to be home, and aims
// again. Let go where it was taken, that stack could hang over a free cell and be dropped there.
std::string ScriptedPlayer::PickUp(HexTileBase& cell) {
    const std::string at = CellText(cell.Cell()->Index());
    for (int attempt = 0; attempt < MaxPressAttempts; ++attempt) {
        std::optional<engine::Vec2> aim = AimAt(cell, attempt);  // another point on each retry
        if (!aim) return "every tile of the stack on " + at + " is hidden";
        RunForUpTo(_engine, MaxFlightSeconds,
                   [&] { return CellAt(*aim, false, KeptStill()) == &cell; });
        _pressed = nullptr;
        Press(*aim);
        if (_drag->IsDragging() && _pressed == &cell) return {};
        HexTileBase* taken = _drag->IsDragging() ? _pressed : nullptr;
        if (taken) {
            Slide(HoldOver(*taken));
            _engine.RunUntil([&] { return _drag->PlaceableBase() == nullptr; }, MaxSettleFrames);
        }
        Release();
        if (taken) RunForUpTo(_engine, MaxHomingSeconds, [&] { return StackAtRest(*taken); });
    }
    return "the press on " + at + " picked up no stack of it";
}

void ScriptedPlayer::RunOutTime() {
    Timer2* countdown = _ui->InGame()->Countdown();
    if (_outcome != Outcome::Running || !countdown || countdown->IsCompleted()) return;
    countdown->EndTimer();
    _engine.RunUntil([&] { return _outcome != Outcome::Running; }, MaxActionFrames);
}

void ScriptedPlayer::WaitForActionEnd(int actionsEndedBefore) {
    _engine.RunUntil(
        [&] {
            if (_outcome != Outcome::Running) return true;
            return _actionsEnded > actionsEndedBefore && !_board->IsPlaying() &&
                   _input->IsInputsOn();
        },
        MaxActionFrames);
    // The action that used the last move fails a frame after its end.
    std::optional<int> movesLeft = _ui->InGame()->RemainingMoves();
    if (_outcome == Outcome::Running && movesLeft && *movesLeft <= 0)
        _engine.RunUntil([&] { return _outcome != Outcome::Running; }, OutOfMovesFrames);
    if (_outcome == Outcome::Running && AllTasksClaimed())
        _engine.RunUntil([&] { return _outcome != Outcome::Running; }, MaxWinFrames);
}

bool ScriptedPlayer::AllTasksClaimed() const {
    for (const auto& [colour, remaining] : _tasks->RemainingColorDictionary())
        if (remaining > 0) return false;
    return true;
}

// The middle of each tile first, from the top down; then points toward the far rim of the top
// tile, which a taller stack in front hides last. The points are the tiles' places in the stack,
// so the soft bodies' wobble does not move them.
std::vector<engine::Vec2> ScriptedPlayer::AimPoints(const HexTileBase& cell) const {
    const engine::Camera* camera = engine::Camera::Main();
    engine::Check(camera != nullptr, "the scripted player needs the main camera");
    const std::vector<HexTile*>& tiles = cell.HoldingTiles();
    if (tiles.empty()) return {};
    std::vector<engine::Vec3> points;
    for (int i = static_cast<int>(tiles.size()); i-- > 0;)
        points.push_back(
            cell.GetPlacePositionForIndex(i, tiles[static_cast<size_t>(i)]->ColorIndex()));
    const engine::Vec3 far = FlatForward(camera->transform()) * RimReach;
    const engine::Vec3 side = camera->transform().Right() * RimReach;
    const engine::Vec3 top = points.front();
    for (engine::Vec3 offset : {far, far * 0.5f + side * 0.5f, far * 0.5f - side * 0.5f})
        points.push_back(top + offset);
    std::vector<engine::Vec2> screens;
    for (engine::Vec3 point : points) screens.emplace_back(camera->WorldToScreenPoint(point));
    return screens;
}

// The points that show the stack with a margin all round come before those at the edge of what
// shows. Once `skip` + 1 points with a margin are found, the points after them cannot change the
// answer, so they are not tried.
std::optional<engine::Vec2> ScriptedPlayer::AimAt(const HexTileBase& cell, int skip) const {
    const std::vector<engine::Vec2> screens = AimPoints(cell);
    if (screens.empty()) return std::nullopt;
    const Still& still = StillNow();
    std::vector<engine::Vec2> clear, edge;
    for (engine::Vec2 screen : screens) {
        if (CellAt(screen, true, &still) != &cell) continue;
        bool margin = true;
        for (engine::Vec2 step : {engine::Vec2{AimMargin, 0}, engine::Vec2{-AimMargin, 0},
                                  engine::Vec2{0, AimMargin}, engine::Vec2{0, -AimMargin}})
            margin = margin && CellAt(screen + step, true, &still) == &cell;
        (margin ? clear : edge).push_back(screen);
        if (clear.size() > static_cast<size_t>(skip)) return clear.back();
    }
    clear.insert(clear.end(), edge.begin(), edge.end());
    if (clear.empty()) return std::nullopt;
    return clear[std::min(static_cast<size_t>(skip), clear.size() - 1)];
}

const HexTileBase* ScriptedPlayer::CellAt(engine::Vec2 screen, bool atRestOnly,
                                          const Still* still) const {
    // A press there is the HUD's.
    if (still ? still->Covers(screen) : engine::EventSystem::IsPointerOverUI(screen))
        return nullptr;
    auto atRest = [](const engine::Collider& collider) {
        const HexTile* tile = TileOf(collider);
        return tile && AtRest(*tile);
    };
    const engine::Ray ray = engine::Camera::Main()->ScreenPointToRay({screen.x, screen.y, 0});
    const std::function<bool(const engine::Collider&)> accept =
        atRestOnly ? std::function<bool(const engine::Collider&)>(atRest) : nullptr;
    std::optional<engine::RaycastHit> hit =
        still ? still->Tiles().Raycast(ray, PressRayDistance, accept)
              : engine::Physics::Raycast(ray, PressRayDistance, _input->tileLayer, accept);
    const HexTile* tile = hit ? TileOf(*hit->collider) : nullptr;
    return tile ? tile->TileBase() : nullptr;
}

// AimAt finds an aim when one point shows the stack: the first such point settles it, the
// margins round it do not matter.
bool ScriptedPlayer::CanPress(const HexTileBase& cell) const {
    if (cell.IsEmpty()) return false;
    const Still& still = StillNow();
    const std::vector<engine::Vec2> screens = AimPoints(cell);
    return std::any_of(screens.begin(), screens.end(),
                       [&](engine::Vec2 screen) { return CellAt(screen, true, &still) == &cell; });
}

engine::Vec2 ScriptedPlayer::HoldOver(const HexTileBase& cell) const {
    const engine::Camera* camera = engine::Camera::Main();
    engine::Vec3 ahead = FlatForward(camera->transform()) * _dragOffset;
    engine::Vec3 at = cell.transform().Position() - ahead;
    return engine::Vec2(camera->WorldToScreenPoint({at.x, _dragAltitude, at.z}));
}

void ScriptedPlayer::Press(engine::Vec2 screen) {
    _script->Press(screen);
    _engine.RunFrame();
    _finger = screen;
}

void ScriptedPlayer::Slide(engine::Vec2 screen) {
    const engine::Vec2 start = _finger;
    for (int i = 1; i <= SlideFrames; ++i) {
        _script->Move(engine::Vec2::Lerp(start, screen, float(i) / float(SlideFrames)));
        _engine.RunFrame();
    }
    _finger = screen;
}

void ScriptedPlayer::Release() {
    _script->Release(_finger);
    _engine.RunFrame();
}

int ScriptedPlayer::MoveCount() const {
    return _drag->MoveCount();
}

std::vector<std::string> ScriptedPlayer::TakeEvents() {
    std::vector<std::string> taken;
    taken.swap(_events);
    return taken;
}

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::Failed:
            return "failed";
        case Outcome::Running:
            break;
    }
    return "running";
}

const char* FailTypeName(FailTypes type) {
    switch (type) {
        case FailTypes::OutOfMoves:
            return "OutOfMoves";
        case FailTypes::OutOfSpace:
            return "OutOfSpace";
        case FailTypes::TimeUp:
            break;
    }
    return "TimeUp";
}

}  // namespace game
