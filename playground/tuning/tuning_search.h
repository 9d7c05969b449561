#pragma once
// One search for the settings of one object of a level, or of a group of objects tuned alike: what it may
// change, what every try checks (every object's goals, and that a tuned object that is no ghost never goes
// inside solid scenery), the plan of tries, and each setting in a level's words. Read-only once made, so that
// threads may share it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "candidate_plan.h"
#include "goal_tracker.h"
#include "level.h"
#include "level_run.h"
#include "random_picks.h"
#include "search_space.h"

// The allowance of tries a search has unless told otherwise, and the most it may be given.
constexpr uint64_t kDefaultMaxTries = 20000;
constexpr uint64_t kMostTries = 100000000;
// The time a search has unless told otherwise, what a game maker waits for, and the most it may be given; at the
// bound it answers with the best it found so far.
constexpr int32_t kDefaultMaxSeconds = 20;
constexpr int32_t kMostSeconds = 3600;

// How a setting ranks among those that meet the goals: fewest parameters changed, then the most room on every
// side for its changed numbers (the middle of what works, relative to each range), then the smallest change
// relative to each range (TunedParameter::change, summed), then the plan's order.
struct RankKey {
  uint32_t changed;
  double margin;
  double change;
  uint64_t index;
  bool operator<(const RankKey& other) const;
};

// What a search tunes: one object, or the members of a group.
struct SearchTarget {
  std::vector<size_t> members;  // in the level's order
  std::string group;            // empty for one object
};

// The object a command line or a page names, by its name (the first of that name) or index; searchTarget also a
// group by its name. Throw LevelError naming what there is.
size_t objectNamed(const Level& level, const std::string& name);
SearchTarget searchTarget(const Level& level, const std::string& name);

class TuningSearch {
 public:
  // Throws LevelError when the target has no goals, or its tune list names what its grid does not edit.
  TuningSearch(const Level& level, const SearchTarget& target, const std::string& pluginDir, uint64_t maxTries);

  const Level& level() const { return level_; }
  const SearchTarget& target() const { return target_; }
  size_t object() const { return target_.members.front(); }
  const std::string& pluginDir() const { return pluginDir_; }
  const SearchSpace& space() const { return *space_; }
  const CandidatePlan& plan() const { return *plan_; }
  // True when the plan tries every setting of the space.
  bool exhaustive() const { return plan_->size() == space_->size(); }

  // What every try checks, object by object (only those with something to check), and which objects that is.
  const std::vector<Watch>& watches() const { return watches_; }
  const std::vector<bool>& watched() const { return watched_; }
  // What chance can change for each object with the setting given to the target.
  std::vector<ObjectChance> chances(const Setting& setting) const;

  // A member's params with the setting: every parameter of the movement by level key.
  nlohmann::json params(const Setting& setting, size_t member) const;
  // Every object's parameters with the setting given to the target, read against the reference run's plug-ins.
  std::vector<std::vector<ParameterSetting>> settingsFor(const Setting& setting) const;
  // The level as loaded, whose plug-ins every try's runs take.
  const LevelRun& reference() const { return *reference_; }
  // {key: value} for the parameters the setting changes.
  nlohmann::json changed(const Setting& setting) const;
  // The setting's rank, with the margin it was found to have.
  RankKey rank(const Setting& setting, uint64_t index, double margin) const;
  uint32_t changeCount(const Setting& setting) const;

 private:
  std::vector<ParameterSetting> settingsOf(const Setting& setting) const;

  const Level& level_;
  SearchTarget target_;
  std::string pluginDir_;
  std::unique_ptr<LevelRun> reference_;  // the objects' own settings; keeps the plug-ins loaded for every try
  std::vector<std::vector<ParameterSetting>> own_;  // each object's
  std::vector<ObjectChance> ownChances_;
  std::vector<Watch> watches_;
  std::vector<bool> watched_;
  std::unique_ptr<SearchSpace> space_;
  std::unique_ptr<CandidatePlan> plan_;
};
