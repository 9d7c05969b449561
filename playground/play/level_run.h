#pragma once
// Plays a level on the simulated host: one definition and one run object per level object, created through the
// plug-in's exports, and the record of the frame just played. Past frames are not kept: whoever wants them takes
// each one as it is made.

#include <memory>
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

class LevelRun {
 public:
  // Throws LevelError when a plug-in cannot be loaded, or an object's parameters are unknown to its plug-in, do
  // not suit it or are refused by it.
  LevelRun(const Level& level, const std::string& pluginDir);
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  // Frame 0 is the state after Init; playFrame makes the next frame and replaces current(), while
  // frameNumber() < level().frames.
  int32_t frameNumber() const { return frameNumber_; }
  const FrameRecord& current() const { return current_; }
  void playFrame();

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
    const LevelObject* described;
    const MovementParameters* parameters;
    DefinitionPtr definition;
    std::unique_ptr<CRunMvt, HostDisposal> run;
    HostObject* obj;
  };

  const LoadedPlugin& load(const std::string& plugin, const std::string& where);
  DefinitionPtr createDefinition(const LoadedPlugin& plugin, const LevelObject& object, const std::string& where);
  void act(Mover& mover, const LevelEvent& event, std::vector<std::string>& log);
  ObjectFrame snapshot(const Mover& mover, std::vector<std::string> events);

  const Level& level_;
  std::string pluginDir_;
  SimulatedHost host_;
  std::vector<LoadedPlugin> plugins_;
  std::vector<Mover> movers_;  // declared after the libraries: destroyed first
  int32_t frameNumber_ = 0;
  FrameRecord current_;
};
