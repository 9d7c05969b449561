// The search for settings that meet an object's goals: what it may try, in what order, and that what it proposes
// does what the goals ask when the level is played through from the start, on any number of threads.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>

#include "c_runtime_rand.h"
#include "level.h"
#include "level_run.h"
#include "listed_movements.h"
#include "parallel_search.h"
#include "tuning_results.h"
#include "tuning_search.h"
#include "tuning_worker.h"

using nlohmann::json;

namespace {

// Takes the bare name of a level in the tuning folder, without path or extension.
Level tuningLevel(const std::string& name) { return loadLevel(TEST_LEVEL_DIR "/tuning/" + name + ".json"); }

// Every goal of the object checked over the whole level, played plainly from the start with these params.
std::string missedGoals(Level level, size_t object, const json& params) {
  // The level is passed by value, so replacing its params here leaves the caller's copy alone.
  // They are cleared first so that only the given params count, not a mixture with the level's
  // own.
  std::vector<LevelParameter>& parameters = level.objects[object].parameters;
  parameters.clear();
  for (const auto& [key, value] : params.items()) parameters.push_back({key, "params." + key, value});
  // The generator restarts before the run is built, so that any draw made while building or
  // playing comes from the same sequence each time.
  std::srand(kCRuntimeRandStart);
  LevelRun run(level, MVX_PLUGIN_DIR);
  const std::vector<Goal>& goals = level.objects[object].goals;
  // A reach goal has to be earned once, while avoid and stay-in goals hold until a frame breaks
  // them; hence two flags, both starting false.
  std::vector<bool> reached(goals.size(), false), broken(goals.size(), false);
  // Checks the position before playing on, so the starting position counts too. With 3 frames it
  // looks at frames 0, 1, 2 and 3 and plays three times.
  for (;;) {
    const HostObject& frame = run.object(object);
    for (size_t g = 0; g < goals.size(); ++g) {
      const bool inside = goals[g].region.contains(frame.x, frame.y);
      // The deadline is inclusive: with "by" at 50, being inside at frame 50 still counts and at
      // frame 51 does not.
      if (goals[g].kind == GoalKind::Reach && inside && run.frameNumber() <= goals[g].by) reached[g] = true;
      if (goals[g].kind == GoalKind::Avoid && inside) broken[g] = true;
      if (goals[g].kind == GoalKind::StayIn && !inside) broken[g] = true;
    }
    if (run.frameNumber() >= level.frames) break;
    run.playFrame();
  }
  std::string missed;
  for (size_t g = 0; g < goals.size(); ++g) {
    // The result is empty when all goals are met; otherwise each missed one is added with a
    // leading space, as in " goal 0 goal 2".
    if (goals[g].kind == GoalKind::Reach ? !reached[g] : broken[g]) missed += " goal " + std::to_string(g);
  }
  return missed;
}

// One search to try: level is either a bare tuning level name or a full path, and maxTries is the
// allowance given to the search.
struct Case {
  const char* level;
  const char* uses;  // the movement of the level's objects
  size_t object;
  const char* goals;  // replaces the object's goals when given
  uint64_t maxTries;
};

class TuningFindsTest : public testing::TestWithParam<Case> {};

TEST_P(TuningFindsTest, EveryProposalMeetsEveryGoalWhenPlayed) {
  USES_MOVEMENT(GetParam().uses);
  // A slash marks a full path; a name without one is looked up in the tuning folder.
  Level level = std::string(GetParam().level).find('/') == std::string::npos
                    ? tuningLevel(GetParam().level)
                    : loadLevel(GetParam().level);
  if (GetParam().goals) {
    // Goals are read by the level parser, so the text is wrapped in a minimal level of one object
    // and only that object's goals are kept. The wrapper repeats the real level's frame count.
    level.objects[GetParam().object].goals =
        parseLevel(R"({"frames": )" + std::to_string(level.frames) +
                       R"(, "scenery": {"art": ["."]}, "objects": [{"plugin": "Vaulter", "x": 0, "y": 0,
                              "box": {"width": 1, "height": 1}, "goals": )" + GetParam().goals + "}]}",
                   "goals.json")
            .objects[0]
            .goals;
  }
  const TuningSearch search(level, GetParam().object, MVX_PLUGIN_DIR, GetParam().maxTries);
  const json report = searchOnThreads(search, 4).report();
  ASSERT_FALSE(report["proposals"].empty()) << report.dump(1);
  // The closest try is reported only in place of proposals; the sealed box test below checks the
  // opposite case.
  EXPECT_TRUE(report["closest"].is_null());
  std::set<json> seen;
  uint32_t lastChanged = 0;
  for (const json& proposal : report["proposals"]) {
    EXPECT_EQ(missedGoals(level, GetParam().object, proposal["params"]), "") << proposal.dump();
    EXPECT_TRUE(seen.insert(proposal["params"]).second) << "proposed twice: " << proposal.dump();
    // Sizes may repeat but not fall: 1, 1, 2 passes and 2, 1 fails. Starting from 0 lets the first
    // proposal change any number, even none.
    EXPECT_GE(proposal["changed"].size(), lastChanged) << "ranked by fewest parameters changed";
    lastChanged = static_cast<uint32_t>(proposal["changed"].size());
    // What is listed as changed must agree with the full params, since only the full params were
    // played above.
    for (const auto& [key, value] : proposal["changed"].items()) EXPECT_EQ(proposal["params"][key], value);
  }
}

