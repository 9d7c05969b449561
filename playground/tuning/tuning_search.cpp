/*
 * Holds what every try of a search has in common: the target, the watched objects with their
 * goals, the values that may change and the plan of candidates. The constructor loads the level
 * once as reference_ and reads each object's own parameters and chances from it; the other methods
 * are const and turn a Setting, a list of indexes into the tuned values, into parameters, chances,
 * JSON or a rank. Names given by the user are resolved beforehand by searchTarget or objectNamed.
 */
#include "tuning_search.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "level_error.h"

// Smaller is better. The margin is negated so that the wider one comes first, but only among
// settings with equally many changes: one change with margin 0 still precedes two with margin 9.
bool RankKey::operator<(const RankKey& other) const {
  return std::make_tuple(changed, -margin, change, index) <
         std::make_tuple(other.changed, -other.margin, other.change, other.index);
}

namespace {

const ObjectGroup* groupOf(const Level& level, const std::string& name) {
  for (const ObjectGroup& group : level.groups) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

// The object by its name (the first of that name) or its index; none when no object is so named.
std::optional<size_t> findObject(const Level& level, const std::string& name) {
  // Names go before numbers, so an object called "3" is found even if it is not at index 3.
  for (size_t i = 0; i < level.objects.size(); ++i) {
    if (level.objects[i].name == name) return i;
  }
  const bool digits = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
  // At most five digits, so stoul sees no more than 99999 and cannot overflow, however long the
  // name typed.
  if (digits && name.size() < 6 && std::stoul(name) < level.objects.size()) return std::stoul(name);
  return std::nullopt;
}

// Names what there is: the objects, and the groups when a group would do.
[[noreturn]] void noneNamed(const Level& level, const std::string& name, bool groupsToo) {
  // Each name opens with its quote and closes the one before it; the last quote is added in the
  // message.
  std::string names;
  for (const LevelObject& object : level.objects) names += (names.empty() ? "\"" : "\", \"") + object.name;
  std::string groups;
  if (groupsToo) {
    for (const ObjectGroup& group : level.groups) groups += (groups.empty() ? "; its groups: \"" : "\", \"") + group.name;
  }
  throw LevelError(level.path, "no object is named or numbered \"" + name + "\" (its objects: 0 to " +
                                   std::to_string(level.objects.size() - 1) + ", " + names + "\"" +
                                   (groups.empty() ? "" : groups + "\"") + ")");
}

}  // namespace

size_t objectNamed(const Level& level, const std::string& name) {
  if (const std::optional<size_t> object = findObject(level, name)) return *object;
  noneNamed(level, name, false);
}

// An object takes precedence over a group of the same name. The members of a group come out in
// ascending order of index.
SearchTarget searchTarget(const Level& level, const std::string& name) {
  if (const std::optional<size_t> object = findObject(level, name)) return {{*object}, ""};
  if (groupOf(level, name)) {
    SearchTarget target{{}, name};
    for (size_t i = 0; i < level.objects.size(); ++i) {
      if (level.objects[i].group == name) target.members.push_back(i);
    }
    return target;
  }
  noneNamed(level, name, true);
}

TuningSearch::TuningSearch(const Level& level, const SearchTarget& target, const std::string& pluginDir,
                           uint64_t maxTries)
    : level_(level), target_(target), pluginDir_(pluginDir) {
  // Checked before anything is loaded, since the members index the level's objects from here on.
  for (const size_t member : target.members) {
    if (member >= level.objects.size()) {
      throw LevelError(level.path, "there is no object " + std::to_string(member) + " (the level has " +
                                       std::to_string(level.objects.size()) + ")");
    }
  }
  const ObjectGroup* group = target.group.empty() ? nullptr : groupOf(level, target.group);
  const std::string where = group ? group->path : "objects[" + std::to_string(object()) + "]";
  reference_ = std::make_unique<LevelRun>(level, pluginDir);
  watched_.assign(level.objects.size(), false);
  bool goals = false;
  // Goes over all objects, not just the target: others with goals are watched too, and own_ and
  // ownChances_ need an entry for each so that they can be indexed by object.
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const LevelObject& described = level.objects[i];
    const MovementParameters& movement = reference_->parametersOf(i);
    own_.push_back(movement.readAll(described.parameters));
    ownChances_.push_back(chanceOf(movement, reference_->definitionOf(i)));
    const bool member = std::find(target.members.begin(), target.members.end(), i) != target.members.end();
    // The number of own goals is taken before the group's are appended; it is what later tells the
    // two apart in the joined list. A ghost is exempt from the rule on solid scenery.
    Watch watch{i, described.goals, described.goals.size(), member && !described.ghost};
    if (const ObjectGroup* own = described.group.empty() ? nullptr : groupOf(level, described.group)) {
      watch.goals.insert(watch.goals.end(), own->goals.begin(), own->goals.end());
    }
    // Only goals of the target's members count: goals on other objects are watched but do not give
    // the search anything to meet by themselves.
    goals = goals || (member && !watch.goals.empty());
    if (watch.goals.empty() && !watch.solid) continue;
    watched_[i] = true;
    watches_.push_back(std::move(watch));
  }
  if (!goals) {
    throw LevelError(level.path, where + (group ? ": give the group or its members \"goals\" for the search to meet"
                                                : ": give it \"goals\" for the search to meet"));
  }
  const std::vector<TuneName>& tune = group ? group->tune : level.objects[object()].tune;
  // For a group, the values of object() stand as the current ones for all members, and changes are
  // counted from them.
  space_ = std::make_unique<SearchSpace>(reference_->parametersOf(object()), reference_->definitionOf(object()), tune,
                                         level.path);
  plan_ = std::make_unique<CandidatePlan>(*space_, maxTries);
}

