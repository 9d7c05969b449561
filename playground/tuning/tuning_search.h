#pragma once
// One search for the settings of one object of a level: what it may change, the plan of tries, and each
// candidate's settings in a level's words. Read-only once made, so that threads may share it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "candidate_plan.h"
#include "level.h"
#include "level_run.h"
#include "search_space.h"

// The allowance of tries a search has unless told otherwise, and the most it may be given.
constexpr uint64_t kDefaultMaxTries = 20000;
constexpr uint64_t kMostTries = 100000000;

// How a candidate ranks among those that meet the goals: fewest parameters changed, then the smallest change
// relative to each range (TunedParameter::change, summed), then the plan's order.
struct RankKey {
  uint32_t changed;
  double change;
  uint64_t index;
  bool operator<(const RankKey& other) const;
};

class TuningSearch {
 public:
  // Throws LevelError when the level does not load, the object is not in it, it has no goals, or its tune list
  // names what its grid does not edit.
  TuningSearch(const Level& level, size_t object, const std::string& pluginDir, uint64_t maxTries);

  const Level& level() const { return level_; }
  size_t object() const { return object_; }
  const std::string& pluginDir() const { return pluginDir_; }
  const SearchSpace& space() const { return *space_; }
  const CandidatePlan& plan() const { return *plan_; }
  // True when the plan tries every setting of the space.
  bool exhaustive() const { return plan_->size() == space_->size(); }

  // The object's params with candidate i's values: every parameter of the movement by level key.
  nlohmann::json params(uint64_t index) const;
  // {key: value} for the parameters candidate i changes.
  nlohmann::json changed(uint64_t index) const;
  RankKey rank(uint64_t index) const;

 private:
  const Level& level_;
  size_t object_;
  std::string pluginDir_;
  std::unique_ptr<LevelRun> reference_;  // the object's own settings; keeps the plug-ins loaded for every try
  std::vector<ParameterSetting> own_;
  std::unique_ptr<SearchSpace> space_;
  std::unique_ptr<CandidatePlan> plan_;
};

// The object a command line or a page names: its index, or its name (the first object of that name).
size_t objectNamed(const Level& level, const std::string& name);
