#pragma once
// Sceneries as text rows that more than one test sends a 4 x 4 crawler round, one pixel a character.

#include <string>
#include <vector>

// A block in open space, columns 12 to 21 and rows 4 to 9: four outside corners, its underside a ceiling.
inline const std::vector<std::string> kBlockRows = {
    "                                  ",
    "                                  ",
    "                                  ",
    "                                  ",
    "            ##########            ",
    "            ##########            ",
    "            ##########            ",
    "            ##########            ",
    "            ##########            ",
    "            ##########            ",
    "                                  ",
    "                                  ",
    "                                  ",
    "                                  ",
};

// A room of width x height pixels, walls included, inside a wall one pixel thick: four inside corners, its top a
// ceiling.
inline std::vector<std::string> roomRows(size_t width, size_t height) {
  const std::string wall(width, '#'), inside = "#" + std::string(width - 2, ' ') + "#";
  std::vector<std::string> rows(height, inside);
  rows.front() = rows.back() = wall;
  return rows;
}
