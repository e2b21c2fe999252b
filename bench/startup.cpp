// Cold start: the game started as a process that shows its first frame and quits (in a real
// window when DISPLAY names one, else headless with a screenshot so that the frame is drawn).
// Timed from the spawn to the program's "first frame shown" line (in a window) and to its exit.
// `first launch` gives each run a fresh data folder, as a first start has; `later launch` keeps
// one folder (with what an earlier start kept in it, the linked shader programs) for every run,
// after one start that fills it. Reports the median and the range of the runs.
// HIVESTACK_PROGRAM names another build's program to time. Mesa keeps its own shader cache in
// ~/.cache/mesa_shader_cache: point MESA_SHADER_CACHE_DIR at an empty folder to time a cold one.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct StartTimes {
    double firstFrameMs = -1, exitMs = -1;
};

// Runs the program to its end, watching its output for the first frame's line.
StartTimes TimeStart(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = Clock::now();
    auto since = [&start] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    StartTimes times;
    std::string seen;
    char buffer[512];
    for (ssize_t n; spawned && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<size_t>(n));
        if (times.firstFrameMs < 0 && seen.find("first frame shown") != std::string::npos)
            times.firstFrameMs = since();
    }
    close(out[0]);
    if (!spawned) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    times.exitMs = since();
    return times;
}

void Report(benchmark::State& state, const char* name, std::vector<double> runs) {
    if (runs.empty()) return;
    std::sort(runs.begin(), runs.end());
    state.counters[std::string(name) + "_median_ms"] = runs[runs.size() / 2];
    state.counters[std::string(name) + "_min_ms"] = runs.front();
    state.counters[std::string(name) + "_max_ms"] = runs.back();
}

void ColdStart(benchmark::State& state, bool firstLaunch) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "hivestack-startup";
    bool window = std::getenv("DISPLAY") != nullptr;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* program = std::getenv("HIVESTACK_PROGRAM");
    std::vector<std::string> args = {program ? program : HIVESTACK_PROGRAM, "--frames", "1"};
    if (!window)
        args.insert(args.end(), {"--headless", "--screenshot", (folder / "first.png").string()});
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv("HIVESTACK_DATA_DIR", folder.c_str(), 1);
    if (!firstLaunch && TimeStart(args).exitMs < 0)
        return state.SkipWithError("the game did not start and quit cleanly");
    std::vector<double> firstFrames, exits;
    for (auto _ : state) {
        if (firstLaunch) {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
        }
        StartTimes times = TimeStart(args);
        if (times.exitMs < 0) return state.SkipWithError("the game did not start and quit cleanly");
        if (times.firstFrameMs >= 0) firstFrames.push_back(times.firstFrameMs);
        exits.push_back(times.exitMs);
        state.SetIterationTime((times.firstFrameMs >= 0 ? times.firstFrameMs : times.exitMs) /
                               1000);
    }
    std::filesystem::remove_all(folder);
    Report(state, "first_frame", firstFrames);
    Report(state, "exit", exits);
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    ColdStart(state, state.range(0) != 0);
}

}  // namespace

BENCHMARK(BM_ColdStartToFirstFrame)
    ->ArgName("first_launch")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
