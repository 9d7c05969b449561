#pragma once
// What a search found: the best candidates that meet every goal (at most kMaxProposals, ranked, no two of which
// take the object along the same path until their outcome is known: the better ranked stays), and of those that do
// not, the one that came closest: the latest to miss a goal, then the nearest to a missed reach goal's region,
// then the best ranked. Parts found by several threads or workers merge into the same answer in any order.

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "goal_tracker.h"
#include "tuning_search.h"

constexpr size_t kMaxProposals = 5;

struct TryRecord {
  uint64_t index;
  TryOutcome outcome;
};

class TuningResults {
 public:
  explicit TuningResults(const TuningSearch& search) : search_(&search) {}

  void add(uint64_t index, const TryOutcome& outcome);
  void merge(const TuningResults& other);

  uint64_t tried() const { return tried_; }
  const std::vector<TryRecord>& proposals() const { return proposals_; }
  const std::optional<TryRecord>& closest() const { return closest_; }

  // A worker's part, to be merged elsewhere (fromPart); small whatever the number of tries.
  nlohmann::json part() const;
  // Throws std::invalid_argument when the text is no part of this search.
  static TuningResults fromPart(const TuningSearch& search, const nlohmann::json& part);

  // {object, name, plugin, tuned, space, tried, search, proposals: [{params, changed}], closest}; closest is null
  // when something meets the goals, otherwise {params, changed, goal, kind, frame, and for a reach goal distance}.
  nlohmann::json report() const;

 private:
  bool closer(const TryRecord& a, const TryRecord& b) const;

  const TuningSearch* search_;
  uint64_t tried_ = 0;
  std::vector<TryRecord> proposals_;
  std::optional<TryRecord> closest_;
};

// A search stops after the layer at which it holds kMaxProposals: later layers change more and rank lower.
bool searchIsOver(const TuningResults& results, size_t layersDone, const CandidatePlan& plan);
