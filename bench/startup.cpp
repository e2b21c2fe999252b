// Cold start: the game started as a process that draws its first frame and quits, timed from the
// spawn to its exit (in a real window when DISPLAY names one, else headless with a screenshot so
// that the frame is drawn). Each run gets a fresh data folder, as a first launch has. Reports the
// median and the range of the runs. HIVESTACK_PROGRAM names another build's program to time.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

double SpawnMilliseconds(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "hivestack-startup";
    bool window = std::getenv("DISPLAY") != nullptr;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<double> runs;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("HIVESTACK_DATA_DIR", folder.c_str(), 1);
        const char* program = std::getenv("HIVESTACK_PROGRAM");
        std::vector<std::string> args = {program ? program : HIVESTACK_PROGRAM, "--frames", "1"};
        if (!window)
            args.insert(args.end(),
                        {"--headless", "--screenshot", (folder / "first.png").string()});
        double ms = SpawnMilliseconds(args);
        if (ms < 0) return state.SkipWithError("the game did not start and quit cleanly");
        runs.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    std::filesystem::remove_all(folder);
    std::sort(runs.begin(), runs.end());
    state.counters["median_ms"] = runs[runs.size() / 2];
    state.counters["min_ms"] = runs.front();
    state.counters["max_ms"] = runs.back();
}

}  // namespace

BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
