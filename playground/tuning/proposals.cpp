/*
 * Joins met settings into bands with a union-find per plan block, ranks members by their room,
 * then explores around the winners. chooseProposals walks the records block by block and needs
 * them in ascending plan index. finishingPlays asks KnownSettings what is already decided and
 * lists the plays still open; marginsOf and roomOf take those outcomes into account only after
 * they have been passed to add. A setting holds indexes into each parameter's sorted values, so
 * one step is one index.
 */
#include "proposals.h"

#include <algorithm>
#include <numeric>

namespace {

int64_t valueAt(const TunedParameter& parameter, size_t index) {
  // Values are stored as unsigned bits. Going through int32_t brings the sign back (0xFFFFFFFF
  // reads as -1), and the 64-bit result keeps differences from overflowing.
  return static_cast<int32_t>(parameter.values[index]);
}

double spanOf(const TunedParameter& parameter) {
  // The floor of 1 prevents a division by zero when a row's minimum equals its maximum.
  return static_cast<double>(
      std::max<int64_t>(1, int64_t{parameter.target.row->maximum()} - parameter.target.row->minimum()));
}

bool isNumber(const TunedParameter& parameter) { return parameter.kind == RowKind::Spin; }

// The tightest side's room, relative to the range, of a value with `low` and `high` the band's ends around it.
double room(const TunedParameter& parameter, size_t low, size_t value, size_t high) {
  // The smaller side counts, so an end of the band has room 0. With 10, 20 and 40 as low, value
  // and high on a range of 0 to 100, the sides are 10 and 20 and the room is 0.1.
  const int64_t side = std::min(valueAt(parameter, value) - valueAt(parameter, low),
                                valueAt(parameter, high) - valueAt(parameter, value));
  return static_cast<double>(side) / spanOf(parameter);
}

// Union-find lookup. It points each visited entry at its grandparent on the way up, which shortens
// later lookups; a root is its own parent and ends the loop.
size_t rootOf(std::vector<size_t>& parent, size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// The middles of the bands of one block of the plan: members are positions in `met`, all in the block.
void bandMiddles(const TuningSearch& search, const PlanBlock& block, const std::vector<MetRecord>& met,
                 const std::vector<size_t>& members, const std::unordered_map<uint64_t, size_t>& at,
                 std::vector<std::pair<RankKey, size_t>>& middles) {
  const std::vector<TunedParameter>& parameters = search.space().parameters();
  const size_t dims = block.parameters.size();
  std::vector<uint64_t> stride(dims, 1);
  // Plan indexes in a block count like digits, the last axis fastest. With 3 and 4 choices the
  // strides are 4 and 1, so offset 6 is position 1 on the first axis and 2 on the second.
  for (size_t i = dims; i-- > 1;) stride[i - 1] = stride[i] * block.choices[i].size();
  const auto position = [&](uint64_t index, size_t axis) {
    return static_cast<size_t>((index - block.begin) / stride[axis] % block.choices[axis].size());
  };
  const auto metAt = [&](uint64_t index) -> const size_t* {
    const auto found = at.find(index);
    return found == at.end() ? nullptr : &found->second;
  };
  // Along each number: how many steps the band goes on each side of a member, in the plan's values.
  std::vector<size_t> slot(met.size());
  for (size_t j = 0; j < members.size(); ++j) slot[members[j]] = j;
  std::vector<std::vector<size_t>> before(dims, std::vector<size_t>(members.size(), 0)), after = before;
  std::vector<size_t> parent(members.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (size_t axis = 0; axis < dims; ++axis) {
    if (!isNumber(parameters[block.parameters[axis]])) continue;
    for (size_t j = 0; j < members.size(); ++j) {
      const uint64_t index = met[members[j]].index;
      if (position(index, axis) == 0) continue;
      if (const size_t* left = metAt(index - stride[axis])) {
        // Members come in ascending index, so the left neighbour's count is already final. Three
        // met values in a row get 0, 1, 2 here and 2, 1, 0 in the backward pass.
        before[axis][j] = before[axis][slot[*left]] + 1;
        // Each neighbouring pair is seen from its right-hand member here, so the backward pass
        // need not join anything.
        parent[rootOf(parent, j)] = rootOf(parent, slot[*left]);
      }
    }
    for (size_t j = members.size(); j-- > 0;) {
      const uint64_t index = met[members[j]].index;
      if (position(index, axis) + 1 >= block.choices[axis].size()) continue;
      if (const size_t* right = metAt(index + stride[axis])) after[axis][j] = after[axis][slot[*right]] + 1;
    }
  }
  std::unordered_map<size_t, std::pair<RankKey, size_t>> best;
  for (size_t j = 0; j < members.size(); ++j) {
    const uint64_t index = met[members[j]].index;
    double tightest = 0.0;
    bool numbers = false;
    for (size_t axis = 0; axis < dims; ++axis) {
      const TunedParameter& parameter = parameters[block.parameters[axis]];
      if (!isNumber(parameter)) continue;
      const std::vector<size_t>& choices = block.choices[axis];
      const size_t p = position(index, axis);
      const double side = room(parameter, choices[p - before[axis][j]], choices[p], choices[p + after[axis][j]]);
      // The first number replaces the initial 0.0, which would otherwise win the minimum. A
      // setting that changes no number keeps 0.0.
      tightest = numbers ? std::min(tightest, side) : side;
      numbers = true;
    }
    const RankKey key = search.rank(search.plan().candidate(index), index, tightest);
    const size_t band = rootOf(parent, j);
    const auto kept = best.find(band);
    if (kept == best.end() || key < kept->second.first) best[band] = {key, members[j]};
  }
  // The map's order is unspecified; the sort in chooseProposals, by key and then by position in
  // met, makes the result repeatable.
  for (const auto& [band, middle] : best) middles.push_back(middle);
}

}  // namespace

std::vector<Proposal> chooseProposals(const TuningSearch& search, const std::vector<MetRecord>& met) {
  std::unordered_map<uint64_t, size_t> at;
  for (size_t k = 0; k < met.size(); ++k) at[met[k].index] = k;
  std::vector<std::pair<RankKey, size_t>> middles;
  for (size_t k = 0; k < met.size();) {
    const PlanBlock& block = search.plan().blockOf(met[k].index);
    std::vector<size_t> members;
    // Ascending order matters here: a block whose records came in two separate runs would be split
    // over two calls, and neighbours across the split would be looked up in slot without having an
    // entry.
    for (; k < met.size() && met[k].index < block.begin + block.count; ++k) members.push_back(k);
    bandMiddles(search, block, met, members, at, middles);
  }
  std::sort(middles.begin(), middles.end());
  std::vector<Proposal> proposals;
  for (const std::pair<RankKey, size_t>& middle : middles) {
    if (proposals.size() >= kMaxProposals) break;
    const MetRecord& record = met[middle.second];
    const bool samePath = std::any_of(proposals.begin(), proposals.end(),
                                      [&](const Proposal& kept) { return kept.path == record.path; });
    // The list is sorted best first, so the best ranked band stands for a path and later ones with
    // that path take up no place.
    if (!samePath) proposals.push_back({record.index, record.path, middle.first.margin});
  }
  return proposals;
}

KnownSettings::KnownSettings(const TuningSearch& search, const std::vector<MetRecord>& met, size_t layersDone)
    : search_(search) {
  for (const MetRecord& record : met) met_[record.index] = true;
  const std::vector<PlanLayer>& layers = search.plan().layers();
  // With two layers done, all below the third layer's begin counts as played; with all done, the
  // whole plan.
  knownBelow_ = layersDone < layers.size() ? layers[layersDone].begin : search.plan().size();
}

std::optional<bool> KnownSettings::holds(const Setting& setting) const {
  for (const auto& [probed, held] : probed_) {
    if (probed == setting) return held;
  }
  const std::optional<uint64_t> index = search_.plan().indexOf(setting);
  // Below the bound, absence from met_ means played and failed. At or above it the answer is
  // unknown, even for a setting that is in met_.
  if (!index || *index >= knownBelow_) return std::nullopt;
  return met_.count(*index) > 0;
}

std::vector<FinishingPlay> finishingPlays(const TuningSearch& search, const std::vector<Proposal>& proposals,
                                          const KnownSettings& known) {
  const std::vector<TunedParameter>& parameters = search.space().parameters();
  std::vector<FinishingPlay> plays;
  for (size_t k = 0; k < proposals.size(); ++k) {
    const Setting setting = search.plan().candidate(proposals[k].index);
    for (size_t p = 0; p < setting.size(); ++p) {
      if (setting[p] == parameters[p].current || !isNumber(parameters[p])) continue;
      for (const int64_t step : {-1, 1}) {
        size_t unknown = 0;
        Setting next = setting;
        for (int64_t v = static_cast<int64_t>(setting[p]) + step;
             v >= 0 && v < static_cast<int64_t>(parameters[p].values.size()) && unknown < kMostProbesPerSide; v += step) {
          next[p] = static_cast<size_t>(v);
          const std::optional<bool> holds = known.holds(next);
          // An empty optional is not equal to false, so only a known failure ends the walk. A
          // known hold is passed at no cost: going up from index 10 with 12 known to hold and 14
          // known to fail, 11 and 13 are listed.
          if (holds == false) break;
          if (!holds) {
            plays.push_back({next, k, false});
            ++unknown;
          }
        }
      }
    }
    plays.push_back({setting, k, true});
  }
  return plays;
}

std::vector<std::optional<std::pair<size_t, size_t>>> marginsOf(const TuningSearch& search, const Setting& setting,
                                                                const KnownSettings& known) {
  const std::vector<TunedParameter>& parameters = search.space().parameters();
  std::vector<std::optional<std::pair<size_t, size_t>>> margins(setting.size());
  for (size_t p = 0; p < setting.size(); ++p) {
    if (setting[p] == parameters[p].current || !isNumber(parameters[p])) continue;
    Setting next = setting;
    size_t low = setting[p], high = setting[p];
    // Testing low > 0 before the lookup keeps the index that wraps around at 0 from being used.
    // Only a known hold extends the margin, so an unplayed value ends it just as a failed one
    // does.
    for (next[p] = low - 1; low > 0 && known.holds(next) == true; next[p] = low - 1) --low;
    for (next[p] = high + 1; high + 1 < parameters[p].values.size() && known.holds(next) == true; next[p] = high + 1) ++high;
    margins[p] = std::make_pair(low, high);
  }
  return margins;
}

double roomOf(const TuningSearch& search, const Setting& setting,
              const std::vector<std::optional<std::pair<size_t, size_t>>>& margins) {
  double tightest = 0.0;
  bool numbers = false;
  for (size_t p = 0; p < margins.size(); ++p) {
    if (!margins[p]) continue;
    const double side = room(search.space().parameters()[p], margins[p]->first, setting[p], margins[p]->second);
    tightest = numbers ? std::min(tightest, side) : side;
    numbers = true;
  }
  return tightest;
}
