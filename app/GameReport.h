#pragma once
// The running level as one JSON object: the headless run prints it, the browser page hands it to
// its scripts. {"level": N (0 on the tutorial level), "tutorial": the tutorial under way ("tuto1",
// "tuto_rotate" or null), "state": "playing", "paused", "won" or "failed", "seed": S, "moves":
// the drops made in the level, "cells": [...] as the board prints them (game/board/BoardJson.h)}.
// Nothing while no level is loaded.
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Lifetime.h"

namespace game {
class GameManager;
}

// Follows the game manager of each scene a run loads, noting how its level ended. Follow() after
// every frame.
class OutcomeWatch {
public:
    void Follow();
    // "playing", "paused", or how the level ended.
    const char* State() const;

private:
    game::GameManager* _manager = nullptr;
    const char* _outcome = nullptr;
    engine::Lifetime _life;
};

std::optional<nlohmann::ordered_json> GameReport(const OutcomeWatch& outcome);
// The level's number as the report gives it (0 on the tutorial level, 0 without a level).
int ReportedLevelNumber();
