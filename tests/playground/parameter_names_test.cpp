// A level names a parameter by its level key or by what the property grid shows, and directions and named values
// by name; each reaches the stored block through the plug-in's own property operations (or, for a word no row
// edits, the block itself) as the bits the table below says.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "level_error.h"
#include "listed_movements.h"
#include "movement_parameters.h"

namespace {

// Loaded once and kept for the whole run.
const MovementParameters& parametersOf(const std::string& plugin) {
  // The library is the first of the pair, so it outlives the MovementParameters built on its
  // exports. Map nodes do not move, so a returned reference survives later insertions.
  static std::map<std::string, std::pair<std::unique_ptr<PluginLibrary>, std::unique_ptr<MovementParameters>>> cache;
  auto found = cache.find(plugin);
  if (found == cache.end()) {
    std::string error;
    std::unique_ptr<PluginLibrary> library = PluginLibrary::open(pluginPath(MVX_PLUGIN_DIR, plugin), error);
    // Thrown before anything is stored, so a failed load leaves no cache entry and the next call
    // tries again.
    if (!library) throw std::runtime_error(error);
    auto parameters = std::make_unique<MovementParameters>(plugin, library->exports());
    found = cache.emplace(plugin, std::make_pair(std::move(library), std::move(parameters))).first;
  }
  return *found->second.second;
}

// The value is JSON text, so a text value needs its own quotes: "3" gives a number, "\"right\"" a
// string. The path made here is what the expected messages of the refused parameters start with.
LevelParameter parameter(const std::string& key, const std::string& value) {
  return {key, "objects[0].params." + key, nlohmann::json::parse(value)};
}

// Reads one 32-bit word of the stored block: a version byte, then little-endian words, so word 2
// is bytes 9 to 12. The 64-byte buffer has room for words 0 to 14, and starts as zeros so that
// bytes SaveParams leaves alone read the same for every definition.
uint32_t wordOf(CMvt& definition, uint32_t word) {
  uint8_t block[64] = {};
  int32_t size = sizeof block;
  definition.SaveParams(block, &size, 0);
  const uint8_t* bytes = &block[1 + 4 * word];
  // The top byte is cast before its shift, because a byte of 0x80 or more shifted by 24 does not
  // fit a signed int.
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

struct GoodParameter {
  const char* plugin;
  const char* key;
  const char* value;  // JSON
  // The bits are given in place within the word, not shifted down: "Hole turn priority" has mask
  // 0x10 and, when true, bits 0x10.
  uint32_t word, mask, bits;
};

class GoodParameterTest : public testing::TestWithParam<GoodParameter> {};

TEST_P(GoodParameterTest, SetsTheBitsOfItsWordAndNoOthers) {
  const GoodParameter& c = GetParam();
  USES_MOVEMENT(c.plugin);
  const MovementParameters& parameters = parametersOf(c.plugin);
  // A second definition that nothing is applied to supplies the default words the changed one is
  // compared with.
  const DefinitionPtr fresh = parameters.create();
  const DefinitionPtr set = parameters.create();
  parameters.apply(*set, {parameters.read(parameter(c.key, c.value))}, "params");
  EXPECT_EQ(wordOf(*set, c.word) & c.mask, c.bits);
  // Catches a switch that overwrites its neighbours in checkFlags. For a mask of the whole word
  // both sides are 0.
  EXPECT_EQ(wordOf(*set, c.word) & ~c.mask, wordOf(*fresh, c.word) & ~c.mask);
  // Seven words reach the Vaulter's last parameter, jumpPower, in word 6.
  for (uint32_t other = 0; other < 7; ++other) {
    if (other != c.word) {
      EXPECT_EQ(wordOf(*set, other), wordOf(*fresh, other)) << "word " << other;
    }
  }
}

constexpr uint32_t kAll = 0xFFFFFFFF;

// Direction n is bit n of a mask: right is 0, up 8, left 16, down 24, with the diagonals halfway,
// so right and left give 0x00010001, the same as the number 65537. Negative numbers are stored in
// two's complement, -5 as 0xFFFFFFFB. The rows also fix what spelling is free: 20.0 and 1e2 count
// as integers, and "Down Left", "downright" and "up_left" are all directions.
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
        GoodParameter{"Vaulter", "checkFlags", "4294967295", 3, kAll, kAll},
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
        GoodParameter{"Wallhugger", "rotateDir", "-16", 2, kAll, 0xFFFFFFF0},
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
  // The text follows the key directly, so a fault in a list element reads
  // "objects[0].params.moveDir[1]: expected ...".
  const char* message;  // after the key: ": ..." or, inside a list, "[1]: ..."
};

class BadParameterTest : public testing::TestWithParam<BadParameter> {};

TEST_P(BadParameterTest, SaysWhereWhatWasFoundAndWhatIsAllowed) {
  const BadParameter& c = GetParam();
  USES_MOVEMENT(c.plugin);
  // Reading alone must refuse the value; no definition object is created, so nothing can be half
  // applied.
  try {
    parametersOf(c.plugin).read(parameter(c.key, c.value));
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    EXPECT_EQ(error.what(), std::string("objects[0].params.") + c.key + c.message);
  }
}

// The integer range joins signed and unsigned 32-bit values, so 4294967296 is the first number too
// large. Level keys are matched with their case, which is why "movespeed" is refused although
// "speed" is accepted for the grid's "Speed". A number is not taken for a switch, nor a single
// direction for a list.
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
                     ": unknown value the text \"clockwise\" (expected \"right\", \"left\" or \"none\", or a "
                     "number)"}));

