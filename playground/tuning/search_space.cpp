/*
 * Builds the parameters a search may change, each with its sorted candidate values and the index
 * of the value in force. The constructor first collects grid rows, the named ones or, with no
 * names, every editable one, and throws LevelError for a name or range it cannot use; it then
 * turns each row into a TunedParameter. Values are kept as raw 32-bit patterns that the row's kind
 * says how to read. The parameters point at the grid's rows, which must therefore outlive the
 * space.
 */
#include "search_space.h"

#include <algorithm>

#include "level_error.h"

namespace {

uint32_t bitCount(uint32_t mask) {
  uint32_t count = 0;
  for (; mask; mask &= mask - 1) ++count;
  return count;
}

bool editable(const GridRow& row) { return row.kind != RowKind::Other && !row.name.empty(); }

std::string keyOf(const GridRow& row) { return row.parameter ? row.parameter->key : row.name; }

std::vector<uint32_t> offeredValues(const GridRow& row) {
  std::vector<uint32_t> values;
  switch (row.kind) {
    case RowKind::Spin:
      // The 64-bit counter can step past a maximum of INT32_MAX without overflowing. Negative
      // numbers are stored as their 32-bit pattern.
      for (int64_t v = row.minimum(); v <= row.maximum(); ++v) values.push_back(static_cast<uint32_t>(v));
      break;
    case RowKind::Check: values = {0, 1}; break;
    case RowKind::Directions: {
      // Subtracting 1 and masking gives the next smaller subset: 0b101 yields 0b101, 0b100, 0b001
      // and stops at 0. A set of n directions gives 2^n - 1 values, so the list grows fast.
      const uint32_t choices = row.choices();
      // Every non-empty subset of the offered directions.
      for (uint32_t subset = choices; subset; subset = (subset - 1) & choices) values.push_back(subset);
      break;
    }
    case RowKind::Direction:
      if (row.parameter && row.parameter->unit == Unit::NamedValue) {
        for (const ValueName& name : row.parameter->values) values.push_back(static_cast<uint32_t>(name.value));
      } else {
        for (uint32_t dir = 0; dir < 32; ++dir) {
          if (row.choices() >> dir & 1) values.push_back(dir);
        }
      }
      break;
    case RowKind::Other: break;
  }
  return values;
}

std::string editableNames(const MovementParameters& movement) {
  std::string names;
  for (const GridRow& row : movement.grid().rows()) {
    if (editable(row)) names += (names.empty() ? "" : ", ") + keyOf(row);
  }
  return names.empty() ? "none" : names;
}

}  // namespace

uint64_t saturatedProduct(uint64_t a, uint64_t b) {
  // Dividing finds the overflow without causing it, and testing a first avoids a division by zero.
  if (a != 0 && b > UINT64_MAX / a) return UINT64_MAX;
  return a * b;
}

double TunedParameter::change(uint32_t value) const {
  const uint32_t own = values[current];
  if (value == own) return 0.0;
  if (kind == RowKind::Spin) {
    const int64_t span = std::max<int64_t>(1, int64_t{target.row->maximum()} - target.row->minimum());
    const int64_t difference = int64_t{static_cast<int32_t>(value)} - static_cast<int32_t>(own);
    // On a range of 0 to 100, going from 20 to 30 is a change of 0.1.
    return static_cast<double>(difference < 0 ? -difference : difference) / static_cast<double>(span);
  }
  if (kind == RowKind::Directions) {
    // The directions that differ, as a share of those in either set: from 0b0011 to 0b0110, 2 of 3
    // differ. The two values are unequal here, so the union is never empty.
    return static_cast<double>(bitCount(value ^ own)) / static_cast<double>(bitCount(value | own));
  }
  return 1.0;
}

SearchSpace::SearchSpace(const MovementParameters& movement, CMvt& current, const std::vector<TuneName>& tune,
                         const std::string& where) {
  std::vector<std::pair<const GridRow*, const TuneName*>> rows;
  if (tune.empty()) {
    for (const GridRow& row : movement.grid().rows()) {
      if (editable(row)) rows.push_back({&row, nullptr});
    }
  }
  for (const TuneName& name : tune) {
    const std::optional<ParameterTarget> target = movement.find(name.key);
    if (!target || !target->row || !editable(*target->row)) {
      throw LevelError(where, name.path + ": " + movement.plugin() + " has no parameter \"" + name.key +
                                  "\" that the property grid edits (the search can change " + editableNames(movement) +
                                  ")");
    }
    // Rows without a name are added only when tune is empty, and then this loop does not run, so
    // named is never null here.
    for (const auto& [earlier, named] : rows) {
      if (earlier == target->row) {
        throw LevelError(where, name.path + ": \"" + name.key + "\" names the same parameter as \"" + named->key + "\"");
      }
    }
    if (name.range) {
      const GridRow& row = *target->row;
      if (row.kind != RowKind::Spin) {
        throw LevelError(where, name.path + ": only a number takes a range; \"" + name.key + "\" is not one");
      }
      if (name.range->first < row.minimum() || name.range->second > row.maximum()) {
        throw LevelError(where, name.path + ": a range within the editor's " + std::to_string(row.minimum()) + " to " +
                                    std::to_string(row.maximum()) + ", found " + std::to_string(name.range->first) +
                                    " to " + std::to_string(name.range->second));
      }
    }
    rows.push_back({target->row, &name});
  }
  for (const auto& [row, named] : rows) {
    TunedParameter parameter{{row->parameter, row}, keyOf(*row), row->kind, offeredValues(*row), 0};
    if (named && named->range) {
      parameter.values.clear();
      for (int64_t v = named->range->first; v <= named->range->second; ++v) parameter.values.push_back(static_cast<uint32_t>(v));
    }
    const uint32_t own = movement.valueOf(current, parameter.target);
    // The value in force is added even when it lies outside the range, so that current can always
    // point at it: a range of 10 to 12 with 20 in force gives 10, 11, 12, 20 and current 3.
    parameter.values.push_back(own);
    if (row->kind == RowKind::Spin) {
      // Numbers are compared as signed, since an unsigned order would put -1 after every positive
      // value and neighbouring indexes would no longer be neighbouring numbers.
      std::sort(parameter.values.begin(), parameter.values.end(),
                [](uint32_t a, uint32_t b) { return static_cast<int32_t>(a) < static_cast<int32_t>(b); });
    } else {
      std::sort(parameter.values.begin(), parameter.values.end());
    }
    parameter.values.erase(std::unique(parameter.values.begin(), parameter.values.end()), parameter.values.end());
    parameter.current = static_cast<size_t>(
        std::find(parameter.values.begin(), parameter.values.end(), own) - parameter.values.begin());
    parameters_.push_back(std::move(parameter));
  }
}

uint64_t SearchSpace::size() const {
  // Starting at 1 means a space without parameters has one setting, the current one. A product too
  // large for 64 bits stays at UINT64_MAX.
  uint64_t size = 1;
  for (const TunedParameter& parameter : parameters_) size = saturatedProduct(size, parameter.values.size());
  return size;
}
