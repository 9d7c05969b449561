// Every movement draws from the host's DirFromMask and from the C library's generator only what its description
// says (RandomDraws): the search plays only the runs that can differ on that word, and leaves out objects that draw
// nothing while they play. Each movement is played in a walled box, turned by every runtime action in turn, with
// start and phase sets of four directions and a random share of 20.

#include <gtest/gtest.h>

#include <cstdlib>

#include "c_runtime_rand.h"
#include "level.h"
#include "level_run.h"
#include "listed_movements.h"
#include "movements.h"

using nlohmann::json;

namespace {

constexpr uint32_t kFourAxes = 0x01010101u;

std::string boxedLevel(const MovementDescription& movement) {
  json art = json::array();
  for (int row = 0; row < 24; ++row) art.push_back(row == 0 || row == 23 ? std::string(24, '#') : "#" + std::string(22, '.') + "#");
  json params = json::object();
  for (const NewObjectSetting& setting : movement.newObject.params) {
    const ParameterDescription& parameter = movement.parameters[description::parameterIndex(movement, setting.key)];
    params[setting.key] = parameter.unit == Unit::Switch ? json(setting.value != 0) : json(setting.value);
  }
  const RandomDraws& draws = movement.draws;
  params[draws.startDirectionsKey] = {0, 8, 16, 24};
  if (draws.phaseDirectionsKey) params[draws.phaseDirectionsKey] = {0, 8, 16, 24};
  if (draws.shareKey) params[draws.shareKey] = 20;
  json events = json::array({{{"on", "collision"}, {"do", "bounce"}, {"backOut", true}}});
  int frame = 20;
  for (const EventActionWords& action : eventActions()) {
    json event = {{"at", frame}, {"do", action.name}};
    if (action.takesValue) event["value"] = action.action == EventAction::SetDirection ? 8 : 5;
    events.push_back(event);
    frame += 30;
  }
  const BoxDescription& box = movement.newObject.box;
  json object = {{"plugin", movement.name}, {"x", 48}, {"y", 48},
                 {"box", {{"width", box.width}, {"height", box.height}, {"hotX", box.hotX}, {"hotY", box.hotY}}},
                 {"params", params}, {"events", events}};
  return json{{"frames", 400}, {"scenery", {{"cell", 4}, {"art", art}}}, {"objects", {object}}}.dump();
}

TEST(RandomDrawsTest, EachMovementDrawsWhatItsDescriptionSays) {
  for (const MovementDescription* movement : describedMovements()) {
    if (!isListedMovement(movement->name)) continue;
    SCOPED_TRACE(movement->name);
    const RandomDraws& draws = movement->draws;
    ASSERT_NE(draws.when, DrawnWhen::Unstated);
    const Level level = parseLevel(boxedLevel(*movement), "draws.json");
    std::srand(kCRuntimeRandStart);
    LevelRun run(level, MVX_PLUGIN_DIR);
    std::vector<uint32_t> masks;
    for (const HostCall& call : run.calls(0)) {
      if (call.service == HostService::DirFromMask) masks.push_back(static_cast<uint32_t>(call.args[0]));
    }
    EXPECT_EQ(masks, std::vector<uint32_t>{kFourAxes}) << "Init picks its direction once, from the start set";
    int phaseDraws = 0, randDraws = cRuntimeRandState() != kCRuntimeRandStart;
    while (run.frameNumber() < level.frames) {
      const unsigned int before = cRuntimeRandState();
      run.playFrame();
      randDraws += cRuntimeRandState() != before;
      for (const HostCall& call : run.calls(0)) {
        if (call.service != HostService::DirFromMask) continue;
        ++phaseDraws;
        EXPECT_EQ(static_cast<uint32_t>(call.args[0]), kFourAxes) << "a phase's direction, from the phase set";
      }
    }
    if (draws.when == DrawnWhen::AtStart) {
      EXPECT_EQ(phaseDraws, 0) << "nothing drawn from the host after Init";
      EXPECT_EQ(randDraws, 0) << "nothing drawn from the C library's generator";
    } else {
      EXPECT_GT(phaseDraws, 1) << "it goes on drawing as it plays";
      EXPECT_GT(randDraws, 1);
    }
  }
}

}  // namespace