// Runs over the build's own list, so it needs no skip, and a newly listed movement is checked
// without a change here.
TEST(MovementParametersTest, EveryGridRowIsNamedAndJoinedWithItsDescribedParameter) {
  for (const char* plugin : kMovementNames) {
    const MovementParameters& parameters = parametersOf(plugin);
    ASSERT_NE(parameters.description(), nullptr) << plugin;
    ASSERT_FALSE(parameters.grid().rows().empty()) << plugin;
    for (const GridRow& row : parameters.grid().rows()) {
      EXPECT_FALSE(row.name.empty()) << plugin << " " << row.desc.id;
      // Fatal, because the next line reads through the pointer.
      ASSERT_NE(row.parameter, nullptr) << plugin << " " << row.name;
      EXPECT_EQ(row.parameter->row.id, row.desc.id) << plugin << " " << row.name;
    }
  }
}

TEST(MovementParametersTest, TwoKeysForOneParameterAreRefused) {
  USES_MOVEMENT("Vaulter");
  struct Pair {
    const char *first, *firstValue, *second, *secondValue;
  };
  // Covers two names of one parameter, and checkFlags beside one of its switches in either order.
  // HoleJump true and checkFlags 8 set the very same bit and are still refused: the rule is about
  // the keys, not about whether their values agree.
  const Pair cases[] = {{"walkSpeed", "1", "Speed", "2"},
                        {"checkFlags", "1", "wallTurn", "true"},
                        {"HoleJump", "true", "checkFlags", "8"},
                        {"Init dir", "[0]", "initDirMask", "[16]"}};
  for (const Pair& c : cases) {
    try {
      parametersOf("Vaulter").readAll({parameter(c.first, c.firstValue), parameter(c.second, c.secondValue)});
      // Records the failure without leaving the loop, so the remaining pairs are still tried.
      ADD_FAILURE() << c.first << " and " << c.second << " were both accepted";
    } catch (const LevelError& error) {
      // The error is placed at the later key and names the earlier one.
      EXPECT_EQ(error.what(), "objects[0].params." + std::string(c.second) + ": \"" + c.second +
                                  "\" sets the same parameter as \"" + c.first + "\"");
    }
  }
}

}  // namespace
