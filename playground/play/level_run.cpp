/*
 * Plays a level by driving plug-in movements against a simulated host. Construction loads the
 * plug-ins, builds each object's definition and run object, and calls Init; each playFrame then
 * applies events and calls Move. The host keeps one list of calls for all objects, and each mover
 * remembers its slice of it. That list is cleared at the start of a frame, so results have to be
 * read or recorded before the next one.
 */
#include "level_run.h"

#include <algorithm>
#include <cstdlib>

#include "level_error.h"
#include "mvt.h"
#include "run_mvt.h"
#include "run_state.h"

// The run object was made by the plug-in's CreateRunMovement, so it is told to destroy itself
// rather than being deleted from here.
void LevelRun::HostDisposal::operator()(CRunMvt* run) const { run->Destroy(); }

LevelRun::LevelRun(const Level& level, const std::string& pluginDir, const RunConditions& conditions)
    : level_(level), pluginDir_(pluginDir), host_(level.scenery) {
  host_.setTimerBased(level.timerCoef.has_value(), level.timerCoef.value_or(1.0));
  // A seed in the conditions wins over the level's own. It is set before any Init, so that
  // direction picks made there repeat too. srand acts on the whole process, so building another
  // seeded run restarts that sequence.
  if (const std::optional<uint32_t> seed = conditions.seed ? conditions.seed : level.seed) {
    host_.seedDirections(*seed);
    std::srand(*seed);
  }
  host_.record(conditions.recordCalls);
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const LevelObject& described = level.objects[i];
    Mover mover;
    // Points into the caller's level, whose objects must stay in place for as long as this run is
    // used.
    mover.described = &described;
    // An absent object still gets an empty mover, so that indices in movers_ match those of the
    // level. Objects beyond the end of `present` count as present.
    if (i < conditions.present.size() && !conditions.present[i]) {
      movers_.push_back(std::move(mover));
      continue;
    }
    const std::string where = level.path + ": objects[" + std::to_string(i) + "]";
    const LoadedPlugin& plugin = load(described.plugin, where + ".plugin", conditions.pluginsOf);
    mover.parameters = plugin.parameters.get();
    mover.definition =
        createDefinition(plugin, described, where, conditions.settings ? &(*conditions.settings)[i] : nullptr);
    for (const LevelEvent& event : described.events) {
      // Noted once so that playFrame can skip the event list, and the collision test, for objects
      // that don't need them.
      mover.timed = mover.timed || event.atFrame;
      mover.collides = mover.collides || !event.atFrame;
    }
    mover.run.reset(mover.definition->CreateRunMovement());
    if (!mover.run) throw LevelError(where + ".plugin", described.plugin + " gave no run object");
    mover.obj = host_.addObject(described.setup);
    // An object left out of played_ is still initialised and stays on the host, but gets no Move
    // and no events.
    if (i >= conditions.moved.size() || conditions.moved[i]) played_.push_back(i);
    for (const auto& [object, dir] : conditions.startDirections) {
      // The forced direction is set just before this object's Init and lifted right after it, so
      // it doesn't reach the next object.
      if (object == i) host_.forcePicks(dir);
    }
    // Slices are kept as indices because the host's list grows as calls are recorded.
    mover.firstCall = host_.calls().size();
    mover.run->Init(mover.definition.get(), mover.obj);
    mover.endCall = host_.calls().size();
    host_.forcePicks(std::nullopt);
    movers_.push_back(std::move(mover));
  }
}

LevelRun::~LevelRun() = default;

const LevelRun::LoadedPlugin& LevelRun::load(const std::string& plugin, const std::string& where,
                                             const LevelRun* shared) {
  for (const LoadedPlugin& loaded : plugins_) {
    if (loaded.name == plugin) return loaded;
  }
  // Looks among plug-ins opened here, then those already borrowed, then those `shared` opened
  // itself. Only pointers to borrowed entries are kept, so the run they come from has to outlive
  // this one.
  for (const LoadedPlugin* loaded : shared_) {
    if (loaded->name == plugin) return *loaded;
  }
  if (shared) {
    for (const LoadedPlugin& loaded : shared->plugins_) {
      if (loaded.name != plugin) continue;
      shared_.push_back(&loaded);
      return loaded;
    }
  }
  // The folder is listed only once the lookups have failed; the names also go into the message.
  const std::vector<std::string> present = pluginsIn(pluginDir_);
  if (std::find(present.begin(), present.end(), plugin) == present.end()) {
    std::string list;
    for (const std::string& name : present) list += (list.empty() ? "" : ", ") + name;
    throw LevelError(where, "there is no plug-in " + plugin + " in " + pluginDir_ + " (" +
                                (list.empty() ? "it holds none" : "it holds " + list) + ")");
  }
  const std::string path = pluginPath(pluginDir_, plugin);
  std::string error;
  std::unique_ptr<PluginLibrary> library = PluginLibrary::open(path, error);
  if (!library) throw LevelError(where, "cannot load the plug-in " + plugin + " from " + path + ": " + error);
  if (library->exports().GetNumberOfMvts() < 1) throw LevelError(where, path + " holds no movement");
  std::unique_ptr<MovementParameters> parameters;
  try {
    parameters = std::make_unique<MovementParameters>(plugin, library->exports());
  } catch (const LevelError& error) {
    throw LevelError(where, error.what());
  }
  plugins_.push_back({plugin, std::move(library), std::move(parameters)});
  return plugins_.back();
}

