#include "app/ReplayCommand.h"

#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/platform/Sdk.h"
#include "engine/scene/SceneManager.h"
#include "game/sim/ReplayRunner.h"
#include "game/sim/Simulator.h"

int RunReplayCommand(const std::filesystem::path& file, const HeadlessOptions& options) {
    game::Replay replay;
    try {
        replay = game::Replay::ReadFile(file);
    } catch (const engine::InputError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    UseHeadlessStore(options.dataFolder);
    if (!options.dataFolder) game::MarkAnnouncementsSeen();
    // A replayed level is no player's level: its analytics stay out of the queue.
    engine::Sdk::SetAnalytics(std::make_unique<engine::MemoryAnalytics>());
    // At the clock it was made at, so it plays on the very frames it was made on.
    engine::Engine engine(game::SimulationEngineOptions(replay.PlayFps()));
    game::ReplayRunner runner(
        [](const nlohmann::ordered_json& line) { std::cout << line.dump() << '\n'; });
    int status = 0;
    try {
        runner.Run(replay);
    } catch (const engine::InputError& e) {
        std::cerr << file.string() << ": " << e.what() << '\n';
        status = 2;
    }
    engine.Quit();
    if (status == 0 && engine::ReportedErrorCount() > 0) status = 1;
    return status;
}
