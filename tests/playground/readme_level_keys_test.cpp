// The README's tables of level keys say what the plug-ins themselves say: each key's property-grid name, default
// and editor range, read at run time from the plug-in's property table and a new definition object's block, and
// every key and grid name a level may use has its row.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "direction_names.h"
#include "movement_list.h"
#include "parameter_names.h"

namespace {

struct Row {
  std::string key, grid, defaultText, range;
};

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The rows of the table under "#### <plugin> level keys".
std::vector<Row> readmeRows(const std::string& plugin) {
  std::ifstream file(README_PATH);
  std::string line;
  while (std::getline(file, line) && line != "#### " + plugin + " level keys") {}
  std::vector<Row> rows;
  while (std::getline(file, line)) {
    if (line.rfind("#", 0) == 0) break;
    if (line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    std::istringstream cellsText(line.substr(1));
    for (std::string cell; std::getline(cellsText, cell, '|');) cells.push_back(trimmed(cell));
    if (cells.size() < 5) continue;
    rows.push_back({cells[0].substr(1, cells[0].size() - 2), cells[1], cells[3], cells[4]});
  }
  return rows;
}

// A default as the README writes it.
std::string defaultText(const ParameterNames::Target& target, uint32_t word) {
  const uint32_t value = word & target.mask;
  switch (target.kind) {
    case ParameterKind::Switch: return value ? "on" : "off";
    case ParameterKind::RotationSense: return value == 0 ? "right" : value == 16 ? "left" : value == 1 ? "none" : "?";
    case ParameterKind::DirMask: {
      if (value == 0xFFFFFFFFu) return "all 32";
      std::string names;
      for (const char* name : {"right", "up-right", "up", "up-left", "left", "down-left", "down", "down-right"}) {
        const int32_t direction = readDirection(JsonNode(nlohmann::json(name), ""));
        if (value & 1u << direction) names += (names.empty() ? "" : ", ") + std::string(name);
      }
      return names;
    }
    default: return std::to_string(value);
  }
}

std::string rangeText(const GridRow* row) {
  if (!row) return "—";
  if (row->type == PropTypeCheckbox) return "check box";
  if (row->type == PropTypeDirSelector) return std::to_string(row->directions) + " directions";
  return std::to_string(row->minimum) + " to " + std::to_string(row->maximum);
}

TEST(ReadmeLevelKeysTest, TablesSayWhatThePlugInsSay) {
  for (const char* plugin : kMovementNames) {
    std::string error;
    std::unique_ptr<PluginLibrary> library = PluginLibrary::open(pluginPath(MVX_PLUGIN_DIR, plugin), error);
    ASSERT_TRUE(library) << error;
    const ParameterNames names(plugin, library->exports());
    const std::vector<Row> rows = readmeRows(plugin);
    ASSERT_FALSE(rows.empty()) << "README.md has no table under \"#### " << plugin << " level keys\"";
    std::set<std::string> documented;
    for (const Row& row : rows) {
      const std::optional<ParameterNames::Target> target = names.find(row.key);
      ASSERT_TRUE(target) << plugin << ": the README lists " << row.key << ", which a level cannot use";
      const GridRow* gridRow = nullptr;
      for (const GridRow& candidate : names.grid()) {
        if (candidate.word == target->word && candidate.mask == target->mask) gridRow = &candidate;
      }
      EXPECT_EQ(row.grid, gridRow ? gridRow->name : "—") << plugin << " " << row.key;
      EXPECT_EQ(row.defaultText, defaultText(*target, blockWord(names.defaults(), target->word)))
          << plugin << " " << row.key;
      EXPECT_EQ(row.range, rangeText(gridRow)) << plugin << " " << row.key;
      documented.insert(row.key);
      if (gridRow) documented.insert(gridRow->name);
    }
    for (const ParameterName& field : parametersOf(plugin)->parameters) {
      EXPECT_TRUE(documented.count(field.name)) << plugin << ": the README has no row for " << field.name;
    }
    for (const GridRow& row : names.grid()) {
      EXPECT_TRUE(documented.count(row.name)) << plugin << ": the README has no row for \"" << row.name << "\"";
    }
  }
}

}  // namespace