DefinitionPtr LevelRun::createDefinition(const LoadedPlugin& plugin, const LevelObject& object,
                                         const std::string& where, const std::vector<ParameterSetting>* given) {
  DefinitionPtr definition;
  try {
    definition = plugin.parameters->create();
  } catch (const LevelError& error) {
    throw LevelError(where + ".plugin", error.what());
  }
  std::vector<ParameterSetting> settings;
  try {
    // Settings given by the caller replace the level's parameters entirely; those are then not
    // even read.
    if (!given) settings = plugin.parameters->readAll(object.parameters);
  } catch (const LevelError& error) {
    throw LevelError(level_.path, error.what());
  }
  plugin.parameters->apply(*definition, given ? *given : settings, where + ".params");
  return definition;
}

void LevelRun::playFrame() {
  // Once the level's last frame is played, further calls change nothing, and the last frame's
  // calls and events remain readable.
  if (frameNumber_ >= level_.frames) return;
  const int32_t frame = frameNumber_ + 1;
  host_.clearCalls();
  // The calls of Init are gone: an object not played has none from now on.
  if (frameNumber_ == 0) {
    for (Mover& mover : movers_) mover.firstCall = mover.endCall = 0;
  }
  for (const size_t played : played_) {
    Mover& mover = movers_[played];
    mover.firstCall = host_.calls().size();
    mover.events.clear();
    if (mover.timed) {
      for (const LevelEvent& event : mover.described->events) {
        // Frames count from 1. Timed events act before Move, so an event at frame 1 already
        // affects the first movement.
        if (event.atFrame == frame) act(mover, event);
      }
    }
    mover.run->Move(mover.obj);
    // Tested once, where Move left the object. All the collision events then act in order, even if
    // the first one frees it.
    if (mover.collides && !host_.boxIsFree(mover.obj, mover.obj->x, mover.obj->y)) {
      for (const LevelEvent& event : mover.described->events) {
        if (!event.atFrame) act(mover, event);
      }
    }
    // The slice is closed after the events, so host calls made by them are included.
    mover.endCall = host_.calls().size();
  }
  frameNumber_ = frame;
}

void LevelRun::act(Mover& mover, const LevelEvent& event) {
  CRunMvt& run = *mover.run;
  HostObject* obj = mover.obj;
  switch (event.action) {
    case EventAction::Stop: run.Stop(obj, event.backOut); break;
    case EventAction::Bounce: run.Bounce(obj, event.backOut); break;
    case EventAction::Reverse: run.Reverse(obj); break;
    case EventAction::Start: run.Start(obj); break;
    case EventAction::SetSpeed: run.SetSpeed(obj, event.value); break;
    case EventAction::SetDirection: run.SetDirection(obj, event.value); break;
    case EventAction::SetGravity: run.SetGravity(obj, event.value); break;
  }
  // The description is built after the action, as in "collision: " followed by the action's name
  // and, where it applies, " with back-out" or the value.
  std::string text = event.atFrame ? "frame " + std::to_string(*event.atFrame) + ": " : "collision: ";
  const EventActionWords& words = wordsOf(event.action);
  text += words.name;
  if (event.backOut) text += " with back-out";
  if (words.takesValue) text += " " + std::to_string(event.value);
  mover.events.push_back(text);
}

CallList LevelRun::calls(size_t i) const {
  const Mover& mover = movers_[i];
  // A view into the host's list, not a copy: the next playFrame clears what it shows.
  return {host_.calls().data() + mover.firstCall, mover.endCall - mover.firstCall};
}

nlohmann::json LevelRun::state(size_t i) const {
  const Mover& mover = movers_[i];
  return stateOf(mover.parameters->description(), mover.run.get());
}

// Needs an object that is present, as an absent one has no host object. The calls are copied, so
// the result outlasts the frame.
ObjectFrame LevelRun::objectFrame(size_t i) const {
  const HostObject& obj = *movers_[i].obj;
  const CallList list = calls(i);
  return {obj.x, obj.y, obj.dir, obj.speed, obj.anim, state(i), {list.begin(), list.end()}, events(i)};
}

FrameRecord LevelRun::record() const {
  FrameRecord frame;
  for (size_t i = 0; i < movers_.size(); ++i) frame.push_back(objectFrame(i));
  return frame;
}
