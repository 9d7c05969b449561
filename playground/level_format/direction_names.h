#pragma once
// Directions as a level names them: right 0, up-right 4, up 8, up-left 12, left 16, down-left 20, down 24,
// down-right 28, or a number 0 to 31 (each step 11.25 degrees anticlockwise). Case, spaces, "-" and "_" do not
// matter: "Up Right", "up_right" and "upright" are up-right.

#include <cstdint>
#include <string>

#include "json_node.h"

// A name or a number 0 to 31.
int32_t readDirection(const JsonNode& node);
// An integer, taken as the mask itself, or a list of directions.
uint32_t readDirMask(const JsonNode& node);
// The Wallhugger's rotation sense: "right" 0 (surface on its right-hand side), "left" 16, "none" 1, or a number.
uint32_t readRotationSense(const JsonNode& node);

// "right, up-right, up, ..." for messages and the README.
std::string directionNames();
