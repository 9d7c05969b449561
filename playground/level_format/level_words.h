#pragma once
// The words a level writes directions, direction sets and named values in. Directions: right 0, up-right 4, up 8,
// up-left 12, left 16, down-left 20, down 24, down-right 28, or a number 0 to 31 (each step 11.25 degrees
// anticlockwise). Case, spaces, "-" and "_" do not matter: "Up Right", "up_right" and "upright" are up-right.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "json_node.h"
#include "movement_description.h"

// The directions that have names, in the order above: the one list the playground, its messages and the page use.
extern const ConstList<ValueName> kDirectionNames;

// A name or a number 0 to 31.
int32_t readDirection(const JsonNode& node);
// An integer, taken as the mask itself, or a list of directions.
uint32_t readDirMask(const JsonNode& node);
// One of `names` by its name (in any case), or a number.
uint32_t readNamedValue(const JsonNode& node, ConstList<ValueName> names);

// The mask as a list of direction numbers, as a level reads it back.
nlohmann::json directionList(uint32_t mask);
// The value's name when it has one, else its number.
nlohmann::json namedValue(uint32_t word, ConstList<ValueName> names);

// "right, up-right, up, ..." for messages and the README.
std::string directionNames();
// "right", "up-right", ...; directions between those as "22.5° (between right and up-right)".
std::string directionName(int32_t dir);
