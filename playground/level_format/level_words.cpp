/*
 * Translates between the words a level uses and the numbers or bit masks behind them. The read
 * functions take a node and fail at its path when the word or number does not suit; directionList
 * and namedValue go the other way and give JSON that the readers accept again. Names are compared
 * after folding both sides, so the tables can keep their readable spelling.
 */
#include "level_words.h"

#include <cctype>
#include <cstdio>

namespace {

// The order matters: entry i has the value 4 * i, and directionName uses dir / 4 as an index.
constexpr ValueName kNamed[] = {{0, "right"}, {4, "up-right"},   {8, "up"},    {12, "up-left"},
                                {16, "left"}, {20, "down-left"}, {24, "down"}, {28, "down-right"}};

std::string folded(const std::string& text) {
  std::string key;
  for (const char c : text) {
    if (c != '-' && c != '_' && c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

// The range covers signed and unsigned spellings of a 32-bit word: -1 and 4294967295 both become
// 0xFFFFFFFF.
constexpr int64_t kWordMin = INT32_MIN;
constexpr int64_t kWordMax = UINT32_MAX;

std::string quotedNames(ConstList<ValueName> names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) text += i + 1 == names.size() ? " or " : ", ";
    text += std::string("\"") + names[i].name + "\"";
  }
  return text;
}

}  // namespace

const ConstList<ValueName> kDirectionNames = listOf(kNamed);

std::string directionNames() {
  std::string names;
  for (const ValueName& entry : kDirectionNames) names += names.empty() ? entry.name : std::string(", ") + entry.name;
  return names;
}

std::string directionName(int32_t dir) {
  // The mask wraps any number into 0 to 31, negative ones too. For example, -1 becomes 31, which
  // shows as 348.75° between down-right (index 7) and right (index 0, through the % 8).
  const int32_t wrapped = static_cast<int32_t>(static_cast<uint32_t>(dir) & 31u);
  const int32_t before = wrapped / 4, after = (wrapped / 4 + 1) % 8;
  if (wrapped % 4 == 0) return kDirectionNames[static_cast<size_t>(before)].name;
  char degrees[16];
  std::snprintf(degrees, sizeof degrees, "%g", wrapped * 11.25);
  return std::string(degrees) + "° (between " + kDirectionNames[static_cast<size_t>(before)].name + " and " +
         kDirectionNames[static_cast<size_t>(after)].name + ")";
}

int32_t readDirection(const JsonNode& node) {
  if (!node.isText()) {
    if (!node.value().is_number()) {
      node.fail("expected a direction (" + directionNames() + ", or a number 0 to 31), found " + node.found());
    }
    return static_cast<int32_t>(node.integer(0, 31));
  }
  const std::string key = folded(node.text());
  for (const ValueName& entry : kDirectionNames) {
    if (key == folded(entry.name)) return entry.value;
  }
  node.fail("unknown direction " + node.found() + " (expected " + directionNames() + ", or a number 0 to 31)");
}

uint32_t readDirMask(const JsonNode& node) {
  if (!node.isList()) {
    if (node.isText()) node.fail("expected a list of directions, such as [\"right\", \"left\"], found " + node.found());
    return static_cast<uint32_t>(node.integer(kWordMin, kWordMax));
  }
  uint32_t mask = 0;
  // Direction n sets bit n, so "right" and "up" give 1 + 256 = 257. A direction listed twice
  // changes nothing.
  for (const JsonNode& direction : node.items()) mask |= 1u << readDirection(direction);
  return mask;
}

uint32_t readNamedValue(const JsonNode& node, ConstList<ValueName> names) {
  if (!node.isText()) return static_cast<uint32_t>(node.integer(kWordMin, kWordMax));
  const std::string key = folded(node.text());
  for (const ValueName& entry : names) {
    if (key == folded(entry.name)) return static_cast<uint32_t>(entry.value);
  }
  node.fail("unknown value " + node.found() + " (expected " + quotedNames(names) + ", or a number)");
}

nlohmann::json directionList(uint32_t mask) {
  nlohmann::json directions = nlohmann::json::array();
  for (int32_t dir = 0; dir < 32; ++dir) {
    if (mask >> dir & 1u) directions.push_back(dir);
  }
  return directions;
}

nlohmann::json namedValue(uint32_t word, ConstList<ValueName> names) {
  for (const ValueName& entry : names) {
    if (static_cast<uint32_t>(entry.value) == word) return entry.name;
  }
  // A word without a name is written as signed, so 0xFFFFFFFF comes out as -1, which
  // readNamedValue turns back into the same word.
  return static_cast<int32_t>(word);
}
