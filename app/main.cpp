// The hivestack program: plays the game, or runs one of its tools.
#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App cli{"Hivestack: drag stacks of hex tiles, let colours gather, clear tens."};
    bool headless = false;
    cli.add_flag("--headless", headless, "run without a window");
    CLI11_PARSE(cli, argc, argv);
    std::printf("Hivestack %s: not playable yet.\n", HIVESTACK_VERSION);
    return 0;
}
