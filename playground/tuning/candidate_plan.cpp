/*
 * Builds the whole plan in the constructor, then answers lookups from it without changing it.
 * addLayer turns each set of changed parameters into a block of consecutive candidates, a grid
 * over a list of values per parameter, with size_ as the next free index. candidate and indexOf
 * are inverses over these blocks: one splits an index into mixed-radix digits, the other puts them
 * together again. Both rely on the ascending order that subsets and spread produce.
 */
#include "candidate_plan.h"

#include <algorithm>

namespace {

// The sets of k indexes out of n, in lexicographic order.
std::vector<std::vector<size_t>> subsets(size_t n, size_t k) {
  std::vector<std::vector<size_t>> all;
  std::vector<size_t> chosen(k);
  for (size_t i = 0; i < k; ++i) chosen[i] = i;
  if (k > n) return all;
  for (;;) {
    all.push_back(chosen);
    // Finds the rightmost index that can still grow; those after it restart just behind it. For n
    // = 3, k = 2: {0,1}, {0,2}, {1,2}. For k = 0 the one empty set comes out, which gives layer 0
    // its unchanged setting.
    size_t i = k;
    while (i > 0 && chosen[i - 1] == n - k + (i - 1)) --i;
    if (i == 0) return all;
    ++chosen[i - 1];
    for (size_t j = i; j < k; ++j) chosen[j] = chosen[j - 1] + 1;
  }
}

// The largest s with s^k <= limit (at least 1): integers only, so that every platform plans alike.
uint64_t integerRoot(uint64_t limit, size_t k) {
  uint64_t low = 1, high = limit;
  while (low < high) {
    // Rounded up so that low = middle makes progress; rounded down, low = 4 and high = 5 could
    // loop for ever. A limit of 0 skips the loop and gives 1.
    const uint64_t middle = low + (high - low + 1) / 2;
    uint64_t power = 1;
    for (size_t i = 0; i < k; ++i) power = saturatedProduct(power, middle);
    if (power <= limit) low = middle;
    else high = middle - 1;
  }
  return low;
}

// `count` of the parameter's other values, evenly spread over them, the first and the last included.
std::vector<size_t> spread(const TunedParameter& parameter, uint64_t count) {
  std::vector<size_t> others;
  for (size_t i = 0; i < parameter.values.size(); ++i) {
    if (i != parameter.current) others.push_back(i);
  }
  if (count >= others.size()) return others;
  std::vector<size_t> picked;
  const uint64_t last = others.size() - 1;
  for (uint64_t j = 0; j < count; ++j) {
    // Rounds j * last / (count - 1) to the nearest: 3 of 8 others gives positions 0, 4 and 7. With
    // count below the number of others the step exceeds 1, so no position repeats. A single value
    // comes from the middle.
    picked.push_back(others[count == 1 ? last / 2 : (j * last + (count - 1) / 2) / (count - 1)]);
  }
  return picked;
}

}  // namespace

// The space is kept by reference and read again by candidate and indexOf, so it must outlive the
// plan unchanged.
CandidatePlan::CandidatePlan(const SearchSpace& space, uint64_t maxTries) : space_(space) {
  const size_t n = space.parameters().size();
  for (uint32_t changed = 0; changed <= n && size_ < maxTries; ++changed) {
    const uint64_t left = maxTries - size_;
    addLayer(changed, left, changed == n);
  }
}

