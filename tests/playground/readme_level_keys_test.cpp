// Each movement's page's table of level keys says what its description and its plug-in's own property grid say:
// each key's grid name, default, editor range and summary, and every key a level may use has its row.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "level_words.h"
#include "movement_list.h"
#include "movement_parameters.h"

namespace {

// One table line. The key is held without its backticks, and the other fields are the cells' text
// with outer spaces removed.
struct Row {
  std::string key, grid, defaultText, range, summary;
};

// Strips spaces only, not tabs. A text of nothing but spaces gives "", which also keeps npos out
// of the length sum below.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The movement's own page, in its folder.
std::string pagePath(const std::string& plugin) {
  std::string folder;
  // tolower is undefined for negative values other than EOF, so the character goes through
  // unsigned char first.
  for (const char c : plugin) folder += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::string(PROJECT_DIR) + "/" + folder + "/README.md";
}

// The rows of the table under its page's "## Level keys".
std::vector<Row> readmeRows(const std::string& plugin) {
  std::ifstream file(pagePath(plugin));
  std::string line;
  // The heading must be the whole line. If the file can't be opened or has no such line, the
  // second loop reads nothing and the caller's check for empty rows reports it.
  while (std::getline(file, line) && line != "## Level keys") {}
  std::vector<Row> rows;
  while (std::getline(file, line)) {
    if (line.rfind("#", 0) == 0) break;
    // Only lines whose first cell opens with a backtick are keys; this passes over the column
    // titles, the dashes under them and any prose.
    if (line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    // Dropping the leading bar makes the key cells[0] instead of an empty cell. The text after it
    // splits at every bar, so a cell can't hold one itself.
    std::istringstream cellsText(line.substr(1));
    for (std::string cell; std::getline(cellsText, cell, '|');) cells.push_back(trimmed(cell));
    if (cells.size() < 6) continue;
    // Takes the backticks off: `moveDir` has 9 characters with them, so 7 are kept from position
    // 1. The third cell, cells[2], is not compared with anything.
    rows.push_back({cells[0].substr(1, cells[0].size() - 2), cells[1], cells[3], cells[4], cells[5]});
  }
  return rows;
}

// A default as the README writes it.
std::string defaultText(const ParameterDescription& parameter, const MovementDescription& movement) {
  const uint32_t word = description::defaultWord(movement, description::wordIndex(parameter));
  switch (parameter.unit) {
    // The word is masked with the switch's own bits, so other bits set in it don't turn the answer
    // to "on".
    case Unit::Switch: return word & parameter.bits ? "on" : "off";
    case Unit::NamedValue: return namedValue(word, parameter.values).get<std::string>();
    case Unit::Directions: {
      if (word == 0xFFFFFFFFu) return "all 32";
      std::string names;
      for (const ValueName& direction : kDirectionNames) {
        // The shift binds tighter than the mask, so this tests one bit per named direction. Names
        // follow the order of kDirectionNames, whatever order the page would prefer, and an empty
        // mask gives an empty cell.
        if (word & 1u << direction.value) names += (names.empty() ? "" : ", ") + std::string(direction.name);
      }
      return names;
    }
    default: return std::to_string(word);
  }
}

std::string rangeText(const GridRow* row) {
  // A parameter without a grid row is written with a dash here, as it is for the grid name in the
  // test.
  if (!row) return "—";
  if (row->kind == RowKind::Check) return "check box";
  if (row->kind == RowKind::Directions || row->kind == RowKind::Direction) {
    return std::to_string(row->directionCount()) + " directions";
  }
  return std::to_string(row->minimum()) + " to " + std::to_string(row->maximum());
}

TEST(ReadmeLevelKeysTest, TablesSayWhatThePlugInsSay) {
  for (const char* plugin : kMovementNames) {
    std::string error;
    std::unique_ptr<PluginLibrary> library = PluginLibrary::open(pluginPath(MVX_PLUGIN_DIR, plugin), error);
    ASSERT_TRUE(library) << error;
    const MovementParameters parameters(plugin, library->exports());
    ASSERT_NE(parameters.description(), nullptr) << plugin;
    const MovementDescription& movement = *parameters.description();
    const std::vector<Row> rows = readmeRows(plugin);
    ASSERT_FALSE(rows.empty()) << pagePath(plugin) << " has no table under \"## Level keys\"";
    std::set<std::string> documented;
    for (const Row& row : rows) {
      // A lookup that succeeds is not enough: the text must also equal the parameter's key. The
      // assertion comes first because the lines after it dereference the parameter.
      const std::optional<ParameterTarget> target = parameters.find(row.key);
      ASSERT_TRUE(target && target->parameter) << plugin << ": the README lists " << row.key << ", which a level cannot use";
      EXPECT_EQ(row.key, target->parameter->key) << plugin << ": the README names a key by its grid name";
      EXPECT_EQ(row.grid, target->row ? target->row->name : "—") << plugin << " " << row.key;
      EXPECT_EQ(row.defaultText, defaultText(*target->parameter, movement)) << plugin << " " << row.key;
      EXPECT_EQ(row.range, rangeText(target->row)) << plugin << " " << row.key;
      EXPECT_EQ(row.summary, target->parameter->summary) << plugin << " " << row.key;
      documented.insert(row.key);
    }
    // The loop above sees only the rows that exist, so a missing one shows up only when going from
    // the plug-in's parameters back to the page.
    for (const ParameterDescription& parameter : movement.parameters) {
      EXPECT_TRUE(documented.count(parameter.key)) << plugin << ": the README has no row for " << parameter.key;
    }
  }
}

}  // namespace
