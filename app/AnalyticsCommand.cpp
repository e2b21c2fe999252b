/*
 * Copies the queued events to stdout line by line and turns a store that cannot be read into exit
 * code 1.
 */
#include "app/AnalyticsCommand.h"

#include <iostream>

#include "engine/core/Error.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SqliteAnalytics.h"

int RunAnalyticsCommand() {
    try {
        for (const auto& line :
             engine::SqliteAnalytics::ReadQueuedAsJsonLines(engine::DefaultPrefsPath())) {
            std::cout << line << '\n';
        }
    } catch (const engine::InputError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    // Output that cannot be flushed, as on a full disk, also gives 1.
    return std::cout.flush() ? 0 : 1;
}