// A null goals entry keeps the goals in the level file. Cases are named by index because
// GoogleTest names can't hold the slashes and dashes of the level names.
INSTANTIATE_TEST_SUITE_P(
    Levels, TuningFindsTest,
    testing::Values(Case{"gap", "Vaulter", 0, nullptr, 5000}, Case{"patrol", "Vaulter", 0, nullptr, 20000},
                    Case{"wall", "Vaulter", 0, nullptr, 5000},
                    Case{"block-clockwise", "Wallhugger", 0, nullptr, 20000},
                    Case{"arena-corner", "Wanderer", 0, nullptr, 3000},
                    // The repository's levels, with goals given here: the first lane's walker past the wall it
                    // turns at, the second crawler round its block the other way (over the top first, then
                    // under), a wanderer kept to the arena's left half.
                    Case{DEMO_LEVEL_DIR "/vaulter-patrol.json", "Vaulter", 0,
                         R"([{"reach": {"x": 330, "y": 0, "width": 40, "height": 100}}])", 3000},
                    Case{DEMO_LEVEL_DIR "/wallhugger-blocks.json", "Wallhugger", 1,
                         R"([{"reach": {"x": 28, "y": 86, "width": 20, "height": 10}, "by": 50},
                             {"reach": {"x": 28, "y": 120, "width": 20, "height": 6}, "by": 130}])", 3000},
                    Case{DEMO_LEVEL_DIR "/wanderer-arena.json", "Wanderer", 2,
                         R"([{"stayIn": {"x": 0, "y": 0, "width": 130, "height": 160}}])", 3000}),
    [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// When no try meets the goal, the report must give the nearest one, with figures that a plain
// replay can reproduce.
TEST(TuningTest, ASealedBoxGetsNoProposalAndTheClosestTryAsItWas) {
  USES_MOVEMENT("Vaulter");
  const Level level = tuningLevel("sealed-box");
  const TuningSearch search(level, 0, MVX_PLUGIN_DIR, 3000);
  const json report = searchOnThreads(search, 3).report();
  EXPECT_TRUE(report["proposals"].empty());
  ASSERT_FALSE(report["closest"].is_null());
  const json& closest = report["closest"];
  EXPECT_EQ(closest["kind"], "reach");
  EXPECT_EQ(closest["goal"], 0);
  // The closest try is reported at the level's last frame, so the replay below has to run through
  // to the end as well.
  EXPECT_EQ(closest["frame"], level.frames);
  // Played again plainly: the nearest the walker came to the region is the distance reported, and it stayed in.
  Level replay = level;
  std::vector<LevelParameter>& parameters = replay.objects[0].parameters;
  parameters.clear();
  for (const auto& [key, value] : closest["params"].items()) parameters.push_back({key, "params." + key, value});
  std::srand(kCRuntimeRandStart);
  LevelRun run(replay, MVX_PLUGIN_DIR);
  // Starts above any distance in the level, so the first frame's value replaces it.
  double nearest = 1e9;
  for (;;) {
    nearest = std::min(nearest, level.objects[0].goals[0].region.distanceFrom(run.object(0).x, run.object(0).y));
    if (run.frameNumber() >= level.frames) break;
    run.playFrame();
  }
  // The margin is half a hundredth, which leaves room for a reported distance rounded to two
  // decimals.
  EXPECT_NEAR(closest["distance"].get<double>(), nearest, 0.005);
  EXPECT_EQ(missedGoals(level, 0, closest["params"]), " goal 0");
}

TEST(TuningTest, TheSameAnswerOnOneThreadOnSevenAndFromWorkersParts) {
  USES_MOVEMENT("Wanderer");
  // Twelve wanderers drawing from the one generator: every try must start it afresh.
  const Level level = tuningLevel("arena-corner");
  const TuningSearch search(level, 0, MVX_PLUGIN_DIR, 400);
  // The single-thread report is the reference; the seven-thread search and the merged workers must
  // both equal it in full, order included.
  const json alone = searchOnThreads(search, 1).report();
  EXPECT_EQ(searchOnThreads(search, 7).report(), alone);

  // Two workers split the same search, as numbers 0 and 1 of 2. Their step sizes of 7 and 5
  // differ, so they pause at different points in a layer.
  TuningWorker first(search, 0, 2), second(search, 1, 2);
  for (size_t layer = 0; layer < search.plan().layers().size(); ++layer) {
    // Both workers must finish the layer before their parts are merged, because the decision to
    // stop is made on whole layers.
    while (!first.step(7).layerDone) {
    }
    while (!second.step(5).layerDone) {
    }
    // Each part goes through text and back, so what is merged is only what survives as JSON. The
    // merged results are built anew for every layer, so a part must carry the worker's earlier
    // layers too.
    TuningResults merged = TuningResults::fromPart(search, json::parse(first.results().part().dump()));
    merged.merge(TuningResults::fromPart(search, json::parse(second.results().part().dump())));
    // The second argument is the number of layers finished, so it is one more than the index of
    // the layer just done.
    if (searchIsOver(merged, layer + 1, search.plan())) {
      EXPECT_EQ(merged.report(), alone);
      return;
    }
  }
  FAIL() << "the workers never finished";
}

TEST(TuningTest, APartThatIsNotOneOfTheSearchIsRefused) {
  const Level level = tuningLevel("gap");
  const TuningSearch search(level, 0, MVX_PLUGIN_DIR, 50);
  // Each text breaks one part in its own way: a number far beyond a search of 50 tries, a 7 in the
  // closest entry, letters where the others have sixteen digits, and a string where the list of
  // proposals belongs.
  for (const char* part : {R"({"tried": 1, "proposals": [[999999, true, -1, 3, 0, "0000000000000001"]], "closest": null})",
                           R"({"tried": 1, "proposals": [], "closest": [1, false, 7, 3, 0, "0000000000000001"]})",
                           R"({"tried": 1, "proposals": [[1, true, -1, 3, 0, "xyz"]], "closest": null})",
                           R"({"tried": 1, "proposals": "none"})"}) {
    EXPECT_THROW(TuningResults::fromPart(search, json::parse(part)), std::invalid_argument) << part;
  }
}

TEST(TuningTest, TheSpaceHoldsWhatTheGridOffersAndTheObjectsOwnValues) {
  USES_MOVEMENT("Wallhugger");
  USES_MOVEMENT("Wanderer");
  USES_MOVEMENT("Vaulter");
  const Level level = parseLevel(
      R"({"frames": 5, "scenery": {"art": ["."]}, "objects": [
          {"plugin": "Wallhugger", "x": 0, "y": 0, "box": {"width": 1, "height": 1},
           "params": {"crawlSpeed": 300, "initDirMask": [4]}, "goals": [{"reach": {"x": 0, "y": 0, "width": 1, "height": 1}}]},
          {"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1},
           "goals": [{"reach": {"x": 0, "y": 0, "width": 1, "height": 1}}], "tune": ["move time", "moveDir"]}]})",
      "space.json");
  // The allowance of 10 limits the plan, not the space, so the full size can still be checked
  // below.
  const TuningSearch crawler(level, 0, MVX_PLUGIN_DIR, 10);
  const std::vector<TunedParameter>& parameters = crawler.space().parameters();
  ASSERT_EQ(parameters.size(), 5u);
  // The grid's 0 to 100 is 101 values; the object's 300 lies outside it and is added, making 102.
  // Without it the search could not represent the level as it stands.
  EXPECT_EQ(parameters[0].values.size(), 102u) << "0 to 100, and its own 300";
  // current is an index into values, not a value itself.
  EXPECT_EQ(parameters[0].values[parameters[0].current], 300u);
  // Four axes give 2^4 - 1 = 15 sets once the empty one is left out. The level's own direction 4
  // is not among them, so it makes the sixteenth, stored as the mask 1 << 4 = 16.
  EXPECT_EQ(parameters[1].values.size(), 16u) << "the 15 non-empty sets of the four axes, and its own up-right";
  EXPECT_EQ(parameters[1].values[parameters[1].current], 1u << 4);
  // These are single numbers rather than masks. The level doesn't set this parameter, so current
  // points to index 1, the value for none.
  EXPECT_EQ(parameters[2].values, (std::vector<uint32_t>{0, 1, 16})) << "right, none and left";
  EXPECT_EQ(parameters[2].current, 1u);
  EXPECT_EQ(crawler.space().size(), 102u * 16 * 3 * 15 * 15);

  // The two tuned parameters make 62 * 256 = 15872 combinations, well under the allowance of a
  // million, so the plan must hold them all. The tune list may use a grid name: "move time" comes
  // back as the key moveTime.
  const TuningSearch wanderer(level, 1, MVX_PLUGIN_DIR, 1000000);
  ASSERT_EQ(wanderer.space().parameters().size(), 2u);
  EXPECT_EQ(wanderer.space().parameters()[0].key, "moveTime");
  EXPECT_EQ(wanderer.space().parameters()[0].values.size(), 62u) << "0 to 60, and its own 90";
  EXPECT_EQ(wanderer.space().parameters()[1].values.size(), 256u) << "the 255 sets of eight directions, and all 32";
  EXPECT_TRUE(wanderer.exhaustive());
  EXPECT_EQ(wanderer.plan().size(), 62u * 256);

  const Level vaulter = parseLevel(
      R"({"frames": 5, "scenery": {"art": ["."]}, "objects": [{"plugin": "Vaulter", "x": 0, "y": 0,
          "box": {"width": 1, "height": 1}, "params": {"wallTurn": true},
          "goals": [{"reach": {"x": 0, "y": 0, "width": 1, "height": 1}}], "tune": ["wallTurn", "holeJump"]}]})",
      "switches.json");
  const TuningSearch switches(vaulter, 0, MVX_PLUGIN_DIR, 10);
  EXPECT_EQ(switches.space().parameters()[0].values, (std::vector<uint32_t>{0, 1}));
  // The level turns wallTurn on, so the only change to it is to off; holeJump is not set and its
  // change is to on.
  EXPECT_EQ(switches.space().parameters()[0].current, 1u);
  json changes = json::array();
  // Two switches give four candidates, fewer than the 10 allowed. The order matters: the unchanged
  // object first, then single changes in parameter order, then both together.
  for (uint64_t i = 0; i < switches.plan().size(); ++i) changes.push_back(switches.changed(i));
  EXPECT_EQ(changes, json::parse(R"([{}, {"wallTurn": false}, {"holeJump": true},
                                     {"wallTurn": false, "holeJump": true}])"))
      << "check boxes both ways, in layers of one change, then two";
}

