#include "jump_targets.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "jump_figures.h"
#include "level_error.h"
#include "linked_movements.h"

using nlohmann::json;

namespace {

constexpr int32_t kMaxTarget = 100000;
// How far the estimate below may be from what the movement's own code does and still be worth measuring: so many
// pixels or frames and so much of the figure.
constexpr double kSlack = 3.0;
constexpr double kRelativeSlack = 0.1;

struct Knob {
  const ParameterDescription* parameter;
  int32_t minimum, maximum, own;
};

Knob knobOf(const MovementParameters& movement, CMvt& definition, Unit unit) {
  const MovementDescription* description = movement.description();
  if (description) {
    for (const ParameterDescription& parameter : description->parameters) {
      if (parameter.unit != unit) continue;
      const std::optional<ParameterTarget> target = movement.find(parameter.key);
      if (!target || !target->row || target->row->kind != RowKind::Spin) continue;
      return {&parameter, target->row->minimum(), target->row->maximum(),
              static_cast<int32_t>(movement.valueOf(definition, *target))};
    }
  }
  throw LevelError("plugin", movement.plugin() + " has no launch speed, gravity and speed to find a jump by");
}

std::optional<int32_t> targetOf(const json& targets, const char* key) {
  if (!targets.contains(key) || targets[key].is_null()) return std::nullopt;
  const json& value = targets[key];
  if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > kMaxTarget) {
    throw LevelError(std::string("targets.") + key,
                     "expected a whole number from 0 to " + std::to_string(kMaxTarget) + ", found " + value.dump());
  }
  return value.get<int32_t>();
}

// A jump as the units describe it, launched at `launch` tenths of a pixel a frame and slowed by `gravity`
// hundredths each frame, rises launch^2 / gravity and lasts launch / gravity times a constant each; the constants
// come from one jump the movement's own code measured, and hold best near it. Only to choose what to measure.
struct Estimate {
  double heightScale = 0.0, framesScale = 0.0;

  std::optional<std::pair<double, double>> at(int32_t launch, int32_t gravity) const {
    if (launch <= 0 || gravity <= 0) return std::nullopt;
    const double ratio = static_cast<double>(launch) / gravity;
    return std::make_pair(heightScale * launch * ratio, framesScale * ratio);
  }
};

bool near(double estimated, int32_t target) {
  return std::abs(estimated - target) <= kSlack + kRelativeSlack * target;
}

struct Candidate {
  int32_t launch, gravity, speed;
  double nearness;
};

}  // namespace

json jumpTargets(const MovementParameters& movement, const json& params, const json& targets) {
  if (!targets.is_object()) throw LevelError("targets", "expected an object of height, distance and frames");
  const std::optional<int32_t> height = targetOf(targets, "height");
  const std::optional<int32_t> distance = targetOf(targets, "distance");
  const std::optional<int32_t> frames = targetOf(targets, "frames");
  if (!height && !distance && !frames) throw LevelError("targets", "give a height, a distance or a number of frames");
  const DefinitionPtr definition = definitionWith(movement, params);
  const Knob launch = knobOf(movement, *definition, Unit::TenthsPerFrame);
  const Knob gravity = knobOf(movement, *definition, Unit::HundredthsPerFrame);
  const Knob speed = knobOf(movement, *definition, Unit::HostSpeed);
  auto nearness = [](const Knob& knob, int32_t value) {
    return std::abs(value - knob.own) / static_cast<double>(std::max(1, knob.maximum - knob.minimum));
  };

  const json own = movement.levelParams(*definition);
  auto settingsOf = [&](int32_t l, int32_t g, int32_t s) {
    return json{{launch.parameter->key, l}, {gravity.parameter->key, g}, {speed.parameter->key, s}};
  };
  // Calibrated on the object's own jump, where the nearest settings are, or on one in the middle of the ranges.
  const bool ownLands = launch.own > 0 && gravity.own > 0;
  const int32_t middleLaunch = ownLands ? launch.own : std::max(1, (launch.minimum + launch.maximum) / 2);
  const int32_t middleGravity = ownLands ? gravity.own : std::max(1, (gravity.minimum + gravity.maximum) / 2);
  json reference = own;
  reference.update(settingsOf(middleLaunch, middleGravity, speed.own));
  const json measuredReference = jumpFigures(movement, reference);
  if (measuredReference["frames"].is_null()) throw LevelError("plugin", movement.plugin() + "'s jump does not land");
  const double ratio = static_cast<double>(middleLaunch) / middleGravity;
  const Estimate estimate{measuredReference["height"].get<double>() / (middleLaunch * ratio),
                          measuredReference["frames"].get<double>() / ratio};

  std::vector<Candidate> candidates;
  for (int32_t l = launch.minimum; l <= launch.maximum; ++l) {
    for (int32_t g = gravity.minimum; g <= gravity.maximum; ++g) {
      const auto guess = estimate.at(l, g);
      if (!guess) continue;
      if (height && !near(guess->first, *height)) continue;
      if (frames && !near(guess->second, *frames)) continue;
      for (int32_t s = speed.minimum; s <= speed.maximum; ++s) {
        // A host speed of 8 is one pixel a frame.
        if (distance ? !near(s * guess->second / 8.0, *distance) : s != speed.own) continue;
        candidates.push_back({l, g, s, nearness(launch, l) + nearness(gravity, g) + nearness(speed, s)});
      }
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.nearness < b.nearness; });

  json proposals = json::array();
  size_t measured = 0;
  for (const Candidate& candidate : candidates) {
    if (measured == kMaxJumpMeasures || proposals.size() == kMaxJumpProposals) break;
    json tried = own;
    const json settings = settingsOf(candidate.launch, candidate.gravity, candidate.speed);
    tried.update(settings);
    const json figures = jumpFigures(movement, tried);
    ++measured;
    if (figures["frames"].is_null()) continue;
    if ((height && figures["height"] != *height) || (distance && figures["distance"] != *distance) ||
        (frames && figures["frames"] != *frames)) {
      continue;
    }
    json proposal = figures;
    proposal["params"] = settings;
    proposals.push_back(std::move(proposal));
  }
  return {{"proposals", std::move(proposals)}, {"measured", measured}};
}