void CandidatePlan::addLayer(uint32_t changed, uint64_t left, bool last) {
  const std::vector<TunedParameter>& parameters = space_.parameters();
  const std::vector<std::vector<size_t>> sets = subsets(parameters.size(), changed);
  std::vector<uint64_t> sizes;
  uint64_t settings = 0;
  for (const std::vector<size_t>& set : sets) {
    uint64_t size = 1;
    for (const size_t p : set) size = saturatedProduct(size, parameters[p].values.size() - 1);
    sizes.push_back(size);
    settings = settings > UINT64_MAX - size ? UINT64_MAX : settings + size;
  }
  // What each set gets: all of it when the layer fits, else an even share, the smallest sets first.
  std::vector<uint64_t> given = sizes;
  if (settings > left) {
    std::vector<size_t> order(sets.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a] < sizes[b]; });
    uint64_t allowance = last ? left : std::max<uint64_t>(1, left / 2);
    for (size_t j = 0; j < order.size(); ++j) {
      // What a small set leaves of its share passes to the larger ones: sizes 2, 10, 10 with an
      // allowance of 10 get 2, 4 and 4.
      const uint64_t share = allowance / (order.size() - j);
      given[order[j]] = std::min(sizes[order[j]], share);
      allowance -= given[order[j]];
    }
  }
  PlanLayer layer{changed, size_, 0, settings};
  for (size_t s = 0; s < sets.size(); ++s) {
    if (given[s] == 0) continue;
    PlanBlock block{size_, 1, sets[s], {}};
    // Each parameter's number of values: as even as the share allows, the parameters with fewest values first.
    std::vector<size_t> order(sets[s].size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return parameters[sets[s][a]].values.size() < parameters[sets[s][b]].values.size();
    });
    std::vector<uint64_t> counts(order.size());
    uint64_t budget = given[s];
    for (size_t j = 0; j < order.size(); ++j) {
      const uint64_t others = parameters[sets[s][order[j]]].values.size() - 1;
      // Short lists first, so that longer ones can use what is left: a share of 10 over 2 and 9
      // other values gives min(2, 3) = 2, then 5 from the remaining budget of 5. The root never
      // exceeds the budget, so the budget stays at least 1 and no count is 0.
      counts[order[j]] = std::min(others, integerRoot(budget, order.size() - j));
      budget /= counts[order[j]];
    }
    for (size_t i = 0; i < sets[s].size(); ++i) {
      block.choices.push_back(spread(parameters[sets[s][i]], counts[i]));
      block.count *= block.choices.back().size();
    }
    size_ += block.count;
    layer.count += block.count;
    blocks_.push_back(std::move(block));
  }
  layers_.push_back(layer);
}

size_t CandidatePlan::layerOf(uint64_t index) const {
  size_t layer = 0;
  while (layer + 1 < layers_.size() && index >= layers_[layer + 1].begin) ++layer;
  return layer;
}

const PlanBlock& CandidatePlan::blockOf(uint64_t index) const {
  // No block is empty and the first begins at 0, so the last one beginning at or before index
  // holds it. The index must be below size().
  return *(std::upper_bound(blocks_.begin(), blocks_.end(), index,
                            [](uint64_t i, const PlanBlock& b) { return i < b.begin; }) - 1);
}

Setting CandidatePlan::candidate(uint64_t index) const {
  Setting chosen;
  for (const TunedParameter& parameter : space_.parameters()) chosen.push_back(parameter.current);
  const PlanBlock& block = blockOf(index);
  uint64_t rest = index - block.begin;
  for (size_t i = block.parameters.size(); i-- > 0;) {
    const std::vector<size_t>& choices = block.choices[i];
    // With 2 and 5 choices, offset 7 gives the last parameter position 7 % 5 = 2 and the first
    // position 1; indexOf gets back 1 * 5 + 2 = 7.
    chosen[block.parameters[i]] = choices[rest % choices.size()];
    rest /= choices.size();
  }
  return chosen;
}

std::optional<uint64_t> CandidatePlan::indexOf(const Setting& setting) const {
  const std::vector<TunedParameter>& parameters = space_.parameters();
  std::vector<size_t> changed;
  for (size_t p = 0; p < setting.size(); ++p) {
    if (setting[p] != parameters[p].current) changed.push_back(p);
  }
  for (const PlanBlock& block : blocks_) {
    if (block.parameters != changed) continue;
    uint64_t offset = 0;
    for (size_t i = 0; i < changed.size(); ++i) {
      const std::vector<size_t>& choices = block.choices[i];
      const auto at = std::lower_bound(choices.begin(), choices.end(), setting[changed[i]]);
      // A set of parameters has at most one block, so a value missing from its choices settles the
      // answer.
      if (at == choices.end() || *at != setting[changed[i]]) return std::nullopt;
      offset = offset * choices.size() + static_cast<uint64_t>(at - choices.begin());
    }
    return block.begin + offset;
  }
  return std::nullopt;
}