// The setting runs parallel to the space's parameters: entry i picks a value of parameter i.
std::vector<ParameterSetting> TuningSearch::settingsOf(const Setting& setting) const {
  std::vector<ParameterSetting> settings;
  for (size_t i = 0; i < setting.size(); ++i) {
    const TunedParameter& parameter = space_->parameters()[i];
    settings.push_back({parameter.target, parameter.values[setting[i]]});
  }
  return settings;
}

// Starts from the chances of the level as it is and works out only the members again, since
// nothing else changes with the setting.
std::vector<ObjectChance> TuningSearch::chances(const Setting& setting) const {
  std::vector<ObjectChance> chances = ownChances_;
  for (const size_t member : target_.members) {
    const MovementParameters& movement = reference_->parametersOf(member);
    const DefinitionPtr definition = movement.create();
    // Own values first, then the tuned ones, so that the setting wins where both name a parameter.
    // The definition is a fresh one, which leaves the reference level as it was.
    movement.apply(*definition, own_[member], level_.path);
    movement.apply(*definition, settingsOf(setting), level_.path);
    chances[member] = chanceOf(movement, *definition);
  }
  return chances;
}

std::vector<std::vector<ParameterSetting>> TuningSearch::settingsFor(const Setting& setting) const {
  std::vector<std::vector<ParameterSetting>> settings = own_;
  const std::vector<ParameterSetting> tuned = settingsOf(setting);
  // Put behind the member's own values, matching the order in which chances and params apply them.
  for (const size_t member : target_.members) settings[member].insert(settings[member].end(), tuned.begin(), tuned.end());
  return settings;
}

nlohmann::json TuningSearch::params(const Setting& setting, size_t member) const {
  const MovementParameters& movement = reference_->parametersOf(member);
  const DefinitionPtr definition = movement.create();
  movement.apply(*definition, own_[member], level_.path);
  movement.apply(*definition, settingsOf(setting), level_.path);
  return movement.levelParams(*definition);
}

// Measured against the values of object(), so for a group another member may change in a parameter
// not listed here. Nothing changed gives an empty object, not null.
nlohmann::json TuningSearch::changed(const Setting& setting) const {
  const MovementParameters& movement = reference_->parametersOf(object());
  nlohmann::json changes = nlohmann::json::object();
  for (size_t i = 0; i < setting.size(); ++i) {
    const TunedParameter& parameter = space_->parameters()[i];
    if (setting[i] != parameter.current) {
      changes[parameter.key] = movement.levelValue(parameter.target, parameter.values[setting[i]]);
    }
  }
  return changes;
}

uint32_t TuningSearch::changeCount(const Setting& setting) const {
  uint32_t count = 0;
  // Each comparison adds 0 or 1: setting 2, 0, 1 against current 2, 1, 1 counts one change.
  for (size_t i = 0; i < setting.size(); ++i) count += setting[i] != space_->parameters()[i].current;
  return count;
}

// The sizes of the changes add up: a spin moved 10 in a range of 40 and a flipped check box give
// changed 2 and change 0.25 + 1 = 1.25.
RankKey TuningSearch::rank(const Setting& setting, uint64_t index, double margin) const {
  RankKey key{0, margin, 0.0, index};
  for (size_t i = 0; i < setting.size(); ++i) {
    const TunedParameter& parameter = space_->parameters()[i];
    if (setting[i] == parameter.current) continue;
    ++key.changed;
    key.change += parameter.change(parameter.values[setting[i]]);
  }
  return key;
}
