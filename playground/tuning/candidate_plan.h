#pragma once
// The settings a search tries, in a fixed order that depends only on the search space and the number of tries
// allowed, so that any number of threads or workers, each taking candidates by index, finds the same answer.
//
// Layer k holds the settings that change exactly k parameters, so that the layers come in the order in which their
// proposals rank. A layer is tried whole when it fits in what is left of the allowance; otherwise it gets half of
// what is left (the last layer all of it), shared evenly among its sets of k parameters, the smallest sets tried
// whole first, and each larger set sampled on an even grid of every changed parameter's values, ends included.

#include <cstdint>
#include <optional>
#include <vector>

#include "search_space.h"

// One set of changed parameters of a layer, each with the values it takes there: candidate begin + i gives them
// choices[0][i0], choices[1][i1], ..., the last parameter's position varying fastest.
struct PlanBlock {
  uint64_t begin;
  uint64_t count;
  std::vector<size_t> parameters;            // indexes into the space's parameters, ascending
  std::vector<std::vector<size_t>> choices;  // for each, ascending indexes into its values
};

struct PlanLayer {
  uint32_t changed;  // parameters changed in every setting of the layer
  uint64_t begin;    // index of its first candidate
  uint64_t count;
  uint64_t settings;  // how many settings change exactly that many parameters
  bool whole() const { return count == settings; }
};

class CandidatePlan {
 public:
  CandidatePlan(const SearchSpace& space, uint64_t maxTries);

  uint64_t size() const { return size_; }
  const std::vector<PlanLayer>& layers() const { return layers_; }
  // Which layer candidate i is in.
  size_t layerOf(uint64_t index) const;
  // The index into each parameter's values that candidate i gives it.
  Setting candidate(uint64_t index) const;
  const std::vector<PlanBlock>& blocks() const { return blocks_; }
  const PlanBlock& blockOf(uint64_t index) const;
  // The candidate that gives these values, if the plan holds one.
  std::optional<uint64_t> indexOf(const Setting& setting) const;

 private:
  void addLayer(uint32_t changed, uint64_t left, bool last);

  const SearchSpace& space_;
  std::vector<PlanBlock> blocks_;
  std::vector<PlanLayer> layers_;
  uint64_t size_ = 0;
};
