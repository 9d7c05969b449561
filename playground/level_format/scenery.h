#pragma once
// Level scenery: ASCII art (each character a cell of cell x cell pixels, "#" solid, "." or " " free) or a PNG
// collision picture (solid where a pixel is opaque, alpha 128 or more; a picture with no transparent pixel is
// refused, as it would make everything solid).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "collision_map.h"
#include "png_reader.h"

constexpr int32_t kMaxSceneryPixels = kMaxPictureSide;  // per side

// All throw LevelError with `where` as the place at fault.
CollisionMap sceneryFromArt(const std::vector<std::string_view>& rows, int32_t cell, const std::string& where);
// The picture file at `path`: a regular file of at most kMaxPictureFileBytes.
CollisionMap sceneryFromPicture(const std::string& path, const std::string& where);
// A picture's bytes; `name` is how messages call it.
CollisionMap sceneryFromPng(const std::string& bytes, const std::string& name, const std::string& where);
