/*
 * Turns what each object leaves to chance into scenarios, and each scenario into the conditions of
 * one run. chanceOf reads the sets from the current definition, so a changed setting can change
 * its answer. Where enumeratesStarts is true, ownPicks has to run before randomPicks, which looks
 * up each enumerated object's own direction. The vectors of chances, watched flags and own picks
 * are all indexed by the level's objects.
 */
#include "random_picks.h"

#include <algorithm>

namespace {

uint32_t bitCount(uint32_t mask) {
  uint32_t count = 0;
  for (; mask; mask &= mask - 1) ++count;
  return count;
}

std::vector<int32_t> directionsIn(uint32_t mask) {
  std::vector<int32_t> directions;
  for (int32_t dir = 0; dir < 32; ++dir) {
    if (mask >> dir & 1u) directions.push_back(dir);
  }
  return directions;
}

uint32_t valueOfKey(const MovementParameters& movement, CMvt& definition, const char* key) {
  const std::optional<ParameterTarget> target = movement.find(key);
  // A key the movement does not find reads as 0, which counts as an empty set or no share.
  return target ? movement.valueOf(definition, *target) : 0;
}

// Seeds spread over the generators' states, the same on every platform.
uint32_t seedOf(size_t scenario) {
  uint32_t x = static_cast<uint32_t>(scenario) * 0x9E3779B9u;
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  // Odd multipliers and xor-shifts are reversible modulo 2^32, so different nonzero scenario
  // numbers give different nonzero seeds. Only 0 ends as 0 and is replaced.
  return x ? x : 1;
}

bool startsAtRandom(const ObjectChance& chance) {
  return !chance.randomWhilePlaying && bitCount(chance.startDirections) >= 2;
}

}  // namespace

ObjectChance chanceOf(const MovementParameters& movement, CMvt& definition) {
  const MovementDescription* described = movement.description();
  if (!described) return {};
  const RandomDraws& draws = described->draws;
  ObjectChance chance;
  chance.startDirections = valueOfKey(movement, definition, draws.startDirectionsKey);
  chance.startKey = draws.startDirectionsKey;
  chance.drawsWhilePlaying = draws.when == DrawnWhen::WhilePlaying;
  // A single phase direction and a share below 2 leave nothing to choose, so such an object may
  // draw while playing without being random itself.
  chance.randomWhilePlaying =
      chance.drawsWhilePlaying && (bitCount(valueOfKey(movement, definition, draws.phaseDirectionsKey)) >= 2 ||
                                   valueOfKey(movement, definition, draws.shareKey) >= 2);
  return chance;
}

bool enumeratesStarts(const std::vector<ObjectChance>& chances, const std::vector<bool>& watched) {
  for (size_t i = 0; i < chances.size(); ++i) {
    if (watched[i] && startsAtRandom(chances[i])) return true;
  }
  return false;
}

RandomPicks randomPicks(const std::vector<ObjectChance>& chances, const std::vector<bool>& watched,
                        const std::vector<int32_t>& ownPicks) {
  RandomPicks picks;
  bool seeded = false;
  size_t most = 1;
  for (size_t i = 0; i < chances.size(); ++i) {
    if (!watched[i]) continue;
    seeded = seeded || chances[i].randomWhilePlaying;
    if (startsAtRandom(chances[i])) {
      picks.startDirections.push_back({i, chances[i].startKey, directionsIn(chances[i].startDirections)});
      most = std::max(most, picks.startDirections.back().directions.size());
    }
  }
  // An unwatched object that draws while playing advances the generators the watched ones use, so
  // once seeds matter it has to be moved as well.
  for (size_t i = 0; i < chances.size(); ++i) picks.moved.push_back(watched[i] || (seeded && chances[i].drawsWhilePlaying));
  // With seeds the list stays empty, which keeps all objects in the run and their starting draws
  // in order.
  if (!seeded) picks.present = watched;
  // The largest set decides, not the product of the sets: without seeds, start sets of 2 and 4
  // directions take 4 runs, the smaller set going round twice. With seeds, a set larger than
  // kSeeds raises the number of seeds too.
  const size_t count = seeded ? std::max<size_t>(kSeeds, most) : most;
  picks.seeds = seeded ? static_cast<int32_t>(count) : 1;
  for (size_t j = 0; j < count; ++j) {
    Scenario scenario;
    if (seeded && j > 0) scenario.seed = seedOf(j);
    // Each enumerated object's directions in turn from its own pick, so that every one of them is played; the
    // first run, its own pick forced where nothing else draws, is still the level as it plays.
    for (const auto& [object, key, directions] : picks.startDirections) {
      if (seeded && j == 0) break;
      const auto own = std::find(directions.begin(), directions.end(), ownPicks[object]);
      const size_t first = own == directions.end() ? 0 : static_cast<size_t>(own - directions.begin());
      // Directions 0, 2, 4, 6 with own pick 4 are taken in the order 4, 6, 0, 2; the remainder
      // wraps smaller sets.
      scenario.startDirections.push_back({object, directions[(first + j) % directions.size()]});
    }
    picks.scenarios.push_back(std::move(scenario));
  }
  return picks;
}

std::vector<int32_t> ownPicks(const Level& level, const std::string& pluginDir, RunConditions conditions) {
  // The picks are read back from the recorded host calls, so recording is switched on whatever the
  // caller passed.
  conditions.recordCalls = true;
  const LevelRun run(level, pluginDir, conditions);
  std::vector<int32_t> picks(level.objects.size(), -1);
  for (size_t i = 0; i < picks.size(); ++i) {
    for (const HostCall& call : run.calls(i)) {
      // Only the first answer is kept, so that directions drawn later in play do not replace it.
      if (call.service == HostService::DirFromMask) {
        picks[i] = call.answer;
        break;
      }
    }
  }
  return picks;
}

RunConditions conditionsOf(const RandomPicks& picks, size_t scenario, const RunConditions& sharing) {
  const Scenario& chosen = picks.scenarios[scenario];
  RunConditions conditions = sharing;
  conditions.seed = chosen.seed;
  conditions.startDirections = chosen.startDirections;
  conditions.present = picks.present;
  conditions.moved = picks.moved;
  conditions.recordCalls = false;
  return conditions;
}

std::string proofText(const RandomPicks& picks, const Level& level) {
  std::vector<std::string> parts;
  if (picks.seeds > 1) parts.push_back(std::to_string(picks.seeds) + " seeds");
  for (const auto& [object, key, directions] : picks.startDirections) {
    const std::string which = directions.size() == 2 ? "both start directions" : "all " + std::to_string(directions.size()) + " start directions";
    parts.push_back(which + " of " + level.objects[object].name);
  }
  if (parts.empty()) return "no random pick changes it";
  std::string text;
  // Three parts are joined as "A, B and C", two as "A and B".
  for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}
