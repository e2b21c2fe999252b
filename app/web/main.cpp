// The hivestack page: the game in the browser's canvas. The page has no command line, debug menu
// or editor; the player's progress and the analytics queue live in the browser's localStorage.
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameReport.h"
#include "engine/platform/Sdk.h"
#include "engine/storage/Prefs.h"
#include "engine/web/LocalStorageAnalytics.h"
#include "engine/web/WebRun.h"
#include "game/app/GameScene.h"
#include "game/sim/ScriptedPlayer.h"

namespace {

OutcomeWatch outcome;  // the page's levels, followed after every frame

// A point of the picture (pixels, bottom-left origin) as CSS pixels of the page.
nlohmann::ordered_json PagePoint(engine::Vec2 content) {
    const engine::gl::Letterbox box = engine::web::PageLayout();
    const float toCssX =
        static_cast<float>(box.windowWidth) / static_cast<float>(box.drawableWidth);
    const float toCssY =
        static_cast<float>(box.windowHeight) / static_cast<float>(box.drawableHeight);
    const float x = (content.x + static_cast<float>(box.content.x)) * toCssX;
    const float y =
        (static_cast<float>(box.drawableHeight) - (content.y + static_cast<float>(box.content.y))) *
        toCssY;
    return {{"x", x}, {"y", y}};
}

// The page's read-only questions:
//   "state"              the running level as the headless run reports it (app/GameReport.h)
//   "aim FX FZ TX TZ"    where a finger presses the stack of cell (FX, FZ) and where it holds it
//                        over the empty cell (TX, TZ), in page pixels; null when that drop
//                        cannot be made now
std::string Answer(const std::string& question) {
    std::istringstream words(question);
    std::string verb;
    words >> verb;
    if (verb == "state") {
        auto report = GameReport(outcome);
        return report ? report->dump() : "null";
    }
    if (verb == "aim") {
        game::ReplayMove move;
        if (!(words >> move.from.x >> move.from.z >> move.to.x >> move.to.z)) return "null";
        if (!GameReport(outcome)) return "null";
        game::ScriptedPlayer player;
        auto aim = player.AimFor(move);
        if (!aim) return "null";
        nlohmann::ordered_json answer;
        answer["press"] = PagePoint(aim->press);
        answer["hold"] = PagePoint(aim->hold);
        return answer.dump();
    }
    return "null";
}

}  // namespace

int main() {
    engine::CurrentPrefs();  // the stored values first, so analytics never race an unfinished batch
    engine::Sdk::SetAnalytics(std::make_unique<engine::web::LocalStorageAnalytics>());
    game::RegisterGameScene();
    engine::web::WebRunOptions options;
    options.query = Answer;
    options.afterFrame = [] { outcome.Follow(); };
    return engine::web::RunInPage(std::move(options)) ? 0 : 1;
}
