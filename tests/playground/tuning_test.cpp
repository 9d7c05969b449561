// The search for settings that meet the goals: what it may try, in what order, and that what it proposes does
// what the goals ask under every random pick it says it was proven against, keeps out of solid scenery, sits in
// the middle of what works with the margin it states, on any number of threads and workers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>

#include "c_runtime_rand.h"
#include "level.h"
#include "level_run.h"
#include "listed_movements.h"
#include "parallel_search.h"
#include "replayed_settings.h"
#include "tuning_results.h"
#include "tuning_search.h"
#include "tuning_worker.h"

using nlohmann::json;

namespace {

// The name is the file's stem, without folder or extension: "gap" loads tuning/gap.json from the
// test level directory.
Level tuningLevel(const std::string& name) { return loadLevel(TEST_LEVEL_DIR "/tuning/" + name + ".json"); }

// The target is an object's index, such as "0", or a name, such as "herd". The report is built
// while the local search still lives and leaves as plain JSON, so callers hold nothing that refers
// to the search.
json searched(const Level& level, const std::string& target, uint64_t maxTries, unsigned threads = 4) {
  const TuningSearch search(level, searchTarget(level, target), MVX_PLUGIN_DIR, maxTries);
  return searchOnThreads(search, threads).report();
}

// The goals of a level of `frames` frames, as its loader reads them.
std::vector<Goal> goalsFrom(const std::string& goals, int32_t frames) {
  // The goals go through parseLevel so that they are read as in a level file. The one-cell scenery
  // and the single Vaulter merely make the text a loadable level; nothing but the first object's
  // goals is taken from it.
  return parseLevel(R"({"frames": )" + std::to_string(frames) +
                        R"(, "scenery": {"art": ["."]}, "objects": [{"plugin": "Vaulter", "x": 0, "y": 0,
                            "box": {"width": 1, "height": 1}, "goals": )" + goals + "}]}",
                    "goals.json")
      .objects[0]
      .goals;
}

// The values of a margin's parameter with the proposal's own value in place of each, played under every run.
void expectMarginHolds(const Level& level, const json& report, const json& proposal, bool everyValue) {
  // ASSERT_TRUE returns from this helper alone: with a null margin the loop below is skipped and
  // the calling test goes on to its next check, already marked as failed.
  ASSERT_TRUE(proposal["margin"].is_object()) << proposal.dump();
  for (const auto& [key, range] : proposal["margin"].items()) {
    const int32_t own = proposal["params"][key].get<int32_t>();
    const int32_t low = range[0].get<int32_t>(), high = range[1].get<int32_t>();
    EXPECT_TRUE(low <= own && own <= high) << key << " " << range << " around " << own;
    // By default the two ends alone are played, since every value costs a replay of every run.
    // With low 10 and high 14 that is two values, with everyValue five.
    std::vector<int32_t> values = {low, high};
    if (everyValue) {
      values.clear();
      for (int32_t v = low; v <= high; ++v) values.push_back(v);
    }
    for (const int32_t value : values) {
      // Each value starts from a fresh copy, so one margin is tried at a time while the other
      // parameters stay as proposed.
      json moved = proposal;
      moved["params"][key] = value;
      // A group's entry holds its parameters a second time under each member, so both places take
      // the value; otherwise the entry and its members would disagree.
      if (moved.contains("members")) {
        for (json& member : moved["members"]) member["params"][key] = value;
      }
      EXPECT_EQ(missedUnderEveryRun(level, report, moved), "") << key << " " << value << " of its margin " << range;
    }
  }
}

struct Case {
  // A bare name is looked up among the tuning levels; anything with a slash is taken as a path.
  const char* level;
  const char* uses;  // the movement of the level's objects
  const char* target;
  const char* goals;  // replaces the first object's goals when given
  uint64_t maxTries;
};

class TuningFindsTest : public testing::TestWithParam<Case> {};

