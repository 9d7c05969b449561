/*
 * Puts the settings of a report's entry into a level, plays the level once for each run that the
 * entry's proof lists, and names what was missed. One step makes the settled level, another gives
 * it a run's seed and start directions, and a third plays it and judges goals and overlaps, where
 * an empty text means that all held. The check over all runs also expects the listed runs to cover
 * what chance can change. The C library's generator is shared by the whole process, so it is set
 * to its start value before each run is built.
 */
#include "replayed_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "c_runtime_rand.h"
#include "level_run.h"
#include "random_picks.h"

using nlohmann::json;

namespace {

// The given parameters replace the object's old ones entirely; a key that is missing from `params`
// does not keep its former value. The path, such as "objects[2].params.moveSpeed", says where the
// value stands in the level.
void setParams(LevelObject& object, size_t index, const json& params) {
  object.parameters.clear();
  const std::string path = "objects[" + std::to_string(index) + "].params.";
  for (const auto& [key, value] : params.items()) object.parameters.push_back({key, path + key, value});
}

// The object's own goals come first, then those of its group. The goal numbers in the text of
// missedWhenPlayed count in this order.
std::vector<Goal> goalsOf(const Level& level, const LevelObject& object) {
  std::vector<Goal> goals = object.goals;
  for (const ObjectGroup& group : level.groups) {
    if (group.name == object.group) goals.insert(goals.end(), group.goals.begin(), group.goals.end());
  }
  return goals;
}

// How the object's box lies on the scenery: covering solid pixels at all, and more than one pixel deep.
struct Overlap {
  bool any = false, deep = false;
};

// Worked in 64 bits, so a place near the ends of the 32-bit range cannot overflow when the hot
// spot is taken off or the size added. A solid pixel is deep when it is not on the edge of the
// box: in a 3 x 3 box only the middle one can be, and a box 2 pixels wide or high is never deep.
Overlap overlapOf(const Level& level, const ObjectSetup& box, int32_t x, int32_t y) {
  Overlap overlap;
  const int64_t left = int64_t{x} - box.hotX, top = int64_t{y} - box.hotY;
  for (int64_t py = top; py < top + box.height; ++py) {
    for (int64_t px = left; px < left + box.width; ++px) {
      if (!level.scenery.isSolid(px, py)) continue;
      overlap.any = true;
      overlap.deep = overlap.deep || (px > left && px < left + box.width - 1 && py > top && py < top + box.height - 1);
    }
  }
  return overlap;
}

// Each goal judged over the whole run, from the places the object was in.
struct Judge {
  // Points into the goal lists that missedWhenPlayed holds for as long as it plays, so those lists
  // must not change once the judges are made.
  const Goal* goal;
  bool met;
  int32_t stillRun = 0;
};

// Each step clears the lowest set bit, so 1010 in binary goes to 1000 and then to 0, which counts
// 2.
uint32_t bitCount(uint32_t mask) {
  uint32_t count = 0;
  for (; mask; mask &= mask - 1) ++count;
  return count;
}

// A key that the movement does not have gives 0, which the caller reads as an empty set of
// directions or a share too small to matter.
uint32_t valueOfKey(const LevelRun& run, size_t object, const char* key) {
  const std::optional<ParameterTarget> target = run.parametersOf(object).find(key);
  return target ? run.parametersOf(object).valueOf(run.definitionOf(object), *target) : 0;
}

}  // namespace

// A report with a "group" settles each member listed in the entry, and any other report settles
// the one object it names. The caller's level stays as it was, and an object number out of range
// throws.
Level withSettings(const Level& level, const json& report, const json& entry) {
  Level settled = level;
  if (report.contains("group")) {
    for (const json& member : entry.at("members")) {
      const size_t index = member.at("object").get<size_t>();
      setParams(settled.objects.at(index), index, member.at("params"));
    }
  } else {
    const size_t index = report.at("object").get<size_t>();
    setParams(settled.objects.at(index), index, entry.at("params"));
  }
  return settled;
}

// The objects that the report tuned, less the ghosts, which may pass through solid pixels.
std::vector<size_t> keptOutOfSolid(const Level& level, const json& report) {
  std::vector<size_t> kept;
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const bool tuned = report.contains("group") ? level.objects[i].group == report["group"].get<std::string>()
                                                : i == report.at("object").get<size_t>();
    if (tuned && !level.objects[i].ghost) kept.push_back(i);
  }
  return kept;
}

