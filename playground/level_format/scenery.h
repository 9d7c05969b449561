#pragma once
// Level scenery: ASCII art (each character a cell of cell x cell pixels, "#" solid, "." or " " free) or a PNG
// collision picture (solid where a pixel is opaque, alpha 128 or more; a picture with no transparent pixel is
// refused, as it would make everything solid).

#include <string>
#include <vector>

#include "collision_map.h"

constexpr int32_t kMaxSceneryPixels = 4096;  // per side

// Both throw LevelError with `where` as the place at fault.
CollisionMap sceneryFromArt(const std::vector<std::string>& rows, int32_t cell, const std::string& where);
CollisionMap sceneryFromPicture(const std::string& path, const std::string& where);
