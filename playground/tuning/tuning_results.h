#pragma once
// What a search found. Of the settings tried: those that met every goal under every random pick (the proposals
// are chosen among them, proposals.h); those that met them as the level plays but not under every pick ("holds
// under 11 of 16 runs": never proposals, listed below them, the most often held first); and of those that did
// not meet them as the level plays, the one that came closest: the latest to miss a goal, then the nearest to a
// missed reach goal's region, then the best ranked. Then the finishing round's plays. Parts found by several
// threads or workers merge into the same answer in any order.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "proposals.h"
#include "try_player.h"
#include "tuning_search.h"

// The most settings that met the goals a search keeps: the first in the plan's order.
constexpr size_t kMostMetKept = 65536;

struct TryRecord {
  uint64_t index;
  TryOutcome outcome;
};

class TuningResults {
 public:
  explicit TuningResults(const TuningSearch& search) : search_(&search) {}

  void add(uint64_t index, const TryOutcome& outcome);
  // Play k of the finishing round: a probe's outcome, or a proposal's measurement (none when a run missed).
  void addProbe(size_t k, bool held) { probes_[k] = held; }
  void addMeasurement(size_t k, std::optional<Measurement> measured) { measured_[k] = std::move(measured); }
  void merge(const TuningResults& other);

  const TuningSearch& search() const { return *search_; }
  uint64_t tried() const { return tried_; }
  const std::vector<MetRecord>& met() const { return met_; }
  const std::optional<TryRecord>& closest() const { return closest_; }

  // A worker's part, to be merged elsewhere (fromPart).
  nlohmann::json part() const;
  // Throws std::invalid_argument when the text is no part of this search.
  static TuningResults fromPart(const TuningSearch& search, const nlohmann::json& part);

  // The finishing round for the proposals as they stand after `layersDone` layers.
  std::vector<FinishingPlay> finishing(size_t layersDone) const;

  // {object, name, plugin, group, members, tuned, space, tried, search, complete, proposals: [{params, changed,
  // members, proof, margin, clearance}], sometimes: [{params, changed, held, runs, proof}], closest}; closest is
  // null when something meets the goals, otherwise {params, changed, object, goal, kind, frame, under, and for a
  // reach goal distance}. complete: every layer and the finishing round were played (layersDone).
  nlohmann::json report(size_t layersDone, bool finished) const;

 private:
  bool closer(const TryRecord& a, const TryRecord& b) const;
  RankKey rankOf(uint64_t index) const;
  void keepSometimes(const TryRecord& record);

  const TuningSearch* search_;
  uint64_t tried_ = 0;
  std::vector<MetRecord> met_;  // ascending by index
  std::vector<TryRecord> sometimes_;
  std::optional<TryRecord> closest_;
  std::map<size_t, bool> probes_;
  std::map<size_t, std::optional<Measurement>> measured_;
};

// A search stops after the layer at which it holds kMaxProposals: later layers change more and rank lower.
bool searchIsOver(const TuningResults& results, size_t layersDone, const CandidatePlan& plan);
