#pragma once
// The property grid of one object's movement, as the host's editor builds it: the rows the plug-in hands to the
// property manager, their names from the plug-in's string table, and their values through the definition
// object's own GetPropertyValue and GetPropertyCheck; an edit goes back through SetPropertyValue or
// SetPropertyCheck, as the host's editor sends it.

#include <string>

#include <nlohmann/json.hpp>

// [{id, name, kind, value, min, max, dirCount, choices, field}], kind "spin", "check", "dirs", "rotation" or
// "other". Throws LevelError when the plug-in or the params are wrong.
nlohmann::json propertyGrid(const std::string& plugin, const nlohmann::json& params);

// The params after setting property `id` to `value` (spin: an integer, kept within the editor's range; check:
// true or false; dirs: a list of directions; rotation: "right", "left" or "none"). Throws LevelError for a value
// the row cannot take.
nlohmann::json withProperty(const std::string& plugin, const nlohmann::json& params, uint32_t id,
                            const nlohmann::json& value);
