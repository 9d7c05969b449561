#include "jump_figures.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "c_runtime_rand.h"
#include "level_run.h"
#include "linked_definition.h"
#include "parameter_block.h"

using nlohmann::json;

namespace {

constexpr int32_t kGroundWidth = 4096;  // the widest scenery a level may have
constexpr int32_t kGroundY = 2;  // the first solid row; above the scenery is free, so a jump may rise out of it
constexpr int32_t kGroundDepth = 16;  // deeper than a frame's fall at the Vaulter's top speed
constexpr int32_t kTakeOffFrame = 4;    // frames before it to land and settle on the ground
constexpr int32_t kOnGround = 1;        // the Vaulter's state while it walks

// A 1 x 1 walker starting in the top row of a floor that spans the scenery, so that it lands at once.
Level flatGround(const json& params) {
  json walker = params;
  walker["initDirMask"] = json::array({0});
  std::string row(kGroundWidth, '.');
  json art = json::array();
  for (int32_t y = 0; y < kGroundY; ++y) art.push_back(row);
  for (int32_t y = 0; y < kGroundDepth; ++y) art.push_back(std::string(kGroundWidth, '#'));
  const json level = {
      {"frames", kMaxFrames},
      {"scenery", {{"art", std::move(art)}}},
      {"objects",
       {{{"plugin", "Vaulter"},
         {"x", 1},
         {"y", kGroundY},
         {"box", {{"width", 1}, {"height", 1}}},
         {"params", std::move(walker)},
         {"events", {{{"at", kTakeOffFrame}, {"do", "start"}}}}}}}};
  return parseLevel(level.dump(), "");
}

int32_t vaulterState(const ObjectFrame& frame) { return std::atoi(frame.state.at(0).get<std::string>().c_str()); }

}  // namespace

json jumpFigures(const json& params) {
  // Checks the params as the property grid reads them, with messages naming the parameter.
  const json complete = levelParams(*linkedDefinition("Vaulter", params), "Vaulter", "params");
  const Level level = flatGround(params);
  const unsigned int randState = cRuntimeRandState();
  LevelRun run(level, "linked");
  while (run.frameNumber() < kTakeOffFrame - 1) run.playFrame();
  const ObjectFrame before = run.current().at(0);
  json figures = {{"height", nullptr},
                  {"distance", nullptr},
                  {"frames", nullptr},
                  {"wallDistance", complete.at("wallDistance")},
                  {"holeDistance", complete.at("holeDistance")}};
  int32_t highest = before.y;
  while (run.frameNumber() < level.frames) {
    run.playFrame();
    const ObjectFrame& now = run.current().at(0);
    highest = std::min(highest, now.y);
    if (now.x >= kGroundWidth) break;
    if (vaulterState(now) == kOnGround && run.frameNumber() > kTakeOffFrame) {
      figures["height"] = before.y - highest;
      figures["distance"] = now.x - before.x;
      figures["frames"] = run.frameNumber() - kTakeOffFrame + 1;
      break;
    }
  }
  // The Vaulter draws no random numbers, but the generator is shared with the open runs: leave it as it was.
  std::srand(randState);
  return figures;
}
