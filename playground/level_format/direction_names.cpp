/*
 * Turns directions written in a level, as words or numbers, into the numbers 0 to 31 and into
 * 32-bit masks. readDirMask calls readDirection for each item of a list, and readDirection
 * compares folded spellings with one table. directionNames builds the text for messages from that
 * same table, so a new entry is matched and listed at once.
 */
#include "direction_names.h"

#include <cctype>

namespace {

struct DirectionName {
  const char* name;
  int32_t direction;
};

constexpr DirectionName kDirections[] = {{"right", 0}, {"up-right", 4},  {"up", 8},    {"up-left", 12},
                                         {"left", 16}, {"down-left", 20}, {"down", 24}, {"down-right", 28}};

std::string folded(const std::string& text) {
  std::string key;
  for (const char c : text) {
    // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
    if (c != '-' && c != '_' && c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

constexpr int64_t kWordMin = INT32_MIN;
constexpr int64_t kWordMax = UINT32_MAX;

}  // namespace

std::string directionNames() {
  std::string names;
  for (const DirectionName& entry : kDirections) names += names.empty() ? entry.name : std::string(", ") + entry.name;
  return names;
}

int32_t readDirection(const JsonNode& node) {
  if (!node.isText()) {
    if (!node.value().is_number()) {
      node.fail("expected a direction (" + directionNames() + ", or a number 0 to 31), found " + node.found());
    }
    return static_cast<int32_t>(node.integer(0, 31));
  }
  const std::string key = folded(node.text());
  for (const DirectionName& entry : kDirections) {
    // The table's names are folded as well, since "up-right" with its hyphen would not equal the
    // folded key "upright".
    if (key == folded(entry.name)) return entry.direction;
  }
  node.fail("unknown direction " + node.found() + " (expected " + directionNames() + ", or a number 0 to 31)");
}

uint32_t readDirMask(const JsonNode& node) {
  if (!node.isList()) {
    // A lone name is refused rather than taken as a list of one.
    if (node.isText()) node.fail("expected a list of directions, such as [\"right\", \"left\"], found " + node.found());
    return static_cast<uint32_t>(node.integer(kWordMin, kWordMax));
  }
  uint32_t mask = 0;
  // ["right", "up"] sets bits 0 and 8, giving 0x101; an empty list gives 0.
  for (const JsonNode& direction : node.items()) mask |= 1u << readDirection(direction);
  return mask;
}

uint32_t readRotationSense(const JsonNode& node) {
  if (!node.isText()) return static_cast<uint32_t>(node.integer(kWordMin, kWordMax));
  const std::string key = folded(node.text());
  // These words are matched apart from the table, so a direction such as "up" is refused here.
  if (key == "right") return 0;
  if (key == "left") return 16;
  if (key == "none") return 1;
  node.fail("unknown rotation sense " + node.found() + " (expected \"right\", \"left\" or \"none\", or a number)");
}
