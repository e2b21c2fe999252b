#pragma once
// Runs the game scene without a window on the deterministic clock, then reports what it saw.

struct HeadlessOptions {
    int frames = 120;
};

// 0 when the run reported no error, 1 otherwise.
int RunHeadless(const HeadlessOptions& options);
