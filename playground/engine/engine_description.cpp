#include "engine_description.h"

#include <string>

#include "level.h"
#include "level_words.h"
#include "linked_movements.h"
#include "property_rows.h"
#include "scenery.h"
#include "strict_json.h"
#include "tuning_results.h"

using nlohmann::json;

namespace {

// With the bytes and sizes the loader takes at most, so that the page can refuse at once, in the loader's words, a
// file or a link's inflated text over maxLevelBytes and a picture over maxPictureBytes, before it reads or inflates
// any further.
json limits() {
  return {{"maxObjects", kMaxObjects},   {"maxFrames", kMaxFrames},         {"maxScenerySide", kMaxSceneryPixels},
          {"maxCell", kMaxCell},         {"maxBoxSide", kMaxBoxSide},       {"maxHotSpot", kMaxHotSpot},
          {"minPosition", INT16_MIN},    {"maxPosition", INT16_MAX},        {"maxTimerCoef", kMaxTimerCoef},
          {"maxSeed", UINT32_MAX},       {"maxGoals", kMaxGoals},           {"maxRegionSide", kMaxRegionSide},
          {"defaultMaxTries", kDefaultMaxTries}, {"maxTries", kMostTries}, {"maxProposals", kMaxProposals},
          {"defaultMaxSeconds", kDefaultMaxSeconds}, {"maxSeconds", kMostSeconds}, {"seeds", kSeeds},
          {"maxLevelBytes", kMaxLevelBytes}, {"maxPictureBytes", kMaxPictureFileBytes},
          {"maxPictureDataBytes", kMaxPictureDataBytes}, {"maxNesting", kMaxJsonNesting},
          {"maxValues", kMaxJsonValues}, {"maxTextBytes", kMaxJsonTextBytes}};
}

const char* figureName(FigureKind kind) {
  switch (kind) {
    case FigureKind::Jump: return "jump";
    case FigureKind::Lap: return "lap";
    case FigureKind::Phases: return "phases";
  }
  return "?";
}

// A new object's box, its settings by level key in the level file's words, whether it meets the scenery only
// through collision events, and the direction set it starts with towards the scenery (null: none).
json newObjectOf(const MovementParameters& movement, const MovementDescription& described) {
  const BoxDescription& box = described.newObject.box;
  json params = json::object();
  for (const NewObjectSetting& setting : described.newObject.params) {
    params[setting.key] = movement.levelValue(*movement.find(setting.key), static_cast<uint32_t>(setting.value));
  }
  return {{"box", {{"width", box.width}, {"height", box.height}, {"hotX", box.hotX}, {"hotY", box.hotY}}},
          {"params", std::move(params)},
          {"testsNoScenery", described.newObject.testsNoScenery},
          {"towardsSurface", described.newObject.towardsSurface ? json(described.newObject.towardsSurface) : json()}};
}

// The parameter that sets where an object starts facing: the set GetDirMask answers, unless the movement draws each
// moving phase's direction from it, where a set of one direction would fix every phase rather than the start.
json startDirectionsOf(const MovementDescription& described) {
  for (const FigureDescription& figure : described.figures) {
    if (figure.kind == FigureKind::Phases && std::string(figure.directionKey) == described.dirMaskKey) return nullptr;
  }
  return described.dirMaskKey;
}

json movementOf(const std::string& plugin) {
  const MovementParameters& movement = linkedMovement(plugin);
  const MovementDescription* described = movement.description();
  json state = json::array(), figures = json::array(), newObject, startDirections;
  if (described) {
    startDirections = startDirectionsOf(*described);
    for (const StateField& field : described->state) state.push_back(field.name);
    for (const FigureDescription& figure : described->figures) figures.push_back(figureName(figure.kind));
    newObject = newObjectOf(movement, *described);
  }
  return {{"plugin", plugin},
          {"newObject", std::move(newObject)},
          {"startDirections", std::move(startDirections)},
          {"properties", propertyRows(movement, *movement.create())},
          {"state", std::move(state)},
          {"figures", std::move(figures)}};
}

}  // namespace

json engineDescription() {
  json directions = json::array();
  for (const ValueName& direction : kDirectionNames) {
    directions.push_back({{"value", direction.value}, {"name", direction.name}});
  }
  json actions = json::array();
  for (const EventActionWords& action : eventActions()) {
    actions.push_back({{"name", action.name}, {"backOut", action.takesBackOut}, {"value", action.takesValue}});
  }
  json movements = json::array();
  for (const std::string& plugin : linkedMovementNames()) movements.push_back(movementOf(plugin));
  json kinds = json::array();
  for (const GoalKind kind : goalKinds()) kinds.push_back(goalKindName(kind));
  return {{"limits", limits()},
          {"directions", std::move(directions)},
          {"eventActions", std::move(actions)},
          {"goalKinds", std::move(kinds)},
          {"movements", std::move(movements)}};
}
