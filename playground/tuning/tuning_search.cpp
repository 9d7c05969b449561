/*
 * Ties a level's object to its search space and plan, and translates candidate indexes into
 * settings, changes and ranks. The constructor loads a reference run, reads the object's own
 * settings from it, and builds the space and then the plan on top. The queries work from the index
 * alone and store nothing, so each call looks the candidate up again.
 */
#include "tuning_search.h"

#include <tuple>

#include "level_error.h"

// Compared field by field: one parameter changed by 0.9 ranks before two changed by 0.1 in total.
// The index settles ties, so two different candidates never rank equal.
bool RankKey::operator<(const RankKey& other) const {
  return std::tie(changed, change, index) < std::tie(other.changed, other.change, other.index);
}

TuningSearch::TuningSearch(const Level& level, size_t object, const std::string& pluginDir, uint64_t maxTries)
    : level_(level), object_(object), pluginDir_(pluginDir) {
  if (object >= level.objects.size()) {
    throw LevelError(level.path, "there is no object " + std::to_string(object) + " (the level has " +
                                     std::to_string(level.objects.size()) + ")");
  }
  const LevelObject& tuned = level.objects[object];
  const std::string where = "objects[" + std::to_string(object) + "]";
  if (tuned.goals.empty()) {
    throw LevelError(level.path, where + ": give it \"goals\" for the search to meet");
  }
  // The order matters: the space takes its rows from this run's movement, and the plan refers to
  // the space.
  reference_ = std::make_unique<LevelRun>(level, pluginDir);
  const MovementParameters& movement = reference_->parametersOf(object);
  own_ = movement.readAll(tuned.parameters);
  space_ = std::make_unique<SearchSpace>(movement, reference_->definitionOf(object), tuned, level.path);
  plan_ = std::make_unique<CandidatePlan>(*space_, maxTries);
}

nlohmann::json TuningSearch::params(uint64_t index) const {
  const MovementParameters& movement = reference_->parametersOf(object_);
  // A new definition for each call leaves the shared reference run untouched. The object's own
  // settings go in first, so parameters outside the space keep them when the candidate's values
  // are laid over.
  const DefinitionPtr definition = movement.create();
  movement.apply(*definition, own_, level_.path);
  const std::vector<size_t> chosen = plan_->candidate(index);
  std::vector<ParameterSetting> settings;
  for (size_t i = 0; i < chosen.size(); ++i) {
    const TunedParameter& parameter = space_->parameters()[i];
    settings.push_back({parameter.target, parameter.values[chosen[i]]});
  }
  movement.apply(*definition, settings, level_.path);
  return movement.levelParams(*definition);
}

nlohmann::json TuningSearch::changed(uint64_t index) const {
  const MovementParameters& movement = reference_->parametersOf(object_);
  const std::vector<size_t> chosen = plan_->candidate(index);
  nlohmann::json changes = nlohmann::json::object();
  for (size_t i = 0; i < chosen.size(); ++i) {
    const TunedParameter& parameter = space_->parameters()[i];
    // Values have no repeats, so a different position means a different value.
    if (chosen[i] != parameter.current) {
      changes[parameter.key] = movement.levelValue(parameter.target, parameter.values[chosen[i]]);
    }
  }
  return changes;
}

RankKey TuningSearch::rank(uint64_t index) const {
  const std::vector<size_t> chosen = plan_->candidate(index);
  RankKey key{0, 0.0, index};
  for (size_t i = 0; i < chosen.size(); ++i) {
    const TunedParameter& parameter = space_->parameters()[i];
    if (chosen[i] == parameter.current) continue;
    ++key.changed;
    // A spin with range 0 to 100 moved from 10 to 50 adds 0.4 and a flipped check box 1, giving
    // two changed and 1.4 in total.
    key.change += parameter.change(parameter.values[chosen[i]]);
  }
  return key;
}

size_t objectNamed(const Level& level, const std::string& name) {
  // Names are tried before numbers, so an object named "1" wins over the object at index 1.
  for (size_t i = 0; i < level.objects.size(); ++i) {
    if (level.objects[i].name == name) return i;
  }
  const bool digits = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
  // At most five digits, which keeps the conversion from overflowing; leading zeros are accepted,
  // so "007" means 7.
  if (digits && name.size() < 6 && std::stoul(name) < level.objects.size()) return std::stoul(name);
  std::string names;
  for (const LevelObject& object : level.objects) names += (names.empty() ? "\"" : "\", \"") + object.name;
  throw LevelError(level.path, "no object is named or numbered \"" + name + "\" (its objects: 0 to " +
                                   std::to_string(level.objects.size() - 1) + ", " + names + "\")");
}
