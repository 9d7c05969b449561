#pragma once
// Plays a level on the simulated host: one definition and one run object per level object, created through the
// plug-in's exports, and the record of the frame just played. Past frames are not kept: whoever wants them takes
// each one as it is made.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level.h"
#include "movement_description.h"
#include "movement_parameters.h"
#include "plugin_library.h"
#include "simulated_host.h"

class CMvt;
class CRunMvt;

// One object in one frame: where it is, its movement's state, and what it asked the host.
struct ObjectFrame {
  int32_t x, y, dir, speed, anim;
  nlohmann::json state;
  std::vector<HostCall> calls;
  std::vector<std::string> events;  // "collision: bounce with back-out", "frame 40: setSpeed 20"
};

using FrameRecord = std::vector<ObjectFrame>;

// The host calls one object made in the current frame, in the order it made them.
class CallList {
 public:
  CallList(const HostCall* first, size_t count) : first_(first), count_(count) {}
  const HostCall* begin() const { return first_; }
  const HostCall* end() const { return first_ + count_; }
  size_t size() const { return count_; }

 private:
  const HostCall* first_;
  size_t count_;
};

class LevelRun;

// What a run draws where the level leaves it to chance, what it plays, and what it takes from another run. By
// default: the level as it is.
struct RunConditions {
  // In place of the level's seed: the C library's generator and the host's direction picks start from it.
  std::optional<uint32_t> seed;
  // Objects whose Init gets this direction from the host's pick, as if their start set held it alone.
  std::vector<std::pair<size_t, int32_t>> startDirections;
  // The objects in the run (by index); empty: all. The others are left out, not even made: only a present
  // object may be asked for.
  std::vector<bool> present;
  // The present objects played each frame; empty: all of them. The others stay as their Init left them.
  std::vector<bool> moved;
  bool recordCalls = true;
  // A run whose plug-ins this one uses, which outlives it; null: this one loads them.
  const LevelRun* pluginsOf = nullptr;
  // Each object's parameters, read against pluginsOf's plug-ins, in place of the level's params; null: the level's.
  const std::vector<std::vector<ParameterSetting>>* settings = nullptr;
};

class LevelRun {
 public:
  // Throws LevelError when a plug-in cannot be loaded, or an object's parameters are unknown to its plug-in, do
  // not suit it or are refused by it.
  LevelRun(const Level& level, const std::string& pluginDir, const RunConditions& conditions = {});
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  // Frame 0 is the state after Init; playFrame makes the next frame and replaces the current one, while
  // frameNumber() < level().frames.
  int32_t frameNumber() const { return frameNumber_; }
  void playFrame();

  // The current frame, object by object, in the level's order, read where the run keeps it: the host's record
  // (x, y, dir, speed, anim), the calls, the events that acted. Valid until the next playFrame.
  size_t objectCount() const { return movers_.size(); }
  const HostObject& object(size_t i) const { return *movers_[i].obj; }
  CallList calls(size_t i) const;
  const std::vector<std::string>& events(size_t i) const { return movers_[i].events; }
  // The movement's own state, read from its run object when asked.
  nlohmann::json state(size_t i) const;
  // All of the above in one record, made when asked.
  ObjectFrame objectFrame(size_t i) const;
  FrameRecord record() const;

  const Level& level() const { return level_; }
  // Object i's plug-in's parameters, and its definition object, which the run never changes.
  const MovementParameters& parametersOf(size_t object) const { return *movers_[object].parameters; }
  CMvt& definitionOf(size_t object) const { return *movers_[object].definition; }
  // The description of object i's movement; null when its plug-in has none.
  const MovementDescription* movementOf(size_t object) const { return parametersOf(object).description(); }
  const SimulatedHost& host() const { return host_; }

 private:
  struct HostDisposal {
    void operator()(CRunMvt* run) const;
  };
  struct LoadedPlugin {
    std::string name;
    std::unique_ptr<PluginLibrary> library;
    std::unique_ptr<MovementParameters> parameters;
  };
  struct Mover {
    const LevelObject* described = nullptr;
    const MovementParameters* parameters = nullptr;
    DefinitionPtr definition;
    std::unique_ptr<CRunMvt, HostDisposal> run;
    HostObject* obj = nullptr;
    // Whether it has events at a frame, and on collision (so that its box is tested after the move): most objects
    // have neither, and their level entries then stay out of the cache.
    bool timed = false, collides = false;
    size_t firstCall = 0, endCall = 0;  // in the host's calls of the current frame
    std::vector<std::string> events;
  };

  const LoadedPlugin& load(const std::string& plugin, const std::string& where, const LevelRun* shared);
  DefinitionPtr createDefinition(const LoadedPlugin& plugin, const LevelObject& object, const std::string& where,
                                 const std::vector<ParameterSetting>* settings);
  void act(Mover& mover, const LevelEvent& event);

  const Level& level_;
  std::string pluginDir_;
  SimulatedHost host_;
  std::vector<LoadedPlugin> plugins_;
  std::vector<const LoadedPlugin*> shared_;  // another run's, in use here
  std::vector<Mover> movers_;  // declared after the libraries: destroyed first
  std::vector<size_t> played_;  // the movers played each frame
  int32_t frameNumber_ = 0;
};
