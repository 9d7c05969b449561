// A definition object's parameters by name, as the live page edits them: what levelParams writes, a level's params
// give back exactly, through the plug-in's own stored block.

#include <gtest/gtest.h>

#include <memory>

#include "level.h"
#include "level_error.h"
#include "listed_movements.h"
#include "mvt.h"
#include "parameter_block.h"
#include "parameter_names.h"
#include "plugin_library.h"

namespace {

struct Disposal {
  void operator()(CMvt* definition) const { definition->Destroy(); }
};
using Definition = std::unique_ptr<CMvt, Disposal>;

const PluginExports& exportsOf(const std::string& plugin) {
  static std::vector<std::pair<std::string, std::unique_ptr<PluginLibrary>>> loaded;
  for (const auto& [name, library] : loaded) {
    if (name == plugin) return library->exports();
  }
  std::string error;
  std::unique_ptr<PluginLibrary> library = PluginLibrary::open(pluginPath(MVX_PLUGIN_DIR, plugin), error);
  EXPECT_TRUE(library) << error;
  loaded.emplace_back(plugin, std::move(library));
  return loaded.back().second->exports();
}

// The plug-in's definition object with a level's params applied.
Definition withParams(const std::string& plugin, const nlohmann::json& params) {
  const nlohmann::json level = {
      {"frames", 1},
      {"scenery", {{"art", {"."}}}},
      {"objects", {{{"plugin", plugin}, {"x", 0}, {"y", 0}, {"box", {{"width", 1}, {"height", 1}}}, {"params", params}}}}};
  const Level parsed = parseLevel(level.dump(), "params.json");
  const PluginExports& exports = exportsOf(plugin);
  Definition definition(exports.CreateMvt(exports.GetMvtID(0)));
  applyParameters(*definition, plugin, ParameterNames(plugin, exports).readAll(parsed.objects.at(0).parameters),
                  "params");
  return definition;
}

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
      {"Wanderer", R"({"moveSpeed": 2147483647, "moveDir": [], "waitRandom": 300})"},
  };
  for (const auto& [plugin, params] : cases) {
    if (!isListedMovement(plugin)) continue;  // a case of a movement the build's list does not hold
    const Definition original = withParams(plugin, nlohmann::json::parse(params));
    const nlohmann::json named = levelParams(*original, plugin, "params");
    const Definition again = withParams(plugin, named);
    EXPECT_EQ(blockOf(*again), blockOf(*original)) << plugin << " " << params << " -> " << named.dump();
  }
}

TEST(ParameterBlockTest, NamesEveryParameterAndTheWholeWordOnlyForBitsNoSwitchNames) {
  USES_MOVEMENT("Vaulter");
  const nlohmann::json plain = levelParams(*withParams("Vaulter", {{"holeJump", true}}), "Vaulter", "params");
  EXPECT_EQ(plain, nlohmann::json::parse(R"({"walkSpeed": 8, "gravity": 12, "initDirMask": [0, 16],
      "wallTurn": false, "holeTurn": false, "wallJump": false, "holeJump": true, "holeTurnPriority": false,
      "wallDistance": 16, "holeDistance": 32, "jumpPower": 32})"));
  const nlohmann::json extra = levelParams(*withParams("Vaulter", {{"checkFlags", 0x21}}), "Vaulter", "params");
  EXPECT_EQ(extra.at("checkFlags"), 0x21);
  EXPECT_FALSE(extra.contains("wallTurn")) << "a level may not name the same bits twice";
}

TEST(ParameterBlockTest, APluginTheCatalogDoesNotKnowIsNamed) {
  USES_MOVEMENT("Wanderer");
  const PluginExports& exports = exportsOf("Wanderer");
  Definition definition(exports.CreateMvt(exports.GetMvtID(0)));
  try {
    levelParams(*definition, "Stranger", "objects[0].params");
    FAIL() << "no error";
  } catch (const LevelError& error) {
    EXPECT_STREQ(error.what(), "objects[0].params: Stranger stores 21 bytes of parameters; the playground knows a "
                               "block of 0");
  }
}

}  // namespace
