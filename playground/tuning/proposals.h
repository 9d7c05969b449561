#pragma once
// From the settings that met every goal under every random pick, the proposals: the middle of each band of what
// works, and how far each of its changed numbers may move either way and still hold.
//
// A band is a set of such settings of one set of changed parameters, joined along the numbers they change: two
// are neighbours when they differ by one step of the plan's values in one number. Check boxes, direction sets and
// named values join nothing: each value is a band of its own. A band's middle is the setting with the most room
// on its tightest side (a number's room: how far, relative to its editor range, the band goes on each side of it),
// so that a proposal never sits at the edge of what works when the band has a middle. The finishing round then
// plays what the search did not (the values between the plan's, up to kMostProbesPerSide each way) and measures
// each proposal's clearance, so that a margin only ever names values that were played and hold.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "goal_tracker.h"
#include "search_space.h"
#include "tuning_search.h"

constexpr size_t kMaxProposals = 5;
constexpr size_t kMostProbesPerSide = 32;

// The settings that met every goal under every run, by plan index, with their first run's path.
struct MetRecord {
  uint64_t index;
  uint64_t path;
};

struct Proposal {
  uint64_t index;
  uint64_t path;
  double margin;  // in the plan's values: the tightest side's room, relative to its range
};

// The middles of the bands, best first, no two with the same path: at most kMaxProposals.
std::vector<Proposal> chooseProposals(const TuningSearch& search, const std::vector<MetRecord>& met);

// A play of the finishing round: a setting next to a proposal, to see whether it holds, or a proposal measured.
struct FinishingPlay {
  Setting setting;
  size_t proposal;  // into the chosen proposals
  bool measure;
};

// What the search knows of a setting: it holds, it does not, or it was not played.
class KnownSettings {
 public:
  // layersDone: the plan's layers played whole.
  KnownSettings(const TuningSearch& search, const std::vector<MetRecord>& met, size_t layersDone);
  std::optional<bool> holds(const Setting& setting) const;
  void add(const Setting& setting, bool held) { probed_.push_back({setting, held}); }

 private:
  const TuningSearch& search_;
  std::unordered_map<uint64_t, bool> met_;
  uint64_t knownBelow_;  // plan indexes below it were played
  std::vector<std::pair<Setting, bool>> probed_;
};

std::vector<FinishingPlay> finishingPlays(const TuningSearch& search, const std::vector<Proposal>& proposals,
                                          const KnownSettings& known);

// For each changed number of the setting, the lowest and highest of its values (indexes) between which every
// value holds, the others as they are; in the order of the space's parameters. nullopt for a parameter that is not
// changed or not a number.
std::vector<std::optional<std::pair<size_t, size_t>>> marginsOf(const TuningSearch& search, const Setting& setting,
                                                                const KnownSettings& known);
// The tightest side's room of those margins, relative to each range.
double roomOf(const TuningSearch& search, const Setting& setting,
              const std::vector<std::optional<std::pair<size_t, size_t>>>& margins);