// Each proposal is replayed outside the search, then checked against the ones before it: no set of
// parameters twice, and never fewer changes than its predecessor.
TEST_P(TuningFindsTest, EveryProposalMeetsEveryGoalUnderEveryRunItClaimsOutOfSolidWithItsMargin) {
  USES_MOVEMENT(GetParam().uses);
  Level level = std::string(GetParam().level).find('/') == std::string::npos ? tuningLevel(GetParam().level)
                                                                              : loadLevel(GetParam().level);
  // The target is resolved before the goals are replaced, because its first member says whose
  // goals to replace. The search resolves it again on the altered level.
  const size_t first = searchTarget(level, GetParam().target).members.front();
  if (GetParam().goals) level.objects[first].goals = goalsFrom(GetParam().goals, level.frames);
  const json report = searched(level, GetParam().target, GetParam().maxTries);
  ASSERT_FALSE(report["proposals"].empty()) << report.dump(1);
  EXPECT_TRUE(report["closest"].is_null());
  EXPECT_TRUE(report["complete"].get<bool>());
  std::set<json> seen;
  // Starting at 0 lets a proposal that changes nothing come first. Equal counts may follow each
  // other: 1, 1, 2 passes, while 2, 1 fails at the second.
  uint32_t lastChanged = 0;
  for (const json& proposal : report["proposals"]) {
    EXPECT_EQ(missedUnderEveryRun(level, report, proposal), "") << proposal.dump();
    EXPECT_FALSE(proposal["proof"]["text"].get<std::string>().empty());
    EXPECT_TRUE(seen.insert(proposal["params"]).second) << "proposed twice: " << proposal.dump();
    EXPECT_GE(proposal["changed"].size(), lastChanged) << "ranked by fewest parameters changed";
    lastChanged = static_cast<uint32_t>(proposal["changed"].size());
    // What is listed as changed must be what was played: each such value has to stand in the full
    // parameters too.
    for (const auto& [key, value] : proposal["changed"].items()) EXPECT_EQ(proposal["params"][key], value);
    expectMarginHolds(level, report, proposal, false);
    EXPECT_TRUE(proposal["clearance"].is_object()) << proposal.dump();
  }
}

