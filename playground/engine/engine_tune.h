#pragma once
// The search for settings that meet the goals, as the page runs it: in Web Workers, each with its own engine and
// a tuner for its share of the tries (worker w of n takes candidates w, w + n, ... of each layer), in slices
// small enough to report progress and to be stopped between. A slice never goes past the end of a layer; there
// the page merges the workers' parts (mergeTuning), which tells it whether the layers are over. Then, when the
// merge names a finishing round (the plays that measure the proposals' margins and clearances), every tuner is
// handed the merged part (finish) and steps through its share of it, and a last merge gives the report. The same
// level, target and maxTries give the same answer for any number of workers, and the command line's.
//
// Every answer is JSON text, {"error": "..."} when something is wrong, so that no C++ exception reaches the page.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "level.h"
#include "tuning_search.h"
#include "tuning_worker.h"

class TunerHandle {
 public:
  // object: an object's name or index, or a group's name. options: {"maxTries": 1 to kMostTries (default
  // kDefaultMaxTries), "worker": 0 to workers - 1, "workers": 1 to 256, "maxObjects"}.
  TunerHandle(const std::string& levelText, const std::string& object, const std::string& options);
  // The same on a level already read (the page's document as the engine holds it); options without maxObjects.
  TunerHandle(Level level, const std::string& object, const std::string& options);
  // A tuner that holds only why it could not be made.
  static std::unique_ptr<TunerHandle> refused(std::string why);
  ~TunerHandle();

  std::string error() const { return error_; }
  // {object, name, plugin, group, members, tuned, space, planned, exhaustive, runs, layers: [{changed, tries,
  // whole}], maxSeconds}: runs, how many the object's own setting is played under.
  std::string plan() const;
  // Plays at most maxTries of the share: {tried, layer, layerDone, layersDone, done, finished}.
  std::string step(uint32_t maxTries);
  // Starts its share of the finishing round of mergeTuning's "found" part: {plays} or {error}.
  std::string finish(const std::string& found, uint32_t layersDone);
  // What the share found so far, for mergeTuning: {layersDone, finished, tried, met, sometimes, closest, ...}.
  std::string part() const;
  // mergeTuning's report from the workers' parts, on this tuner's level and search.
  std::string merge(const std::string& parts) const;

 private:
  TunerHandle() = default;
  void start(const std::string& object, const nlohmann::json& options);

  std::unique_ptr<Level> level_;
  std::unique_ptr<TuningSearch> search_;
  std::unique_ptr<TuningWorker> worker_;
  bool finishing_ = false;
  std::string error_;
};

// The search's report (TuningResults::report) from the workers' parts, with "over": true once the layers every
// part has played through settle it, "layersDone", and "finishing": {plays, found} while its finishing round is
// still to be played (found: the merged part to hand every tuner), null once played or when there is none.
std::string mergeTuning(const std::string& levelText, const std::string& object, const std::string& options,
                        const std::string& parts);
