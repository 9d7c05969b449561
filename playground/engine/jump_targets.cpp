#include "jump_targets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "figure_words.h"
#include "jumper_measures.h"
#include "level_error.h"
#include "scratch_level.h"

using nlohmann::json;

namespace {

// How far the first estimate below may be from what the movement's own code does and still be worth measuring
// first: so many pixels or frames and so much of the figure.
constexpr double kSlack = 3.0;
constexpr double kRelativeSlack = 0.1;

enum Target { Rise, Airtime, Gap, kTargets };
const char* const kTargetNames[kTargets] = {"rise", "airtime", "gap"};

using Figures = std::array<double, kTargets>;
using Asked = std::array<std::optional<int32_t>, kTargets>;

const FigureDescription& jumpOf(const MovementParameters& movement) {
  for (const FigureDescription& figure : movement.description()->figures) {
    if (figure.kind == FigureKind::Jump) return figure;
  }
  throw LevelError("plugin", movement.plugin() + " does not jump");
}

struct Knob {
  const ParameterDescription* parameter;
  int32_t minimum, maximum, own;

  double nearness(int32_t value) const {
    return std::abs(value - own) / static_cast<double>(std::max(1, maximum - minimum));
  }
  int32_t middle() const { return std::max(1, (minimum + maximum) / 2); }
};

Knob knobOf(const MeasuredObject& measured, CMvt& definition, Unit unit) {
  for (const ParameterDescription& parameter : measured.description.parameters) {
    if (parameter.unit != unit) continue;
    const std::optional<ParameterTarget> target = measured.movement.find(parameter.key);
    if (!target || !target->row || target->row->kind != RowKind::Spin) continue;
    return {&parameter, target->row->minimum(), target->row->maximum(),
            static_cast<int32_t>(measured.movement.valueOf(definition, *target))};
  }
  throw LevelError("plugin", measured.movement.plugin() + " has no launch speed, gravity and speed to find a jump by");
}

Asked targetsOf(const json& targets) {
  if (!targets.is_object()) throw LevelError("targets", "expected an object of rise, gap and airtime");
  for (const auto& item : targets.items()) {
    const std::string key = item.key();
    if (std::none_of(std::begin(kTargetNames), std::end(kTargetNames), [&](const char* name) { return key == name; })) {
      throw LevelError("targets." + key, "expected rise, gap or airtime");
    }
  }
  Asked asked;
  for (int k = 0; k < kTargets; ++k) {
    const char* key = kTargetNames[k];
    if (!targets.contains(key) || targets[key].is_null()) continue;
    const json& value = targets[key];
    const int32_t most = k == Gap ? kMaxJumpGap : kMaxJumpTarget;
    if (!value.is_number_integer() || value.get<int64_t>() < 1 || value.get<int64_t>() > most) {
      throw LevelError(std::string("targets.") + key,
                       "expected a whole number from 1 to " + std::to_string(most) + ", found " + value.dump());
    }
    asked[k] = value.get<int32_t>();
  }
  if (std::none_of(asked.begin(), asked.end(), [](const auto& target) { return target.has_value(); })) {
    throw LevelError("targets", "give a rise, a gap or an airtime");
  }
  return asked;
}

struct Settings {
  int32_t launch, gravity, speed;
};

// One set of settings and what the movement's own code measured of it: its jump on flat ground first, and the
// widest gap only for the settings whose jump promises the gap asked for, as that costs a walk at each width tried.
struct Trial {
  Settings settings;
  double nearness;  // to the object's own settings
  FlatJump flat;
  std::optional<int32_t> gap;

  Figures figures() const {
    return {static_cast<double>(flat.height), static_cast<double>(flat.frames), static_cast<double>(gap.value_or(0))};
  }
};

// A jump launched at `launch` tenths of a pixel a frame and slowed by `gravity` hundredths each frame rises
// launch^2 / gravity and lasts launch / gravity, each times a constant; the walk is proportional to the speed. The
// gap it gets over is the walk times the airtime less a constant (where it takes off before the edge, its box).
// The constants come from one set of settings the movement's own code measured, and hold best near it. Only to
// choose what to measure.
struct Estimate {
  double rise, airtime, walk, gap;

  explicit Estimate(const Trial& at) {
    const double ratio = static_cast<double>(at.settings.launch) / at.settings.gravity;
    rise = at.flat.height / (at.settings.launch * ratio);
    airtime = at.flat.frames / ratio;
    walk = at.flat.walk / at.settings.speed;
    gap = at.gap.value_or(0) - at.flat.walk * at.flat.frames;
  }

