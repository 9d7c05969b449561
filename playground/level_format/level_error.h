#pragma once
// What is wrong with a level, and where: a key path such as "objects[2].params.walkSpeed", or a line and column.
// Control characters in the message (a NUL in a name the level gives, say) are shown escaped, as \u0000, so that
// the whole message reaches the reader.

#include <cstdio>
#include <stdexcept>
#include <string>

class LevelError : public std::runtime_error {
 public:
  LevelError(const std::string& where, const std::string& what)
      : std::runtime_error(escaped(where.empty() ? what : where + ": " + what)) {}

 private:
  static std::string escaped(const std::string& message) {
    std::string shown;
    for (const char c : message) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte != 0x7F) {
        shown += c;
        continue;
      }
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", byte);
      shown += escape;
    }
    return shown;
  }
};
