// A definition object's parameters as a level's params: what levelParams writes, a level's params give back
// exactly, through the plug-in's own operations.

#include <gtest/gtest.h>

#include <memory>

#include "level_error.h"
#include "listed_movements.h"
#include "movement_parameters.h"
#include "plugin_library.h"

namespace {

// Each plug-in is loaded on first use and kept until the program ends. Growing the vector moves
// the unique_ptrs but not the objects they own, so references handed out earlier stay valid. In
// each pair the library comes first, so it is destroyed after the parameters made from its
// exports.
const MovementParameters& parametersOf(const std::string& plugin) {
  static std::vector<std::pair<std::unique_ptr<PluginLibrary>, std::unique_ptr<MovementParameters>>> loaded;
  for (const auto& [library, parameters] : loaded) {
    if (parameters->plugin() == plugin) return *parameters;
  }
  std::string error;
  std::unique_ptr<PluginLibrary> library = PluginLibrary::open(pluginPath(MVX_PLUGIN_DIR, plugin), error);
  EXPECT_TRUE(library) << error;
  auto parameters = std::make_unique<MovementParameters>(plugin, library->exports());
  loaded.emplace_back(std::move(library), std::move(parameters));
  return *loaded.back().second;
}

// The plug-in's definition object with a level's params applied.
DefinitionPtr withParams(const std::string& plugin, const nlohmann::json& params) {
  const MovementParameters& parameters = parametersOf(plugin);
  std::vector<LevelParameter> levelParameters;
  for (auto it = params.begin(); it != params.end(); ++it) {
    // The second field is the place an error message names, here "params." and the key.
    levelParameters.push_back({it.key(), "params." + it.key(), *it});
  }
  DefinitionPtr definition = parameters.create();
  parameters.apply(*definition, parameters.readAll(levelParameters), "params");
  return definition;
}

// SaveParams runs twice: with no buffer it only reports the size, then it fills a block of exactly
// that size.
std::vector<uint8_t> blockOf(CMvt& definition) {
  int32_t size = 0;
  definition.SaveParams(nullptr, &size, 0);
  std::vector<uint8_t> block(static_cast<size_t>(size));
  definition.SaveParams(block.data(), &size, 0);
  return block;
}

TEST(ParameterBlockTest, ParamsByNameGiveTheSameBlockBack) {
  const std::pair<const char*, const char*> cases[] = {
      {"Vaulter", "{}"},
      {"Vaulter", R"({"walkSpeed": -3, "gravity": 4294967295, "wallTurn": true, "holeTurnPriority": true,
                      "initDirMask": [0, 5, 31], "jumpPower": 0})"},
      {"Vaulter", R"({"checkFlags": 4294967295})"},  // bits no switch names travel in checkFlags
      {"Wallhugger", R"({"rotateDir": -16, "skyTurnMask": 0, "wallTurnMask": 2147483648})"},
      {"Wallhugger", R"({"rotateDir": "left"})"},
      {"Wanderer", R"({"moveSpeed": 2147483647, "moveDir": [], "waitRandom": 300})"},
  };
  for (const auto& [plugin, params] : cases) {
    // Skips just this case; USES_MOVEMENT here would end the whole test and lose the cases of the
    // other movements.
    if (!isListedMovement(plugin)) continue;  // a case of a movement the build's list does not hold
    const DefinitionPtr original = withParams(plugin, nlohmann::json::parse(params));
    const nlohmann::json named = parametersOf(plugin).levelParams(*original);
    const DefinitionPtr again = withParams(plugin, named);
    // Blocks are compared, not JSON, because one value has several spellings: "left" and 16 store
    // the same word.
    EXPECT_EQ(blockOf(*again), blockOf(*original)) << plugin << " " << params << " -> " << named.dump();
  }
}

TEST(ParameterBlockTest, NamesEveryParameterAndTheWholeWordOnlyForBitsNoSwitchNames) {
  USES_MOVEMENT("Vaulter");
  const MovementParameters& vaulter = parametersOf("Vaulter");
  const nlohmann::json plain = vaulter.levelParams(*withParams("Vaulter", {{"holeJump", true}}));
  EXPECT_EQ(plain, nlohmann::json::parse(R"({"walkSpeed": 8, "gravity": 12, "initDirMask": [0, 16],
      "wallTurn": false, "holeTurn": false, "wallJump": false, "holeJump": true, "holeTurnPriority": false,
      "wallDistance": 16, "holeDistance": 32, "jumpPower": 32})"));
  // 0x21 is bit 0, which is wallTurn, and bit 5, which no switch names. The whole word therefore
  // goes out as checkFlags and the switches are left out, since readAll refuses checkFlags beside
  // a switch.
  const nlohmann::json extra = vaulter.levelParams(*withParams("Vaulter", {{"checkFlags", 0x21}}));
  EXPECT_EQ(extra.at("checkFlags"), 0x21);
  EXPECT_FALSE(extra.contains("wallTurn")) << "a level may not name the same bits twice";
}

TEST(ParameterBlockTest, ANamedValueNoNameStandsForGoesAsItsNumber) {
  USES_MOVEMENT("Wallhugger");
  // The names of rotateDir stand for 0, 16 and 1, so 5 has to come back as a plain number.
  EXPECT_EQ(parametersOf("Wallhugger").levelParams(*withParams("Wallhugger", {{"rotateDir", 5}})).at("rotateDir"), 5);
}

}  // namespace