  Figures before(const Settings& settings) const {
    const double ratio = static_cast<double>(settings.launch) / settings.gravity;
    const double frames = airtime * ratio;
    return {rise * settings.launch * ratio, frames, walk * settings.speed * frames + gap};
  }
};

double offFrom(const Figures& figures, const Asked& asked) {
  double off = 0.0;
  for (int k = 0; k < kTargets; ++k) {
    if (asked[k]) off += std::abs(figures[k] - *asked[k]);
  }
  return off;
}

// How far an estimate lies beyond what it may be off by.
double beyondSlack(const Figures& estimate, const Asked& asked) {
  double beyond = 0.0;
  for (int k = 0; k < kTargets; ++k) {
    if (asked[k]) beyond += std::max(0.0, std::abs(estimate[k] - *asked[k]) - (kSlack + kRelativeSlack * *asked[k]));
  }
  return beyond;
}

class Measurer {
 public:
  Measurer(const MeasuredObject& measured, const FigureDescription& jump, const Knob& launch, const Knob& gravity,
           const Knob& speed)
      : measured_(measured), jump_(jump), launch_(launch), gravity_(gravity), speed_(speed) {}

  json params(const Settings& settings) const {
    return {{launch_.parameter->key, settings.launch},
            {gravity_.parameter->key, settings.gravity},
            {speed_.parameter->key, settings.speed}};
  }

  Trial flat(const Settings& settings, double nearness) {
    ++jumps_;
    return {settings, nearness, flatJumpOf(with(settings), jump_), std::nullopt};
  }
  void measureGap(Trial& trial) {
    ++gaps_;
    trial.gap = widestGapOf(with(trial.settings), jump_, trial.flat);
  }
  // How many of each it measured.
  size_t jumps() const { return jumps_; }
  size_t gaps() const { return gaps_; }

 private:
  MeasuredObject with(const Settings& settings) const {
    MeasuredObject tried = measured_;
    tried.params.update(params(settings));
    return tried;
  }

  const MeasuredObject& measured_;
  const FigureDescription& jump_;
  const Knob &launch_, &gravity_, &speed_;
  size_t jumps_ = 0, gaps_ = 0;
};

// The widest gap is the walk times the airtime and some more or less, which depends on how far it travels in the
// air (how its jumps fall at the edge): as much more or less as for the settings measured that travel nearest as far.
class GapOffsets {
 public:
  void add(const Trial& trial) { seen_.push_back({travel(trial), *trial.gap - travel(trial)}); }
  double gapOf(const Trial& trial) const {
    const double distance = travel(trial);
    const auto nearest = std::min_element(seen_.begin(), seen_.end(), [&](const auto& a, const auto& b) {
      return std::abs(a.first - distance) < std::abs(b.first - distance);
    });
    return distance + nearest->second;
  }

 private:
  static double travel(const Trial& trial) { return trial.flat.walk * trial.flat.frames; }
  std::vector<std::pair<double, double>> seen_;  // travel, and the gap less it
};

bool byOffThenNearness(double offA, const Trial& a, double offB, const Trial& b) {
  return offA != offB ? offA < offB : a.nearness < b.nearness;
}

}  // namespace

