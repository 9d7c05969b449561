#pragma once
// The settings a search may give one object: for each parameter it may change, the values the editor offers (a
// spin's whole range, a check box both ways, every non-empty set of the directions a selector offers, a named
// value among its names), the object's own value among them.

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
  // The object's `tune` parameters (every row the grid edits when it names none), at the values `current` holds.
  // Throws LevelError at the tune entry that names no such row, or names one twice.
  SearchSpace(const MovementParameters& movement, CMvt& current, const LevelObject& object,
              const std::string& where);

  const std::vector<TunedParameter>& parameters() const { return parameters_; }
  // Every combination of the values, saturated at UINT64_MAX.
  uint64_t size() const;

 private:
  std::vector<TunedParameter> parameters_;
};

// a * b, UINT64_MAX when that overflows.
uint64_t saturatedProduct(uint64_t a, uint64_t b);