std::string missedWhenPlayed(const Level& level, const std::vector<size_t>& solidFor) {
  std::srand(kCRuntimeRandStart);
  LevelRun run(level, MVX_PLUGIN_DIR);
  std::vector<std::vector<Judge>> judges(level.objects.size());
  std::vector<std::vector<Goal>> goals(level.objects.size());
  for (size_t i = 0; i < level.objects.size(); ++i) {
    goals[i] = goalsOf(level, level.objects[i]);
    for (const Goal& goal : goals[i]) {
      // A Reach goal starts as not met and one good frame meets it. The other kinds start as met
      // and one bad frame breaks them for good.
      const bool untilBroken = goal.kind != GoalKind::Reach;
      judges[i].push_back({&goal, untilBroken});
    }
  }
  const Region bounds{0, 0, level.scenery.width(), level.scenery.height()};
  std::vector<int32_t> overlapping(level.objects.size(), 0);
  std::vector<std::pair<int32_t, int32_t>> last(level.objects.size());
  std::string missed;
  // Judges before it plays, so both the starting place and the place after the last frame count: a
  // level of 3 frames is judged 4 times.
  for (;;) {
    const int32_t frame = run.frameNumber();
    for (size_t i = 0; i < level.objects.size(); ++i) {
      const HostObject& obj = run.object(i);
      const ObjectSetup& box = level.objects[i].setup;
      for (Judge& judge : judges[i]) {
        const Goal& goal = *judge.goal;
        const bool inside = goal.region.contains(obj.x, obj.y);
        switch (goal.kind) {
          case GoalKind::Reach:
            if (inside && frame >= goal.from && frame <= goal.until) judge.met = true;
            break;
          case GoalKind::Avoid: judge.met = judge.met && !inside; break;
          case GoalKind::StayIn: judge.met = judge.met && inside; break;
          case GoalKind::StayInLevel: judge.met = judge.met && bounds.contains(obj.x, obj.y); break;
          case GoalKind::OnGround:
            if (frame >= goal.from && frame <= goal.until) {
              // Something solid must lie under the box when it is moved down by one pixel. The
              // test against INT32_MAX keeps that + 1 from overflowing.
              judge.met = judge.met && obj.y < INT32_MAX && overlapOf(level, box, obj.x, obj.y + 1).any;
            }
            break;
          case GoalKind::KeepMoving:
            // Frame 0 has no earlier place to compare with, and `last` still holds zeros then, so
            // an object that starts at (0, 0) would otherwise count as still. With mostStill at 2,
            // the third unchanged frame in a row breaks the goal.
            judge.stillRun = frame > 0 && last[i] == std::make_pair(obj.x, obj.y) ? judge.stillRun + 1 : 0;
            judge.met = judge.met && judge.stillRun <= goal.mostStill;
            break;
        }
      }
      last[i] = {obj.x, obj.y};
      if (std::find(solidFor.begin(), solidFor.end(), i) != solidFor.end()) {
        const Overlap overlap = overlapOf(level, box, obj.x, obj.y);
        overlapping[i] = overlap.any ? overlapping[i] + 1 : 0;
        // A deep overlap is reported at once, a shallow one only in its third frame in a row. The
        // search in the text keeps it to one report for each object, with the first frame at which
        // it happened.
        if ((overlap.deep || overlapping[i] > 2) && missed.find("objects[" + std::to_string(i) + "] inside") == std::string::npos) {
          missed += " objects[" + std::to_string(i) + "] inside solid at frame " + std::to_string(frame);
        }
      }
    }
    if (frame >= level.frames) break;
    run.playFrame();
  }
  for (size_t i = 0; i < judges.size(); ++i) {
    for (size_t g = 0; g < judges[i].size(); ++g) {
      if (!judges[i][g].met) missed += " objects[" + std::to_string(i) + "].goals[" + std::to_string(g) + "]";
    }
  }
  return missed;
}

