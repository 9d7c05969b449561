/*
 * Answers a jump question for one object of a level and words the answer for the terminal.
 * findJumpTargets loads the level, collects the asked figures into a JSON object and passes them
 * with the object's parameters to jumpTargets. The JSON that comes back drives everything printed:
 * three helpers word the settings, the asked figures and the measured ones. The same JSON then
 * goes unchanged to the report file.
 */
#include "jump_target_command.h"

#include <cstdio>
#include <tuple>

#include "jump_targets.h"
#include "level.h"
#include "level_run.h"
#include "report_file.h"
#include "tuning_search.h"

using nlohmann::json;

namespace {

std::string settingsText(const json& params) {
  std::string text;
  // The separator goes in only once there is text, so {"gravity":3,"speed":2} becomes "gravity 3,
  // speed 2"; no parameters give an empty string.
  for (const auto& [key, value] : params.items()) text += (text.empty() ? "" : ", ") + key + " " + value.dump();
  return text;
}

// "a rise of 50 px, a gap of 60 px".
std::string askedText(const json& targets) {
  std::string text;
  for (const auto& [key, words, unit] : {std::tuple{"rise", "a rise of ", " px"}, std::tuple{"airtime", "", " frames in the air"},
                                         std::tuple{"gap", "a gap of ", " px"}}) {
    // Words only the figures asked for, in this fixed order whatever the order in the JSON.
    if (targets.contains(key)) text += (text.empty() ? "" : ", ") + std::string(words) + targets[key].dump() + unit;
  }
  return text;
}

// "rises 54 px (2 px more), 60 frames in the air, gets over a gap of 35 px": each figure, and how far off an asked one is.
std::string measuredText(const json& proposal) {
  const auto figure = [&](const char* key, const std::string& before, const std::string& unit) {
    std::string text = before + proposal[key].dump() + " " + unit;
    const json& off = proposal["off"];
    // A figure that was not asked for has no entry in "off", and an exact one has 0; both are
    // printed without a bracket.
    if (off.contains(key) && off[key] != 0) {
      const int64_t by = off[key].get<int64_t>();
      // The sign becomes a word: -1 for the airtime gives "(1 frame less)", 2 for the rise gives
      // "(2 px more)". Only "frames" has a singular.
      const int64_t away = by < 0 ? -by : by;
      text += " (" + std::to_string(away) + " " + (away == 1 && unit == "frames" ? "frame" : unit) +
              (by < 0 ? " less" : " more") + ")";
    }
    return text;
  };
  std::string text = figure("rise", "rises ", "px") + ", " + figure("airtime", "", "frames") + " in the air";
  if (proposal.contains("gap")) text += ", gets over a gap of " + figure("gap", "", "px");
  return text;
}

}  // namespace

void findJumpTargets(const JumpTargetOptions& options) {
  const Level level = loadLevel(options.level);
  const size_t object = objectNamed(level, options.object);
  // Constructed before the measuring, so that anything it throws ends the run before that work is
  // done.
  ReportFile file(options.out, level, options.level);
  json targets = json::object();
  // 0 means not asked for, so such a figure gets no key and askedText leaves it out.
  if (options.rise) targets["rise"] = options.rise;
  if (options.gap) targets["gap"] = options.gap;
  if (options.airtime) targets["airtime"] = options.airtime;
  // Loads the plug-ins and checks the level's params, as playing it does; the measures play on the same plug-ins.
  const LevelRun run(level, options.pluginDir);
  const json answer = jumpTargets(level, object, run.parametersOf(object), options.pluginDir, targets);

  const json& proposals = answer["proposals"];
  const std::string name = level.objects[object].name + " (object " + std::to_string(object) + ", " +
                           level.objects[object].plugin + ")";
  const json& counts = answer["measured"];
  const std::string measured = counts["jumps"].dump() + " jumps and " + counts["gaps"].dump() + " gaps measured";
  std::string text;
  // Three outcomes: "exact" counts the settings that meet every asked figure, proposals without an
  // exact one are the nearest, and no proposals at all means no measured jump landed.
  if (answer["exact"] != 0) {
    const bool one = answer["exact"] == 1;
    text = name + ": " + answer["exact"].dump() + (one ? " setting gives " : " settings give ") +
           askedText(answer["targets"]) + " (" + measured + ")\n";
  } else if (!proposals.empty()) {
    text = name + ": no settings measured give exactly " + askedText(answer["targets"]) + " (" + measured +
           "); the nearest:\n";
  } else {
    text = name + ": no settings measured land (" + measured + ")\n";
  }
  for (size_t i = 0; i < proposals.size(); ++i) {
    text += "  " + std::to_string(i + 1) + "  " + settingsText(proposals[i]["params"]) + ": " + measuredText(proposals[i]) + "\n";
  }
  std::fputs(text.c_str(), stdout);
  file.write(answer);
}
