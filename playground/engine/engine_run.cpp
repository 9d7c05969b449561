/*
 * Plays one level frame by frame and reports the level's settings and each frame's object state.
 * The C library's generator is shared with other runs, so step() puts back this run's saved state,
 * plays, and saves it again. restart() builds a new LevelRun and the state that goes with it;
 * paint() and a backward seek() go through it, because frames are only played forwards.
 * takePositions() refreshes the arrays the accessors hand out, after a restart and after each
 * frame.
 */
#include "engine_run.h"

#include <algorithm>
#include <cstdlib>

#include "c_runtime_rand.h"
#include "figure_words.h"
#include "linked_plugins.h"

using nlohmann::json;

namespace {

json eventOf(const LevelEvent& event) {
  json entry = event.atFrame ? json{{"at", *event.atFrame}} : json{{"on", "collision"}};
  const EventActionWords& words = wordsOf(event.action);
  entry["do"] = words.name;
  if (words.takesBackOut) entry["backOut"] = event.backOut;
  if (words.takesValue) entry["value"] = event.value;
  return entry;
}

}  // namespace

EngineRun::EngineRun(Level level) : level_(std::make_unique<Level>(std::move(level))) { restart(); }

// The scenery has to be replaced before restart(), which builds the run on the level as it then
// stands.
EngineRun::EngineRun(Level level, CollisionMap scenery) : level_(std::make_unique<Level>(std::move(level))) {
  level_->scenery = std::move(scenery);
  restart();
}

json EngineRun::description() const {
  json objects = json::array();
  for (size_t i = 0; i < level_->objects.size(); ++i) {
    const LevelObject& object = level_->objects[i];
    json events = json::array();
    for (const LevelEvent& event : object.events) events.push_back(eventOf(event));
    objects.push_back({{"name", object.name},
                       {"plugin", object.plugin},
                       {"x", object.setup.x},
                       {"y", object.setup.y},
                       {"box",
                        {{"width", object.setup.width},
                         {"height", object.setup.height},
                         {"hotX", object.setup.hotX},
                         {"hotY", object.setup.hotY}}},
                       {"params", run_->parametersOf(i).levelParams(run_->definitionOf(i))},
                       {"events", std::move(events)}});
  }
  return {{"title", level_->title},
          {"width", level_->scenery.width()},
          {"height", level_->scenery.height()},
          {"frames", level_->frames},
          {"timerCoef", level_->timerCoef ? json(*level_->timerCoef) : json()},
          {"frameSeconds", frameSeconds(level_->timerCoef)},
          {"seed", level_->seed ? json(*level_->seed) : json()},
          {"objects", std::move(objects)}};
}

bool EngineRun::step() {
  if (run_->frameNumber() >= level_->frames) return false;
  std::srand(randState_);
  run_->playFrame();
  randState_ = cRuntimeRandState();
  takePositions();
  return true;
}

// From frame 50, seek(20) restarts and plays 20 frames, while seek(60) plays 10 more. The clamp
// also ends the loop, as step() plays nothing past the last frame.
void EngineRun::seek(int32_t n) {
  n = std::clamp(n, 0, level_->frames);
  if (n < run_->frameNumber()) restart();
  while (run_->frameNumber() < n) step();
}

void EngineRun::paint(int32_t x, int32_t y, int32_t width, int32_t height, bool solid) {
  // The run's host shares the level's scenery: without it the level's is edited where it lies, not copied.
  run_.reset();
  level_->scenery.fill(x, y, width, height, solid);
  restart();
}

void EngineRun::restart() {
  run_.reset();
  // As in a new process, unless the level seeds it.
  std::srand(kCRuntimeRandStart);
  run_ = std::make_unique<LevelRun>(*level_, kLinkedPluginDir);
  // Read after the run is built, so that whatever seeding or drawing its construction did is part
  // of the state the first step() puts back.
  randState_ = cRuntimeRandState();
  solids_.assign(run_->objectCount(), SolidWatch());
  takePositions();
}

// Each object takes five consecutive numbers, so object 2 starts at index 10. The watches are
// replaced on restart, so no observation carries over into the replay.
void EngineRun::takePositions() {
  positions_.resize(run_->objectCount() * 5);
  insideSolid_.resize(run_->objectCount());
  int32_t* position = positions_.data();
  for (size_t i = 0; i < run_->objectCount(); ++i, position += 5) {
    const HostObject& object = run_->object(i);
    insideSolid_[i] = solids_[i].observe(run_->host(), object) ? 1 : 0;
    position[0] = object.x;
    position[1] = object.y;
    position[2] = object.dir;
    position[3] = object.speed;
    position[4] = object.anim;
  }
}