json jumpTargets(const Level& level, size_t index, const MovementParameters& movement, const std::string& pluginDir,
                 const json& targets) {
  if (index >= level.objects.size()) throw LevelError("object", "no object " + std::to_string(index));
  const LevelObject& object = level.objects[index];
  if (!movement.description()) throw LevelError("plugin", movement.plugin() + " does not jump");
  // Nothing to draw: only the jumps and gaps are measured.
  const MeasuredObject measured{level, index, object, movement, *movement.description(),
                                everyParameter(movement, object), frameSeconds(level.timerCoef), false, pluginDir};
  const FigureDescription& jump = jumpOf(movement);
  const Asked asked = targetsOf(targets);
  const DefinitionPtr definition = definitionWith(movement, measured.params);
  const Knob launch = knobOf(measured, *definition, Unit::TenthsPerFrame);
  const Knob gravity = knobOf(measured, *definition, Unit::HundredthsPerFrame);
  const Knob speed = knobOf(measured, *definition, Unit::HostSpeed);
  Measurer measurer(measured, jump, launch, gravity, speed);
  const bool gapAsked = asked[Gap].has_value();

  // Calibrated on the object's own jump, where the nearest settings are, or on one in the middle of the ranges.
  Settings own{launch.own, gravity.own, speed.own};
  if (own.launch <= 0 || own.gravity <= 0) own = {launch.middle(), gravity.middle(), own.speed};
  if (own.speed <= 0) own.speed = speed.middle();
  Trial reference = measurer.flat(own, 0.0);
  if (!reference.flat.landed || !(reference.flat.walk > 0.0)) {
    reference = measurer.flat({launch.middle(), gravity.middle(), speed.middle()}, 0.0);
  }
  if (!reference.flat.landed) throw LevelError("plugin", movement.plugin() + "'s jump does not land");
  if (gapAsked) measurer.measureGap(reference);
  const Estimate estimate(reference);

  struct Candidate {
    Settings settings;
    double beyond, nearness;
  };
  std::vector<Candidate> candidates;
  const int32_t lowestSpeed = gapAsked ? std::max(1, speed.minimum) : speed.own;
  const int32_t highestSpeed = gapAsked ? speed.maximum : speed.own;
  for (int32_t l = std::max(1, launch.minimum); l <= launch.maximum; ++l) {
    for (int32_t g = std::max(1, gravity.minimum); g <= gravity.maximum; ++g) {
      for (int32_t s = lowestSpeed; s <= highestSpeed; ++s) {
        const Settings settings{l, g, s};
        candidates.push_back({settings, beyondSlack(estimate.before(settings), asked),
                              launch.nearness(l) + gravity.nearness(g) + speed.nearness(s)});
      }
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.beyond != b.beyond ? a.beyond < b.beyond : a.nearness < b.nearness;
  });

  // Their jumps on flat ground, the likeliest first, until enough of them promise every target exactly.
  GapOffsets offsets;
  if (gapAsked) offsets.add(reference);
  const auto promise = [&](const Trial& trial) {
    return offFrom({static_cast<double>(trial.flat.height), static_cast<double>(trial.flat.frames),
                    gapAsked ? offsets.gapOf(trial) : 0.0}, asked);
  };
  std::vector<Trial> trials;
  size_t promising = 0;
  const size_t enough = gapAsked ? kPromisingGaps : kMaxJumpProposals;
  for (const Candidate& candidate : candidates) {
    if (measurer.jumps() >= kMaxFlatJumps || promising == enough) break;
    Trial trial = measurer.flat(candidate.settings, candidate.nearness);
    if (!trial.flat.landed) continue;
    if (std::round(promise(trial)) == 0.0) ++promising;
    trials.push_back(trial);
  }
  size_t exact = 0;
  std::vector<Trial> answered;
  if (!gapAsked) {
    answered = trials;
    for (const Trial& trial : trials) exact += offFrom(trial.figures(), asked) == 0.0;
  }
  // Then the gaps of the most promising, each measured one making the promise of the others closer, until enough
  // give every target exactly.
  while (gapAsked && exact < kMaxJumpProposals && measurer.gaps() < kMaxGapMeasures && !trials.empty()) {
    const auto next = std::min_element(trials.begin(), trials.end(), [&](const Trial& a, const Trial& b) {
      return byOffThenNearness(promise(a), a, promise(b), b);
    });
    measurer.measureGap(*next);
    offsets.add(*next);
    if (offFrom(next->figures(), asked) == 0.0) ++exact;
    answered.push_back(*next);
    trials.erase(next);
  }
  const auto off = [&](const Trial& trial) { return offFrom(trial.figures(), asked); };
  std::stable_sort(answered.begin(), answered.end(), [&](const Trial& a, const Trial& b) {
    return byOffThenNearness(off(a), a, off(b), b);
  });
  answered.resize(std::min(answered.size(), exact ? exact : kMaxJumpProposals));

  json asks = json::object(), proposals = json::array();
  for (int k = 0; k < kTargets; ++k) {
    if (asked[k]) asks[kTargetNames[k]] = *asked[k];
  }
  for (const Trial& trial : answered) {
    const Figures figures = trial.figures();
    json proposal = {{"params", measurer.params(trial.settings)}, {"off", json::object()}};
    for (int k = 0; k < kTargets; ++k) {
      if (k == Gap && !gapAsked) continue;
      proposal[kTargetNames[k]] = static_cast<int64_t>(figures[k]);
      if (asked[k]) proposal["off"][kTargetNames[k]] = static_cast<int64_t>(figures[k]) - *asked[k];
    }
    proposals.push_back(std::move(proposal));
  }
  return {{"targets", std::move(asks)},
          {"proposals", std::move(proposals)},
          {"exact", exact},
          {"measured", {{"jumps", measurer.jumps()}, {"gaps", measurer.gaps()}}}};
}
