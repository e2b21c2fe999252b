#pragma once
// The running level as one JSON object: the headless run prints it, the browser page hands it to
// its scripts. {"level": N, "seed": S, "moves": M, "cells": [...]}, the cells as the board prints
// them (game/board/BoardJson.h); "moves" counts the drops made in the level. Nothing while no
// level is loaded.
#include <nlohmann/json.hpp>
#include <optional>

std::optional<nlohmann::ordered_json> GameReport();
