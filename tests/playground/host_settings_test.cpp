// The hand-off text of every movement of the list, read back against the plug-in's own property grid: a line a
// row in the grid's order with the grid's names, and each value, read back in a level's words, the one the row's
// definition operations give; for the plug-in's defaults and for every row changed.

#include <gtest/gtest.h>

#include <bitset>
#include <sstream>

#include "host_settings.h"
#include "level_words.h"
#include "movement_list.h"
#include "movement_parameters.h"
#include "plugin_library.h"

using nlohmann::json;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The directions a line names ("right, up-right"; "none"), as the level's words read them.
uint32_t maskNamed(const std::string& names) {
  json list = json::array();
  std::istringstream in(names);
  for (std::string name; std::getline(in, name, ',');) list.push_back(name.substr(name.find_first_not_of(' ')));
  if (list == json::array({"none"})) return 0;
  return readDirMask(JsonNode(list, "value"));
}

// The row's word as the line gives it; directions the grid does not show are counted in `hidden`.
uint32_t wordNamed(const GridRow& row, std::string value, uint32_t& hidden) {
  switch (row.kind) {
    case RowKind::Check:
      EXPECT_TRUE(value == "on" || value == "off") << value;
      return value == "on";
    case RowKind::Spin: return static_cast<uint32_t>(std::stoi(value));
    case RowKind::Directions: {
      const size_t more = value.find(" (and ");
      if (more != std::string::npos) {
        hidden = static_cast<uint32_t>(std::stoul(value.substr(more + 6)));
        EXPECT_NE(value.find("the grid does not show"), std::string::npos) << value;
        value.resize(more);
      }
      return maskNamed(value);
    }
    case RowKind::Direction:
      if (row.parameter && row.parameter->values.size()) return readNamedValue(JsonNode(json(value), "value"), row.parameter->values);
      return static_cast<uint32_t>(readDirection(JsonNode(json(value), "value")));
    case RowKind::Other: break;
  }
  ADD_FAILURE() << row.name << " is no row the text shows";
  return 0;
}

void expectGridText(const MovementParameters& movement, CMvt& definition) {
  const std::vector<std::string> lines = linesOf(hostSettingsText("thing 1", movement, definition));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "thing 1 (" + movement.plugin() + ")");
  size_t at = 1;
  for (const GridRow& row : movement.grid().rows()) {
    if (row.kind == RowKind::Other) continue;
    SCOPED_TRACE(row.name);
    ASSERT_LT(at, lines.size());
    const std::string& line = lines[at++];
    ASSERT_EQ(line.rfind(row.name + ": ", 0), 0u) << line;
    uint32_t hidden = 0;
    const uint32_t word = PropertyGrid::read(definition, row);
    if (row.kind == RowKind::Directions) {
      EXPECT_EQ(wordNamed(row, line.substr(row.name.size() + 2), hidden), word & row.choices()) << line;
      EXPECT_EQ(hidden, std::bitset<32>(word & ~row.choices()).count()) << line;
    } else {
      EXPECT_EQ(wordNamed(row, line.substr(row.name.size() + 2), hidden), word) << line;
    }
  }
  EXPECT_EQ(at, lines.size()) << "a line a row, and no more";
}

// Every row another way: a check box turned, a number to the editor's top, one direction only, the last name.
void changeEveryRow(const MovementParameters& movement, CMvt& definition) {
  for (const GridRow& row : movement.grid().rows()) {
    const uint32_t word = PropertyGrid::read(definition, row);
    switch (row.kind) {
      case RowKind::Check: PropertyGrid::write(definition, row, word ? 0 : 1); break;
      case RowKind::Spin: PropertyGrid::write(definition, row, static_cast<uint32_t>(row.maximum())); break;
      case RowKind::Directions: PropertyGrid::write(definition, row, row.choices() & (0u - row.choices())); break;
      case RowKind::Direction:
        if (row.parameter && row.parameter->values.size()) {
          PropertyGrid::write(definition, row, static_cast<uint32_t>(row.parameter->values[row.parameter->values.size() - 1].value));
        }
        break;
      case RowKind::Other: break;
    }
  }
}

TEST(HostSettingsTest, EveryMovementsTextIsItsOwnGridRowByRow) {
  for (const char* plugin : kMovementNames) {
    SCOPED_TRACE(plugin);
    std::string error;
    std::unique_ptr<PluginLibrary> library = PluginLibrary::open(pluginPath(MVX_PLUGIN_DIR, plugin), error);
    ASSERT_TRUE(library) << error;
    const MovementParameters movement(plugin, library->exports());
    ASSERT_FALSE(movement.grid().rows().empty());
    DefinitionPtr definition = movement.create();
    expectGridText(movement, *definition);
    changeEveryRow(movement, *definition);
    expectGridText(movement, *definition);
  }
}

}  // namespace
