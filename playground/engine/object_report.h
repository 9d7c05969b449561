#pragma once
// One object in one frame in plain terms, for the page's inspector: its direction by name, its movement's state
// in words, and its host calls with their arguments named.

#include <string>

#include <nlohmann/json.hpp>

#include "level_run.h"

// "right", "up-right", ...; directions between those as "22.5° (between right and up-right)".
std::string directionName(int32_t dir);

// {x, y, dir, dirName, speed, anim, state: [{name, value, text}], calls: [{service, args: [{name, value}], answer,
// outs, text}], events}
nlohmann::json objectReport(const std::string& plugin, const ObjectFrame& frame);
