#pragma once
// The replay: a level's frames as JSON data, and the page that shows them, one self-contained HTML file.

#include <string>

#include <nlohmann/json.hpp>

#include "level_run.h"

// The page with its script and style; its data goes where it says /*REPLAY_DATA*/null.
extern const char* const kReplayPage;

// Scenery rows as run lengths, alternately free and solid, starting with free; objects; frames of objects.
nlohmann::json replayData(const LevelRun& run);
std::string replayPage(const nlohmann::json& data);
