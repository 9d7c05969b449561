#pragma once
// What is wrong with a level, and where: a key path such as "objects[2].params.walkSpeed", or a line and column.

#include <stdexcept>
#include <string>

class LevelError : public std::runtime_error {
 public:
  LevelError(const std::string& where, const std::string& what)
      : std::runtime_error(where.empty() ? what : where + ": " + what) {}
};