TEST(TuningTest, ALargeSpaceIsSampledInLayersOfChangesWithinTheAllowance) {
  // The tuning benchmark's level, which holds all three movements.
  USES_MOVEMENT("Vaulter");
  USES_MOVEMENT("Wallhugger");
  USES_MOVEMENT("Wanderer");
  const Level level = loadLevel(PROJECT_DIR "/benchmarks/tuning/demo-walker-gap.json");
  const TuningSearch search(level, 0, MVX_PLUGIN_DIR, 20000);
  // About 26.5 million combinations against an allowance of 20000, so the plan has to sample.
  EXPECT_EQ(search.space().size(), 51u * 51 * 101 * 101);
  EXPECT_FALSE(search.exhaustive());
  EXPECT_LE(search.plan().size(), 20000u);
  EXPECT_GT(search.plan().size(), 19000u);
  const std::vector<PlanLayer>& layers = search.plan().layers();
  // Four parameters can have 0 to 4 of them changed, which makes five layers.
  ASSERT_EQ(layers.size(), 5u);
  EXPECT_TRUE(layers[0].whole() && layers[1].whole());
  // A single change has one choice fewer than the parameter has values, since the current one is
  // left out: 300 in all.
  EXPECT_EQ(layers[1].count, 50u + 50 + 100 + 100);
  // Two changes alone have 50 * 50 + 4 * 50 * 100 + 100 * 100 = 32500 combinations, more than the
  // whole allowance, so this is the first layer that must be sampled.
  EXPECT_FALSE(layers[2].whole());
  std::set<std::vector<size_t>> distinct;
  for (size_t l = 0; l < layers.size(); ++l) {
    for (uint64_t i = layers[l].begin; i < layers[l].begin + layers[l].count; ++i) {
      const std::vector<size_t> chosen = search.plan().candidate(i);
      uint32_t changed = 0;
      // Candidates hold value indexes, so comparing with current counts the changed parameters;
      // the count must match the layer's own.
      for (size_t p = 0; p < chosen.size(); ++p) changed += chosen[p] != search.space().parameters()[p].current;
      ASSERT_EQ(changed, layers[l].changed) << "candidate " << i;
      distinct.insert(chosen);
    }
  }
  // The set drops repeats, so equal sizes mean that no candidate is tried twice, within a layer or
  // across layers.
  EXPECT_EQ(distinct.size(), search.plan().size());
  // A sampled set reaches both ends of each range.
  bool lowest = false, highest = false;
  for (uint64_t i = layers[2].begin; i < layers[2].begin + layers[2].count; ++i) {
    const std::vector<size_t> chosen = search.plan().candidate(i);
    // Only the first parameter is examined here: index 0 is its lowest value and size - 1 its
    // highest.
    lowest = lowest || chosen[0] == 0;
    highest = highest || chosen[0] == search.space().parameters()[0].values.size() - 1;
  }
  EXPECT_TRUE(lowest && highest);
}

// The main thread's generator is moved off its start first. If threads shared it, the new thread
// would carry on from seed 7 instead of giving the first value of seed 1. The search relies on the
// C runtime keeping this state per thread.
TEST(TuningTest, EachThreadHasTheGeneratorOfANewProcess) {
  std::srand(7);
  std::rand();
  int first = -1;
  // The join comes before first is read, so the thread has finished writing it.
  std::thread([&] { first = std::rand(); }).join();
  EXPECT_EQ(first, 41) << "msvcrt's first value from seed 1";
}

}  // namespace