Level runOf(const Level& settled, const json& entry, size_t run) {
  const json& proof = entry.at("proof");
  const json& played = proof.at("runs").at(run);
  Level level = settled;
  // A null seed means that the run uses the level's own.
  if (!played.at("seed").is_null()) level.seed = played["seed"].get<uint32_t>();
  for (const json& start : played.at("starts")) {
    const size_t object = start.at("object").get<size_t>();
    std::string key;
    for (const json& enumerated : proof.at("startDirections")) {
      if (enumerated.at("object") == start["object"]) key = enumerated.at("key").get<std::string>();
    }
    std::vector<LevelParameter>& parameters = level.objects.at(object).parameters;
    // The old start set has to go before the new one is added, or the key would stand in the list
    // twice. The new set holds a single direction, so the start is no longer left to chance.
    parameters.erase(std::remove_if(parameters.begin(), parameters.end(),
                                    [&](const LevelParameter& parameter) { return parameter.key == key; }),
                     parameters.end());
    parameters.push_back({key, "params." + key, json::array({start.at("direction")})});
  }
  return level;
}

// Gives the failures of each run, headed by the run's number. Whether the runs cover enough is
// checked apart from that, through EXPECT, so a gap there fails the test even when the returned
// text is empty.
std::string missedUnderEveryRun(const Level& level, const json& report, const json& entry) {
  const Level settled = withSettings(level, report, entry);
  const std::vector<size_t> solidFor = keptOutOfSolid(level, report);
  const json& proof = entry.at("proof");
  const json& runs = proof.at("runs");
  // What chance can change for the watched objects, as their movements' descriptions say, against what was played.
  std::srand(kCRuntimeRandStart);
  const LevelRun first(runOf(settled, entry, 0), MVX_PLUGIN_DIR);
  bool seeded = false;
  for (size_t i = 0; i < settled.objects.size(); ++i) {
    const bool watched = !goalsOf(settled, settled.objects[i]).empty() ||
                         std::find(solidFor.begin(), solidFor.end(), i) != solidFor.end();
    const MovementDescription* movement = first.movementOf(i);
    if (!watched || !movement) continue;
    const RandomDraws& draws = movement->draws;
    // Chance matters during play only if there is something to choose between: at least two phase
    // directions, or a share of at least 2. Such objects need runs under several seeds, and their
    // start directions are not checked one by one.
    const bool random = draws.when == DrawnWhen::WhilePlaying &&
                        (bitCount(valueOfKey(first, i, draws.phaseDirectionsKey)) >= 2 ||
                         valueOfKey(first, i, draws.shareKey) >= 2);
    seeded = seeded || random;
    const uint32_t starts = valueOfKey(first, i, draws.startDirectionsKey);
    if (random || bitCount(starts) < 2) continue;
    // Gathers, as one bit for each direction, what run 0 picked when it was built and what the
    // runs fix. Start directions 0 and 16 make 0x10001, and the comparison must match exactly, so
    // a direction outside the set fails too.
    uint32_t played = 0;
    for (const HostCall& call : first.calls(i)) {
      if (call.service == HostService::DirFromMask) played |= 1u << call.answer;
    }
    for (const json& run : runs) {
      for (const json& start : run.at("starts")) {
        if (start.at("object").get<size_t>() == i) played |= 1u << start.at("direction").get<int32_t>();
      }
    }
    EXPECT_EQ(played, starts) << "objects[" << i << "]: every start direction is played";
  }
  if (seeded) {
    // A set, so a seed listed twice counts once and leaves the total short. The run with a null
    // seed is not in it, which is why 1 is added.
    std::set<uint32_t> seeds;
    for (const json& run : runs) {
      if (!run.at("seed").is_null()) seeds.insert(run["seed"].get<uint32_t>());
    }
    EXPECT_EQ(proof.at("seeds"), kSeeds);
    EXPECT_EQ(seeds.size() + 1, static_cast<size_t>(kSeeds)) << "the level's own seed and 15 others";
  }
  std::string missed;
  for (size_t run = 0; run < runs.size(); ++run) {
    const std::string what = missedWhenPlayed(runOf(settled, entry, run), solidFor);
    if (!what.empty()) missed += " run " + std::to_string(run) + ":" + what;
  }
  return missed;
}

// The number of runs in which nothing was missed. Unlike missedUnderEveryRun it expects nothing,
// so it also suits an entry that holds in only some of its runs.
int heldRuns(const Level& level, const json& report, const json& entry) {
  const Level settled = withSettings(level, report, entry);
  int held = 0;
  for (size_t run = 0; run < entry.at("proof").at("runs").size(); ++run) {
    held += missedWhenPlayed(runOf(settled, entry, run), keptOutOfSolid(level, report)).empty();
  }
  return held;
}