// The generated names are case0, case1 and so on, because gtest accepts only letters, digits and
// underscores there and the level names hold hyphens and slashes. A case inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Levels, TuningFindsTest,
    testing::Values(Case{"gap", "Vaulter", "0", nullptr, 5000}, Case{"patrol", "Vaulter", "0", nullptr, 20000},
                    Case{"wall", "Vaulter", "0", nullptr, 5000},
                    Case{"block-clockwise", "Wallhugger", "0", nullptr, 20000},
                    Case{"arena-corner", "Wanderer", "0", nullptr, 3000},
                    // A walker whose start set has two directions, a wall behind it: it must turn, or start ahead.
                    Case{"random-walker", "Vaulter", "walker", nullptr, 3000},
                    // A herd of four tuned as one, to stay in its pen under every seed.
                    Case{"herd", "Wanderer", "herd", nullptr, 3000},
                    // The repository's levels, with goals given here: the first lane's walker past the wall it
                    // turns at, the second crawler round its block the other way (over the top first, then
                    // under), a wanderer kept to the arena's left half.
                    Case{DEMO_LEVEL_DIR "/vaulter-patrol.json", "Vaulter", "0",
                         R"([{"reach": {"x": 330, "y": 0, "width": 40, "height": 100}}])", 3000},
                    Case{DEMO_LEVEL_DIR "/wallhugger-blocks.json", "Wallhugger", "1",
                         R"([{"reach": {"x": 28, "y": 86, "width": 20, "height": 10}, "by": 50},
                             {"reach": {"x": 28, "y": 120, "width": 20, "height": 6}, "by": 130}])", 3000},
                    Case{DEMO_LEVEL_DIR "/wanderer-arena.json", "Wanderer", "2",
                         R"([{"stayIn": {"x": 0, "y": 0, "width": 130, "height": 160}}])", 3000}),
    [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// The number of directions in a proposal's start set decides its proof: two directions need a run
// for each, a single one leaves nothing random and needs one run.
TEST(TuningTest, AStartSetOfTwoDirectionsIsProvenBothWays) {
  USES_MOVEMENT("Vaulter");
  const Level level = tuningLevel("random-walker");
  const json report = searched(level, "walker", 3000);
  bool bothWays = false;
  for (const json& proposal : report["proposals"]) {
    const json& runs = proposal["proof"]["runs"];
    if (proposal["params"]["initDirMask"].size() == 2) {
      bothWays = true;
      EXPECT_EQ(proposal["proof"]["text"], "both start directions of walker");
      EXPECT_EQ(runs.size(), 2u);
    } else {
      EXPECT_EQ(proposal["proof"]["text"], "no random pick changes it");
      EXPECT_EQ(runs.size(), 1u);
    }
  }
  // Without this check the test would pass when no proposal kept both directions, since the
  // two-run branch above would never be entered.
  EXPECT_TRUE(bothWays) << "turning at the wall holds whichever way it starts: " << report["proposals"].dump();
  // Its own settings, started towards the wall, walk into it; started the other way, they reach the flag.
  for (const char* start : {"left", "right"}) {
    Level started = level;
    // The whole parameter list is replaced on a fresh copy, so the start direction is fixed to one
    // and nothing carries over from the previous turn of the loop.
    started.objects[0].parameters = {{"initDirMask", "params.initDirMask", json::array({start})}};
    // One comparison serves both starts: the complaint about solid must be there for "left" and
    // absent for "right". The 0 in the list puts the walker under the solid rule.
    EXPECT_EQ(missedWhenPlayed(started, {0}).find("inside solid") != std::string::npos, start == std::string("left"))
        << start;
  }
}

// A setting that fails in some runs belongs in "sometimes" with an honest count, and must not
// appear among the proposals as well.
TEST(TuningTest, ASettingThatHoldsUnderSomeSeedsOnlyIsNotProposed) {
  USES_MOVEMENT("Wanderer");
  const Level level = tuningLevel("herd");
  const json report = searched(level, "herd", 3000);
  ASSERT_FALSE(report["sometimes"].empty()) << "the herd strays under some seeds with some settings";
  std::set<json> proposed;
  for (const json& proposal : report["proposals"]) proposed.insert(proposal["params"]);
  for (const json& entry : report["sometimes"]) {
    const int runs = entry["runs"].get<int>(), held = entry["held"].get<int>();
    EXPECT_LT(held, runs);
    // The count is taken again by replaying the runs, so the report's own figure is not its only
    // witness.
    EXPECT_EQ(heldRuns(level, report, entry), held) << entry["changed"];
    // Searching backwards from position 0 can match nowhere but at the start, so this is a "starts
    // with" test: for 3 of 8 the text must begin "holds under 3 of 8 runs".
    EXPECT_EQ(entry["proof"]["text"].get<std::string>().rfind("holds under " + std::to_string(held) + " of " +
                                                                  std::to_string(runs) + " runs",
                                                              0),
              0u);
    EXPECT_EQ(missedWhenPlayed(withSettings(level, report, entry), keptOutOfSolid(level, report)), "")
        << "it holds as the level plays";
    EXPECT_EQ(proposed.count(entry["params"]), 0u);
  }
  // The herd is tuned as one, so each of its four members must carry the same changed values. The
  // parameters that were not changed are not compared between members.
  for (const json& proposal : report["proposals"]) {
    ASSERT_EQ(proposal["members"].size(), 4u);
    for (const json& member : proposal["members"]) {
      for (const auto& [key, value] : proposal["changed"].items()) EXPECT_EQ(member["params"][key], value);
    }
  }
}

// The expected band is found by brute force, independently of the search, and then compared with
// the proposal's place and its stated margin.
TEST(TuningTest, ANarrowBandIsProposedAtItsMiddleWithTheBandAsItsMargin) {
  USES_MOVEMENT("Vaulter");
  const Level level = tuningLevel("band");
  const json report = searched(level, "walker", 100);
  ASSERT_EQ(report["proposals"].size(), 1u) << report.dump(1);
  const json& proposal = report["proposals"][0];
  // Every look-ahead the tune range offers, played here: the band of those that hold around the proposal.
  std::vector<bool> holds;
  // The loop begins at 0 and adds one result per step, so a distance is also its index in holds;
  // the lookups below rely on that.
  for (int32_t distance = 0; distance <= 40; ++distance) {
    json tried = proposal;
    tried["params"]["holeDistance"] = distance;
    holds.push_back(missedUnderEveryRun(level, report, tried).empty());
  }
  const int32_t proposed = proposal["params"]["holeDistance"].get<int32_t>();
  // The walk outwards must start from a value that holds, or the band it finds would mean nothing.
  ASSERT_TRUE(holds[proposed]);
  // Both ends move out until the next value fails or the range ends, so a separate band further
  // away is not counted. If 10 to 16 hold and 13 is proposed, low becomes 10 and high 16.
  int32_t low = proposed, high = proposed;
  while (low > 0 && holds[low - 1]) --low;
  while (high < 40 && holds[high + 1]) ++high;
  EXPECT_EQ(proposal["margin"], json({{"holeDistance", {low, high}}}));
  // A band with an even number of values has no exact middle, hence the tolerance of 1: in 10 to
  // 17, proposing 13 leaves 3 below and 4 above.
  EXPECT_LE(std::abs((proposed - low) - (high - proposed)), 1) << "the middle of " << low << " to " << high;
  EXPECT_GE(high - low, 4) << "a band, not a single value";
  expectMarginHolds(level, report, proposal, true);
}

// The goal can be met only by breaking the solid rule, so the search must answer with a closest
// try instead of a proposal.
TEST(TuningTest, AFlagSealedInSolidGetsNoProposalThoughWalkingThroughTheWallReachesIt) {
  USES_MOVEMENT("Vaulter");
  const Level level = tuningLevel("sealed-flag");
  const json report = searched(level, "walker", 3000);
  EXPECT_TRUE(report["proposals"].empty()) << report["proposals"].dump();
  ASSERT_FALSE(report["closest"].is_null());
  // Its own settings walk through the box's wall to the flag.
  EXPECT_EQ(missedWhenPlayed(level, {}), "");
  // The same play as the line before, now with object 0 kept out of solid: the list passed in is
  // all that turns a met goal into a miss.
  EXPECT_NE(missedWhenPlayed(level, {0}).find("objects[0] inside solid"), std::string::npos);
}

// The same level is searched twice with only the ghost flag changed, which shows that the flag
// decides whether the unchanged settings count.
TEST(TuningTest, AWallIsHoppedNotWalkedThroughUnlessTheObjectIsAGhost) {
  USES_MOVEMENT("Vaulter");
  Level level = tuningLevel("wall");
  level.objects[0].goals.resize(1);  // the region beyond the wall to reach, without the one that marks the wall
  EXPECT_EQ(missedWhenPlayed(level, {}), "") << "its own settings reach the far side, through the wall";
  const json report = searched(level, "0", 3000);
  ASSERT_FALSE(report["proposals"].empty());
  for (const json& proposal : report["proposals"]) {
    // The unchanged settings reach the goal through the wall, so an entry with no changes would
    // mean the solid rule was not applied.
    EXPECT_FALSE(proposal["changed"].empty()) << "its own settings go through solid";
    EXPECT_EQ(missedUnderEveryRun(level, report, proposal), "") << proposal["changed"];
  }
  // Set after the first report's proposals have been replayed, because those replays read the same
  // level and must see an object that is no ghost.
  level.objects[0].ghost = true;
  const json ghost = searched(level, "0", 3000);
  ASSERT_FALSE(ghost["proposals"].empty());
  // Proposals are ranked by fewest changes, so if the unchanged settings are accepted they must be
  // the first entry.
  EXPECT_EQ(ghost["proposals"][0]["changed"], json::object()) << "a ghost may go through";
}

// Object 1 is not tuned, yet its goal can rule out every try. The two searches differ only in the
// size of the region it must stay in, so the change from no proposal to some comes from that goal.
TEST(TuningTest, EveryOtherObjectsGoalsAreCheckedOnEveryTry) {
  USES_MOVEMENT("Wanderer");
  Level level = tuningLevel("arena-corner");
  // Its neighbour, drawing from the same generators, to stay near where it roams as the level plays: under other
  // seeds it goes further, whatever the tuned one does.
  level.objects[1].goals = goalsFrom(R"([{"stayIn": {"x": 30, "y": 4, "width": 130, "height": 80}}])", level.frames);
  // Only misses of object 1 are looked for: object 0 still has its file settings and may miss its
  // own goal here.
  EXPECT_EQ(missedWhenPlayed(level, {}).find("objects[1]"), std::string::npos) << "it stays there as the level plays";
  const json missed = searched(level, "0", 2000);
  EXPECT_TRUE(missed["proposals"].empty()) << missed["proposals"].dump();
  ASSERT_FALSE(missed["closest"].is_null());
  // The closest try names the object whose goal was missed, here the neighbour and not the tuned
  // object 0.
  EXPECT_EQ(missed["closest"]["object"], 1) << missed["closest"].dump();
  // Anywhere in the arena, which it never leaves: the search's proposals keep it there under every run.
  level.objects[1].goals = goalsFrom(R"([{"stayIn": {"x": 4, "y": 4, "width": 232, "height": 136}}])", level.frames);
  const json report = searched(level, "0", 2000);
  ASSERT_FALSE(report["proposals"].empty()) << report.dump(1);
  for (const json& proposal : report["proposals"]) {
    EXPECT_EQ(missedUnderEveryRun(level, report, proposal), "") << proposal["changed"];
  }
}

TEST(TuningTest, ASealedBoxGetsNoProposalAndTheClosestTryAsItWas) {
  USES_MOVEMENT("Vaulter");
  const Level level = tuningLevel("sealed-box");
  const json report = searched(level, "0", 3000, 3);
  EXPECT_TRUE(report["proposals"].empty());
  ASSERT_FALSE(report["closest"].is_null());
  const json& closest = report["closest"];
  EXPECT_EQ(closest["kind"], "reach");
  EXPECT_EQ(closest["goal"], 0);
  // A region that is never reached is still open when the level ends, so the miss is dated to the
  // last frame.
  EXPECT_EQ(closest["frame"], level.frames);
  EXPECT_EQ(closest["under"], "as the level plays");
  // Played again plainly: the nearest the walker came to the region is the distance reported, and it stayed in.
  const Level replay = withSettings(level, report, closest);
  // Earlier plays on this thread have moved the C runtime's generator on, so it is put back to its
  // start before the run is built; otherwise a movement that draws from it could play differently.
  std::srand(kCRuntimeRandStart);
  LevelRun run(replay, MVX_PLUGIN_DIR);
  double nearest = 1e9;
  for (;;) {
    nearest = std::min(nearest, level.objects[0].goals[0].region.distanceFrom(run.object(0).x, run.object(0).y));
    // The test stands between measuring and playing, so the starting position and the one after
    // the last frame both count towards the nearest distance.
    if (run.frameNumber() >= level.frames) break;
    run.playFrame();
  }
  EXPECT_NEAR(closest["distance"].get<double>(), nearest, 0.005);
  // The exact text also shows that nothing else went wrong: an entry about solid for object 0
  // would make it longer.
  EXPECT_EQ(missedWhenPlayed(replay, {0}), " objects[0].goals[0]");
}

// The workers of a page, each with its own engine: their parts merged at each layer, then the finishing round.
json workersReport(const TuningSearch& search, uint32_t workers, uint64_t slice) {
  // Each worker is told its own number and how many there are, which is all it gets to find its
  // share of the search.
  std::vector<std::unique_ptr<TuningWorker>> shares;
  for (uint32_t w = 0; w < workers; ++w) shares.push_back(std::make_unique<TuningWorker>(search, w, workers));
  const auto merged = [&] {
    // Built anew on each call from everything the workers hold so far, so no part is merged twice.
    TuningResults all(search);
    // Writing the part out as text and parsing it again shows that the JSON carries all a merge
    // needs, as it must when workers share no memory.
    for (const auto& share : shares) all.merge(TuningResults::fromPart(search, json::parse(share->results().part().dump())));
    return all;
  };
  // All workers complete a layer before their parts are merged, because whether to go on is
  // decided from the results of the whole layer.
  for (size_t layer = 0; layer < search.plan().layers().size(); ++layer) {
    for (const auto& share : shares) {
      // The work happens in the condition: each call advances by one slice until the layer is
      // done. The small slices used by the test make the work stop and resume many times.
      while (!share->step(slice).layerDone) {
      }
    }
    const TuningResults all = merged();
    // The second argument is how many layers are complete, one more than the index: after layer 0
    // it is 1.
    if (!searchIsOver(all, layer + 1, search.plan())) continue;
    // The plays are derived from a part of the merged results, so the finishing round too can be
    // worked out from what was exchanged. Every worker receives the same list.
    const std::vector<FinishingPlay> plays = TuningResults::fromPart(search, all.part()).finishing(layer + 1);
    for (const auto& share : shares) {
      share->finish(plays);
      while (!share->step(slice).finished) {
      }
    }
    // Merged again, because the finishing results are in the workers and the earlier merge was
    // made before they existed.
    return merged().report(layer + 1, true);
  }
  // Reached when the search is not over even after the last layer. The null returned then differs
  // from any report it is compared with.
  ADD_FAILURE() << "the workers never finished";
  return {};
}

// The single-threaded report is the reference, and the whole JSON is compared, so order, proofs
// and margins must not depend on how the tries were divided.
TEST(TuningTest, TheSameAnswerOnOneThreadOnSevenAndFromWorkersParts) {
  USES_MOVEMENT("Wanderer");
  // Twelve wanderers drawing from the one generator: every try must start it afresh.
  const Level level = tuningLevel("arena-corner");
  const TuningSearch search(level, searchTarget(level, "0"), MVX_PLUGIN_DIR, 400);
  const json alone = searchOnThreads(search, 1).report();
  // Two empty answers would be equal as well, so the comparison needs at least one proposal to be
  // worth making.
  ASSERT_FALSE(alone["proposals"].empty());
  EXPECT_EQ(searchOnThreads(search, 7).report(), alone);
  EXPECT_EQ(workersReport(search, 2, 7), alone);
  EXPECT_EQ(workersReport(search, 3, 5), alone);
}

// A search that is cut short may offer less, but what it does propose must still hold under every
// run; only the margins are left out.
TEST(TuningTest, ATimeBoundReachedGivesAWellFormedAnswerMarkedCutShort) {
  USES_MOVEMENT("Wanderer");
  const Level level = tuningLevel("herd");
  const TuningSearch search(level, searchTarget(level, "herd"), MVX_PLUGIN_DIR, 3000);
  // A bound already past when the search begins: where it falls among the tries is the machine's business.
  const SearchAnswer answer = searchOnThreads(search, 3, 1e-9);
  EXPECT_TRUE(answer.cutShort);
  const json report = answer.report();
  EXPECT_FALSE(report["complete"].get<bool>());
  EXPECT_TRUE(report["proposals"].is_array());
  EXPECT_TRUE(report["sometimes"].is_array());
  // How many tries fit before the bound varies, so only the upper limit is checked.
  EXPECT_LE(report["tried"].get<uint64_t>(), search.plan().size());
  for (const json& proposal : report["proposals"]) {
    EXPECT_TRUE(proposal["margin"].is_null()) << "no finishing round was played";
    EXPECT_EQ(missedUnderEveryRun(level, report, proposal), "");
  }
}

// Every part here is valid JSON with something that does not fit this search, and must be turned
// down while it is read, before it can reach a merge.
TEST(TuningTest, APartThatIsNotOneOfTheSearchIsRefused) {
  USES_MOVEMENT("Vaulter");
  const Level level = tuningLevel("gap");
  const TuningSearch search(level, searchTarget(level, "0"), MVX_PLUGIN_DIR, 50);
  const std::string empty = R"("sometimes": [], "probes": [], "measured": [])";
  // The first part names try 999999 although the search is allowed 50, and the fourth has "xyz"
  // where the others have sixteen hexadecimal digits. The last gives text where "met" should be a
  // list.
  for (const std::string& part :
       {R"({"tried": 1, "met": [[999999, "0000000000000001"]], "closest": null, )" + empty + "}",
        R"({"tried": 1, "met": [], "closest": [1, 0, 7, 3, 0, 0, 1, "0000000000000001"], )" + empty + "}",
        R"({"tried": 1, "met": [], "closest": [1, 4, 0, 3, 0, 0, 1, "0000000000000001"], )" + empty + "}",
        R"({"tried": 1, "met": [[1, "xyz"]], "closest": null, )" + empty + "}",
        std::string(R"({"tried": 1, "met": [], "closest": null, "sometimes": [[1, 3, 2, "0000000000000001"]],
                        "probes": [], "measured": []})"),
        std::string(R"({"tried": 1, "met": "none"})")}) {
    // The exception type matters: an error raised by the JSON library itself is no
    // std::invalid_argument and would fail the test, as would a part that does not parse.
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
           "goals": [{"reach": {"x": 0, "y": 0, "width": 1, "height": 1}}], "tune": ["move time", "moveDir"]},
          {"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1}, "params": {"moveSpeed": 7},
           "goals": [{"reach": {"x": 0, "y": 0, "width": 1, "height": 1}}], "tune": [{"moveSpeed": [20, 30]}]}]})",
      "space.json");
  // The allowance of 10 limits the plan, not the space, which still holds every combination.
  const TuningSearch crawler(level, searchTarget(level, "0"), MVX_PLUGIN_DIR, 10);
  const std::vector<TunedParameter>& parameters = crawler.space().parameters();
  ASSERT_EQ(parameters.size(), 5u);
  EXPECT_EQ(parameters[0].values.size(), 102u) << "0 to 100, and its own 300";
  // current is an index into values and not a value itself, so the object's own setting is read
  // through it.
  EXPECT_EQ(parameters[0].values[parameters[0].current], 300u);
  EXPECT_EQ(parameters[1].values.size(), 16u) << "the 15 non-empty sets of the four axes, and its own up-right";
  EXPECT_EQ(parameters[1].values[parameters[1].current], 1u << 4);
  EXPECT_EQ(parameters[2].values, (std::vector<uint32_t>{0, 1, 16})) << "right, none and left";
  // Index 1 is the second value, the one for none. These values are coded differently from the
  // direction sets above, where 16 is the single bit 4.
  EXPECT_EQ(parameters[2].current, 1u);
  // The sizes multiply to 1,101,600 combinations, the last two parameters having 15 values each.
  EXPECT_EQ(crawler.space().size(), 102u * 16 * 3 * 15 * 15);

  const TuningSearch wanderer(level, searchTarget(level, "1"), MVX_PLUGIN_DIR, 1000000);
  ASSERT_EQ(wanderer.space().parameters().size(), 2u);
  // The level asks for "move time", and the space holds it under the parameter's key.
  EXPECT_EQ(wanderer.space().parameters()[0].key, "moveTime");
  EXPECT_EQ(wanderer.space().parameters()[0].values.size(), 62u) << "0 to 60, and its own 90";
  EXPECT_EQ(wanderer.space().parameters()[1].values.size(), 256u) << "the 255 sets of eight directions, and all 32";
  // 62 times 256 is 15,872, well under the allowance of a million, so the plan is the whole space
  // and nothing is sampled.
  EXPECT_TRUE(wanderer.exhaustive());
  EXPECT_EQ(wanderer.plan().size(), 62u * 256);

  const TuningSearch ranged(level, searchTarget(level, "2"), MVX_PLUGIN_DIR, 100);
  EXPECT_EQ(ranged.space().parameters()[0].values.size(), 12u) << "20 to 30, and its own 7";
  EXPECT_EQ(ranged.space().parameters()[0].values[ranged.space().parameters()[0].current], 7u);

  const Level vaulter = parseLevel(
      R"({"frames": 5, "scenery": {"art": ["."]}, "objects": [{"plugin": "Vaulter", "x": 0, "y": 0,
          "box": {"width": 1, "height": 1}, "params": {"wallTurn": true},
          "goals": [{"reach": {"x": 0, "y": 0, "width": 1, "height": 1}}], "tune": ["wallTurn", "holeJump"]}]})",
      "switches.json");
  const TuningSearch switches(vaulter, searchTarget(vaulter, "0"), MVX_PLUGIN_DIR, 10);
  EXPECT_EQ(switches.space().parameters()[0].values, (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(switches.space().parameters()[0].current, 1u);
  json changes = json::array();
  // Each setting is shown by its differences from the object's own, so the first is empty. Two
  // switches give 1 + 2 + 1 = 4 settings, which fit in the 10 allowed.
  for (uint64_t i = 0; i < switches.plan().size(); ++i) changes.push_back(switches.changed(switches.plan().candidate(i)));
  EXPECT_EQ(changes, json::parse(R"([{}, {"wallTurn": false}, {"holeJump": true},
                                     {"wallTurn": false, "holeJump": true}])"))
      << "check boxes both ways, in layers of one change, then two";
}

// The space has over 26 million settings, so the plan takes the layers with few changes whole and
// samples the rest.
TEST(TuningTest, ALargeSpaceIsSampledInLayersOfChangesWithinTheAllowance) {
  // The tuning benchmark's level, which holds all three movements.
  USES_MOVEMENT("Vaulter");
  USES_MOVEMENT("Wallhugger");
  USES_MOVEMENT("Wanderer");
  const Level level = loadLevel(PROJECT_DIR "/benchmarks/tuning/demo-walker-gap.json");
  const TuningSearch search(level, searchTarget(level, "0"), MVX_PLUGIN_DIR, 20000);
  EXPECT_EQ(search.space().size(), 51u * 51 * 101 * 101);
  EXPECT_FALSE(search.exhaustive());
  EXPECT_LE(search.plan().size(), 20000u);
  EXPECT_GT(search.plan().size(), 19000u);
  const std::vector<PlanLayer>& layers = search.plan().layers();
  // Four parameters give layers of 0, 1, 2, 3 and 4 changes.
  ASSERT_EQ(layers.size(), 5u);
  EXPECT_TRUE(layers[0].whole() && layers[1].whole());
  // A changed parameter has one choice fewer than its values, as its own value is no change: 51
  // values give 50, and 101 give 100.
  EXPECT_EQ(layers[1].count, 50u + 50 + 100 + 100);
  // Two changes can be made in 2,500 + 4 × 5,000 + 10,000 = 32,500 ways, more than the whole
  // allowance of 20,000.
  EXPECT_FALSE(layers[2].whole());
  std::set<std::vector<size_t>> distinct;
  for (size_t l = 0; l < layers.size(); ++l) {
    for (uint64_t i = layers[l].begin; i < layers[l].begin + layers[l].count; ++i) {
      const Setting chosen = search.plan().candidate(i);
      uint32_t changed = 0;
      for (size_t p = 0; p < chosen.size(); ++p) changed += chosen[p] != search.space().parameters()[p].current;
      ASSERT_EQ(changed, layers[l].changed) << "candidate " << i;
      // Index to setting and back must agree, for sampled layers as well as whole ones.
      ASSERT_EQ(search.plan().indexOf(chosen), i) << "found again by its values";
      distinct.insert(chosen);
    }
  }
  // The set drops repeats, so equal sizes mean that no setting is planned twice, within a layer or
  // across layers.
  EXPECT_EQ(distinct.size(), search.plan().size());
  // A sampled set reaches both ends of each range, and a setting between its values is none of the plan's.
  bool lowest = false, highest = false;
  for (uint64_t i = layers[2].begin; i < layers[2].begin + layers[2].count; ++i) {
    const Setting chosen = search.plan().candidate(i);
    lowest = lowest || chosen[0] == 0;
    highest = highest || chosen[0] == search.space().parameters()[0].values.size() - 1;
  }
  EXPECT_TRUE(lowest && highest);
  // Starts from a planned setting with three changes and moves one changed parameter to a value
  // its block did not sample.
  Setting between = search.plan().candidate(layers[3].begin);
  const PlanBlock& block = search.plan().blockOf(layers[3].begin);
  const size_t p = block.parameters[0];
  const std::vector<size_t>& choices = block.choices[0];
  // Finds the lowest index that is neither sampled nor the object's own. The own value is passed
  // over because it would leave only two changes, a setting that another layer may hold. With
  // choices 0, 12 and 25 and current 1, free becomes 2.
  size_t free = 0;
  while (std::count(choices.begin(), choices.end(), free) || free == search.space().parameters()[p].current) ++free;
  between[p] = free;
  EXPECT_FALSE(search.plan().indexOf(between)) << "value " << between[p] << " of a sampled set";
}

// The runtime keeps one generator per thread, each starting from seed 1, so what this thread has
// drawn does not reach a new one.
TEST(TuningTest, EachThreadHasTheGeneratorOfANewProcess) {
  // Seeding and drawing here moves this thread's generator away from its start; were it shared,
  // the new thread would not get the first value of seed 1.
  std::srand(7);
  std::rand();
  int first = -1;
  std::thread([&] { first = std::rand(); }).join();
  // From seed 1 the generator's state becomes 214013 + 2531011 = 2745024, and its bits from 16 up
  // give 41.
  EXPECT_EQ(first, 41) << "msvcrt's first value from seed 1";
}

}  // namespace
