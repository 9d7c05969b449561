// A level names a parameter by its field or by what the property grid shows, and directions and the rotation sense
// by name; each becomes the bits of the stored block the plug-in's own property interface edits.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "level_error.h"
#include "listed_movements.h"
#include "parameter_names.h"

namespace {

// Loaded once and kept for the whole run.
const ParameterNames& namesOf(const std::string& plugin) {
  static std::map<std::string, std::pair<std::unique_ptr<PluginLibrary>, std::unique_ptr<ParameterNames>>> cache;
  auto found = cache.find(plugin);
  if (found == cache.end()) {
    std::string error;
    std::unique_ptr<PluginLibrary> library = PluginLibrary::open(pluginPath(MVX_PLUGIN_DIR, plugin), error);
    if (!library) throw std::runtime_error(error);
    auto names = std::make_unique<ParameterNames>(plugin, library->exports());
    found = cache.emplace(plugin, std::make_pair(std::move(library), std::move(names))).first;
  }
  return *found->second.second;
}

LevelParameter parameter(const std::string& key, const std::string& value) {
  return {key, "objects[0].params." + key, nlohmann::json::parse(value)};
}

struct GoodParameter {
  const char* plugin;
  const char* key;
  const char* value;  // JSON
  uint32_t word, mask, bits;
};

class GoodParameterTest : public testing::TestWithParam<GoodParameter> {};

TEST_P(GoodParameterTest, BecomesTheBitsOfItsWord) {
  const GoodParameter& c = GetParam();
  USES_MOVEMENT(c.plugin);
  const ParameterSetting setting = namesOf(c.plugin).read(parameter(c.key, c.value));
  EXPECT_EQ(std::make_tuple(setting.word, setting.mask, setting.value), std::make_tuple(c.word, c.mask, c.bits));
}

constexpr uint32_t kAll = 0xFFFFFFFF;

INSTANTIATE_TEST_SUITE_P(
    Table, GoodParameterTest,
    testing::Values(
        GoodParameter{"Vaulter", "walkSpeed", "-5", 0, kAll, 0xFFFFFFFB},
        GoodParameter{"Vaulter", "Speed", "20", 0, kAll, 20},
        GoodParameter{"Vaulter", "speed", "20.0", 0, kAll, 20},
        GoodParameter{"Vaulter", "Gravity", "7", 1, kAll, 7},
        GoodParameter{"Vaulter", "Jump Pow", "4294967295", 6, kAll, kAll},
        GoodParameter{"Vaulter", "WallDistance", "3", 4, kAll, 3},
        GoodParameter{"Vaulter", "HoleDistance", "9", 5, kAll, 9},
        GoodParameter{"Vaulter", "initDirMask", R"(["right", "left"])", 2, kAll, 0x00010001},
        GoodParameter{"Vaulter", "Init dir", "[0]", 2, kAll, 1},
        GoodParameter{"Vaulter", "initDirMask", "65537", 2, kAll, 0x00010001},
        GoodParameter{"Vaulter", "checkFlags", "31", 3, kAll, 31},
        GoodParameter{"Vaulter", "WallTurn", "true", 3, 0x01, 0x01},
        GoodParameter{"Vaulter", "HoleTurn", "true", 3, 0x02, 0x02},
        GoodParameter{"Vaulter", "WallJump", "true", 3, 0x04, 0x04},
        GoodParameter{"Vaulter", "holeJump", "false", 3, 0x08, 0},
        GoodParameter{"Vaulter", "Hole turn priority", "true", 3, 0x10, 0x10},
        GoodParameter{"Wallhugger", "Speed", "3", 0, kAll, 3},
        GoodParameter{"Wallhugger", "rotateDir", R"("right")", 2, kAll, 0},
        GoodParameter{"Wallhugger", "rotateDir", R"("left")", 2, kAll, 16},
        GoodParameter{"Wallhugger", "rotateDir", R"("none")", 2, kAll, 1},
        GoodParameter{"Wallhugger", "rotateDir", "16", 2, kAll, 16},
        GoodParameter{"Wallhugger", "Rotate dir", R"("Left")", 2, kAll, 16},
        GoodParameter{"Wallhugger", "WallTurn(dir)", R"(["up", "down"])", 3, kAll, 0x01000100},
        GoodParameter{"Wallhugger", "SkyTurn(dir)", R"(["right"])", 4, kAll, 1},
        GoodParameter{"Wallhugger", "Init dir", "[]", 1, kAll, 0},
        GoodParameter{"Wanderer", "moveDir", R"(["up-right", "Down Left", "downright", "up_left", 3])", 3, kAll,
                      1u << 4 | 1u << 20 | 1u << 28 | 1u << 12 | 1u << 3},
        GoodParameter{"Wanderer", "move dir", R"(["up", "left", "down", "right"])", 3, kAll, 0x01010101},
        GoodParameter{"Wanderer", "Speed", "1e2", 0, kAll, 100},
        GoodParameter{"Wanderer", "move time", "5", 1, kAll, 5},
        GoodParameter{"Wanderer", "wait", "6", 2, kAll, 6},
        GoodParameter{"Wanderer", "random", "0", 4, kAll, 0}));

struct BadParameter {
  const char* plugin;
  const char* key;
  const char* value;
  const char* message;  // after the key: ": ..." or, inside a list, "[1]: ..."
};

class BadParameterTest : public testing::TestWithParam<BadParameter> {};

TEST_P(BadParameterTest, SaysWhereWhatWasFoundAndWhatIsAllowed) {
  const BadParameter& c = GetParam();
  USES_MOVEMENT(c.plugin);
  try {
    namesOf(c.plugin).read(parameter(c.key, c.value));
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    EXPECT_EQ(error.what(), std::string("objects[0].params.") + c.key + c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadParameterTest,
    testing::Values(
        BadParameter{"Wanderer", "movespeed", "3",
                     ": Wanderer has no parameter \"movespeed\" (fields moveSpeed, moveTime, waitTime, moveDir, "
                     "waitRandom; the property grid shows \"Speed\", \"move time\", \"wait\", \"move dir\", "
                     "\"random\")"},
        BadParameter{"Wanderer", "moveSpeed", "true", ": expected an integer from -2147483648 to 4294967295, found true"},
        BadParameter{"Wanderer", "moveSpeed", "2.5", ": expected an integer from -2147483648 to 4294967295, found 2.5"},
        BadParameter{"Wanderer", "waitTime", "4294967296",
                     ": expected an integer from -2147483648 to 4294967295, found 4294967296"},
        BadParameter{"Wanderer", "moveDir", R"("right")",
                     ": expected a list of directions, such as [\"right\", \"left\"], found the text \"right\""},
        BadParameter{"Wanderer", "moveDir", "[0, 32]", "[1]: expected an integer from 0 to 31, found 32"},
        BadParameter{"Vaulter", "initDirMask", R"(["rigth"])",
                     "[0]: unknown direction the text \"rigth\" (expected right, up-right, up, up-left, left, down-left, "
                     "down, down-right, or a number 0 to 31)"},
        BadParameter{"Vaulter", "initDirMask", "[true]",
                     "[0]: expected a direction (right, up-right, up, up-left, left, down-left, down, down-right, or a "
                     "number 0 to 31), found true"},
        BadParameter{"Vaulter", "WallTurn", "1", ": expected true or false, found 1"},
        BadParameter{"Wallhugger", "rotateDir", R"("clockwise")",
                     ": unknown rotation sense the text \"clockwise\" (expected \"right\", \"left\" or \"none\", or a "
                     "number)"}));

TEST(ParameterNamesTest, EveryGridRowIsFoundInTheBlockAndNamed) {
  for (const char* plugin : kMovementNames) {
    const ParameterNames& names = namesOf(plugin);
    ASSERT_FALSE(names.grid().empty()) << plugin;
    for (const GridRow& row : names.grid()) {
      EXPECT_FALSE(row.name.empty()) << plugin << " " << row.id;
      EXPECT_NE(row.mask, 0u) << plugin << " " << row.name;
    }
  }
}

}  // namespace
