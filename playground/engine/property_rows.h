#pragma once
// A movement's property grid as the page edits it: each row with its level key, its value in a level's words, its
// default, range, unit and summary from the description; and an edit of one row through the plug-in's own
// property operations, never through a level.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "movement_parameters.h"

// [{id, key, name, kind, value, default, min, max, dirCount, choices, names, unit, summary}]: kind "spin", "check",
// "dirs", "named", "direction" or "other"; key, default, unit and summary null for a movement without a
// description; min and max for spins, dirCount and choices for selectors, names for named values.
nlohmann::json propertyRows(const MovementParameters& movement, CMvt& definition);

// {params, note}: the params after setting row `id` to `value`, a value in a level's words. A spin edit keeps a
// number within the editor's range, as the host's editor does, and `note` then says so; `value` null puts the row
// back to its default, which may lie outside that range. Throws LevelError for a value the row cannot take.
nlohmann::json withProperty(const MovementParameters& movement, const nlohmann::json& params, uint32_t id,
                            const nlohmann::json& value);

// The words the page needs of a unit: "hostSpeed", "pixels", ...
const char* unitName(Unit unit);
