// Runs one harness over every file of its corpus folders, without libFuzzer: the regression test
// of the dev build. `fuzz_corpus NAME DIR...`; a fault aborts, otherwise it prints the count.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Harnesses.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s NAME DIR...\n", argv[0]);
        return 2;
    }
    const fuzz::Harness* harness = fuzz::FindHarness(argv[1]);
    if (!harness) {
        std::fprintf(stderr, "%s: no harness named %s\n", argv[0], argv[1]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (int i = 2; i < argc; ++i) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i], error))
            if (entry.is_regular_file()) files.push_back(entry.path());
        if (error) {
            std::fprintf(stderr, "%s: cannot list %s: %s\n", argv[0], argv[i],
                         error.message().c_str());
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    fuzz::PrepareHarnesses();
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string input{std::istreambuf_iterator<char>(in), {}};
        std::fprintf(stdout, "%s\n", file.filename().c_str());
        std::fflush(stdout);
        harness->run(input);
    }
    std::printf("%s: %zu inputs, no fault\n", harness->name, files.size());
    return files.empty() ? 1 : 0;
}
