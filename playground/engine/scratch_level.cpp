/*
 * Builds a level holding a single object by writing it as JSON and parsing it, then plays it from
 * a fixed random start. A measurement takes the full params from everyParameter, replaces the ones
 * it varies, and passes the level from scratchLevel to playFresh, whose callback reads each frame
 * and decides when to stop. The C library's generator is shared by the whole process, so playFresh
 * sets it back however the run ends.
 */
#include "scratch_level.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "c_runtime_rand.h"

using nlohmann::json;

Level scratchLevel(const Level& conditions, const ScratchObject& scratch, CollisionMap scenery, int32_t frames) {
  const ObjectSetup& setup = scratch.object->setup;
  json level = {
      {"frames", frames},
      {"scenery", {{"art", json::array({"."})}}},
      {"objects",
       {{{"plugin", scratch.object->plugin},
         {"x", scratch.x},
         {"y", scratch.y},
         {"box", {{"width", setup.width}, {"height", setup.height}, {"hotX", setup.hotX}, {"hotY", setup.hotY}}},
         {"params", scratch.params},
         {"events", scratch.events}}}}};
  if (conditions.timerCoef) level["timerCoef"] = *conditions.timerCoef;
  if (conditions.seed) level["seed"] = *conditions.seed;
  // The parser sees only the one-cell art above; the caller's map replaces it afterwards and so
  // bypasses the parser's checks.
  Level made = parseLevel(level.dump(), "");
  made.scenery = std::move(scenery);
  return made;
}

json everyParameter(const MovementParameters& movement, const LevelObject& object) {
  json given = json::object();
  for (const LevelParameter& parameter : object.parameters) given[parameter.key] = parameter.value;
  return movement.levelParams(*definitionWith(movement, given));
}

uint32_t parameterWord(const json& params, const char* key) {
  const json& value = params.at(key);
  // A negative number wraps into the unsigned word: -1 gives 4294967295. A boolean gives 1 or 0.
  return value.is_boolean() ? value.get<bool>() : static_cast<uint32_t>(value.get<int64_t>());
}

size_t stateFieldIndex(const MovementDescription& movement, const char* name) {
  const size_t at = description::stateIndex(movement, name);
  if (at == movement.state.size()) throw std::logic_error(std::string("no state field ") + name);
  return at;
}

namespace {

#if defined(_WIN32)
// msvcrt's own generator keeps its state to itself; there the command line, which plays nothing else while it
// measures, leaves it at a new process's.
unsigned int generatorState() { return kCRuntimeRandStart; }
#else
unsigned int generatorState() { return cRuntimeRandState(); }
#endif

}  // namespace

void playFresh(const Level& level, const std::string& pluginDir, const std::function<bool(const LevelRun&)>& seen) {
  // Must be read before srand overwrites it.
  const unsigned int randState = generatorState();
  std::srand(kCRuntimeRandStart);
  try {
    // Built after seeding, so draws made during construction also start from the fixed state.
    LevelRun run(level, pluginDir);
    while (seen(run) && run.frameNumber() < level.frames) run.playFrame();
  } catch (...) {
    std::srand(randState);
    throw;
  }
  std::srand(randState);
}
