#pragma once
// One object in one frame in plain terms, for the page's inspector: its direction by name, its movement's state
// as values and words from its description, and its host calls with their arguments named.

#include <nlohmann/json.hpp>

#include "level_run.h"
#include "movement_description.h"

// {x, y, dir, dirName, speed, anim, state: [{name, value, text}], calls: [{service, args: [{name, value}], answer,
// outs, text}], events}
nlohmann::json objectReport(const MovementDescription* movement, const ObjectFrame& frame);
