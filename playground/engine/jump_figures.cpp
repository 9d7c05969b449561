#include "jump_figures.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "c_runtime_rand.h"
#include "level_error.h"
#include "level_run.h"
#include "linked_movements.h"
#include "linked_plugins.h"
#include "scenery.h"

using nlohmann::json;

namespace {

// The walker truncates y + vSpeed toward zero, so a jump's figures depend on the sign of y: the ground lies far
// below the origin, as in a level, and a jump stays at positive y unless it rises past the top of the scenery.
constexpr int32_t kCell = 64;
constexpr int32_t kGroundCells = kMaxSceneryPixels / kCell;  // the widest and tallest scenery a level may have
constexpr int32_t kGroundWidth = kGroundCells * kCell;
constexpr int32_t kGroundY = (kGroundCells - 1) * kCell;  // the top of the floor, its last row of cells
constexpr int32_t kTakeOffFrame = 4;  // frames before it to land and settle on the ground

const FigureDescription& jumpOf(const MovementParameters& movement) {
  if (movement.description()) {
    for (const FigureDescription& figure : movement.description()->figures) {
      if (figure.kind == FigureKind::Jump) return figure;
    }
  }
  throw LevelError("plugin", movement.plugin() + " does not jump");
}

// A 1 x 1 walker facing right, starting in the top row of a floor that spans the scenery, so that it lands at once.
Level flatGround(const MovementParameters& movement, const FigureDescription& jump, const json& params) {
  json walker = params;
  walker[jump.directionKey] = json::array({0});
  json art = json::array();
  for (int32_t row = 0; row + 1 < kGroundCells; ++row) art.push_back(std::string(kGroundCells, '.'));
  art.push_back(std::string(kGroundCells, '#'));
  const json level = {
      {"frames", kMaxFrames},
      {"scenery", {{"art", std::move(art)}, {"cell", kCell}}},
      {"objects",
       {{{"plugin", movement.plugin()},
         {"x", 1},
         {"y", kGroundY},
         {"box", {{"width", 1}, {"height", 1}}},
         {"params", std::move(walker)},
         {"events", {{{"at", kTakeOffFrame}, {"do", "start"}}}}}}}};
  return parseLevel(level.dump(), "");
}

}  // namespace

json jumpFigures(const MovementParameters& movement, const json& params) {
  const FigureDescription& jump = jumpOf(movement);
  // Checks the params with messages naming the parameter, before the measuring level does.
  definitionWith(movement, params);
  const size_t onGround = description::stateIndex(*movement.description(), jump.stateField);
  const Level level = flatGround(movement, jump, params);
  const unsigned int randState = cRuntimeRandState();
  LevelRun run(level, kLinkedPluginDir);
  while (run.frameNumber() < kTakeOffFrame - 1) run.playFrame();
  const ObjectFrame before = run.current().at(0);
  json figures = {{"height", nullptr}, {"distance", nullptr}, {"frames", nullptr}};
  int32_t highest = before.y;
  while (run.frameNumber() < level.frames) {
    run.playFrame();
    const ObjectFrame& now = run.current().at(0);
    highest = std::min(highest, now.y);
    if (now.x >= kGroundWidth) break;
    if (now.state.at(onGround) == jump.stateValue && run.frameNumber() > kTakeOffFrame) {
      figures["height"] = before.y - highest;
      figures["distance"] = now.x - before.x;
      figures["frames"] = run.frameNumber() - kTakeOffFrame;  // in the air, as the README counts them
      break;
    }
  }
  // The walker draws no random numbers, but the generator is shared with the open runs: leave it as it was.
  std::srand(randState);
  return figures;
}
