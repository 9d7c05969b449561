#pragma once
// The settings a search may give one object, or the members of a group alike: for each parameter it may change,
// the values the editor offers (a spin's whole range, or the part of it `tune` names, a check box both ways,
// every non-empty set of the directions a selector offers, a named value among its names), the object's own
// value among them.

#include <cstdint>
#include <string>
#include <vector>

#include "level.h"
#include "movement_parameters.h"

struct TunedParameter {
  ParameterTarget target;        // always with a grid row
  std::string key;               // the level key, or the grid name for a plug-in without a description
  RowKind kind;
  std::vector<uint32_t> values;  // ascending (spins as signed numbers), without repeats
  size_t current;                // where the object's own value is in `values`

  // How far a value lies from the object's own, 0 for none: a spin's difference over its editor range, for a set
  // the directions in one and not the other over those in either, 1 for any other change.
  double change(uint32_t value) const;
};

class SearchSpace {
 public:
  // The parameters `tune` names (every row the grid edits when it names none), at the values `current` holds.
  // Throws LevelError at `where`'s tune entry that names no such row, names one twice, or gives a range that is
  // not a spin's or lies outside its editor range.
  SearchSpace(const MovementParameters& movement, CMvt& current, const std::vector<TuneName>& tune,
              const std::string& where);

  const std::vector<TunedParameter>& parameters() const { return parameters_; }
  // Every combination of the values, saturated at UINT64_MAX.
  uint64_t size() const;

 private:
  std::vector<TunedParameter> parameters_;
};

// One value of each tuned parameter, as an index into its values.
using Setting = std::vector<size_t>;

// a * b, UINT64_MAX when that overflows.
uint64_t saturatedProduct(uint64_t a, uint64_t b);
