// Goals and tune lists in a level: what they read as, and the loader's kind of message for each bad one.

#include <gtest/gtest.h>

#include "goal_tracker.h"
#include "level.h"
#include "level_error.h"
#include "tuning_search.h"

namespace {

// A valid level of 50 frames whose one Vaulter gets these further members.
std::string withObject(const std::string& members) {
  // The members are spliced in straight after the box, so a non-empty text must begin with a
  // comma. An empty one leaves a valid level without goals. The 50 frames are also the upper
  // limit, and the default, for a goal's "by".
  return R"({"frames": 50, "scenery": {"art": ["....", "####"]}, "objects": [{"plugin": "Vaulter", "x": 1, "y": 0,
             "box": {"width": 1, "height": 1})" + members + "}]}";
}

TEST(GoalsTest, RegionsKindsAndByAreRead) {
  const Level level = parseLevel(withObject(R"(, "goals": [
      {"reach": {"x": 3, "y": -4, "width": 5, "height": 6}, "by": 20},
      {"avoid": {"x": 0, "y": 0, "width": 1, "height": 1}},
      {"stayIn": {"x": -10, "y": -10, "width": 30, "height": 30}},
      {"reach": {"x": 0, "y": 0, "width": 2, "height": 2}}], "tune": ["jumpPower", "Gravity"])"),
                                 "goals.json");
  const std::vector<Goal>& goals = level.objects.at(0).goals;
  ASSERT_EQ(goals.size(), 4u);
  EXPECT_EQ(goals[0].kind, GoalKind::Reach);
  EXPECT_EQ(goals[0].by, 20);
  EXPECT_EQ(goals[0].region.y, -4);
  EXPECT_EQ(goals[1].kind, GoalKind::Avoid);
  EXPECT_EQ(goals[2].kind, GoalKind::StayIn);
  EXPECT_EQ(goals[3].by, 50) << "by default, the level's last frame";
  // Writing the goals back fills in the default, so the last one now has "by" 50, while avoid and
  // stayIn get none. The comparison is between parsed values, so spacing and key order don't
  // matter.
  EXPECT_EQ(goalsJson(goals), nlohmann::json::parse(R"([
      {"reach": {"x": 3, "y": -4, "width": 5, "height": 6}, "by": 20},
      {"avoid": {"x": 0, "y": 0, "width": 1, "height": 1}},
      {"stayIn": {"x": -10, "y": -10, "width": 30, "height": 30}},
      {"reach": {"x": 0, "y": 0, "width": 2, "height": 2}, "by": 50}])"));
  ASSERT_EQ(level.objects[0].tune.size(), 2u);
  EXPECT_EQ(level.objects[0].tune[1].key, "Gravity");
  // The entry keeps its place in the level, so that a message about it can still point there once
  // parsing is over.
  EXPECT_EQ(level.objects[0].tune[1].path, "objects[0].tune[1]");
}

TEST(GoalsTest, ARegionHoldsItsTopLeftPixelAndNotItsFarEdges) {
  // Covers x 10 to 14 and y 20 to 22: the far edges, 10 + 5 and 20 + 3, are the first pixels
  // outside.
  const Region region{10, 20, 5, 3};
  EXPECT_TRUE(region.contains(10, 20));
  EXPECT_TRUE(region.contains(14, 22));
  EXPECT_FALSE(region.contains(15, 22));
  EXPECT_FALSE(region.contains(14, 23));
  EXPECT_FALSE(region.contains(9, 20));
  EXPECT_EQ(region.distanceFrom(12, 21), 0.0);
  // Only x is outside, so the distance is 17 - 14 = 3. In the next check both are, by 10 - 6 = 4
  // and 20 - 17 = 3, which gives 5.
  EXPECT_EQ(region.distanceFrom(17, 22), 3.0) << "from the nearest pixel, x 14";
  EXPECT_EQ(region.distanceFrom(6, 17), 5.0) << "3-4-5 from the corner (10, 20)";
}

struct BadGoal {
  const char* members;
  const char* message;  // after "bad.json: "
};

class BadGoalTest : public testing::TestWithParam<BadGoal> {};

TEST_P(BadGoalTest, NamesTheGoalTheKeyAndWhatIsAllowed) {
  try {
    // The second argument is the name that starts every message of the loader.
    parseLevel(withObject(GetParam().members), "bad.json");
    // Reached only when nothing was thrown. An exception of another type isn't caught here, and
    // googletest reports it as a failure.
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    EXPECT_EQ(error.what(), std::string("bad.json: ") + GetParam().message);
  }
}

// Each row expects the whole message, starting with the path to the exact key at fault. Numeric
// limits are tested just past the edge where that is short to write: width 0 against a minimum of
// 1, and "by" 51 against the level's 50 frames.
INSTANTIATE_TEST_SUITE_P(
    Table, BadGoalTest,
    testing::Values(
        BadGoal{R"(, "goals": {"reach": {}})", "objects[0].goals: expected a list, found an object"},
        BadGoal{R"(, "goals": [{"reach": {"x": 1, "y": 1, "width": 1, "height": 1}, "avoid": {}}])",
                "objects[0].goals[0]: give one of \"reach\", \"avoid\" or \"stayIn\", with its region"},
        BadGoal{R"(, "goals": [{"by": 3}])",
                "objects[0].goals[0]: give one of \"reach\", \"avoid\" or \"stayIn\", with its region"},
        BadGoal{R"(, "goals": [{"reach": {"x": 1, "y": 1, "width": 1, "height": 1}, "until": 3}])",
                "objects[0].goals[0].until: unknown key (expected reach, avoid, stayIn, by)"},
        BadGoal{R"(, "goals": [{"stayIn": {"x": 1, "y": 1, "width": 1}}])",
                "objects[0].goals[0].stayIn: the key \"height\" is missing"},
        BadGoal{R"(, "goals": [{"avoid": {"x": 1, "y": 1, "width": 0, "height": 1}}])",
                "objects[0].goals[0].avoid.width: expected an integer from 1 to 65536, found 0"},
        BadGoal{R"(, "goals": [{"reach": {"x": 1, "y": 40000, "width": 1, "height": 1}}])",
                "objects[0].goals[0].reach.y: expected an integer from -32768 to 32767, found 40000"},
        BadGoal{R"(, "goals": [{"reach": {"x": 1, "y": 1, "width": 1, "height": 1}, "by": 51}])",
                "objects[0].goals[0].by: expected an integer from 0 to 50, found 51"},
        BadGoal{R"(, "goals": [{"avoid": {"x": 1, "y": 1, "width": 1, "height": 1}, "by": 5}])",
                "objects[0].goals[0].by: only a \"reach\" goal takes \"by\""},
        BadGoal{R"(, "tune": "jumpPower")", "objects[0].tune: expected a list, found the text \"jumpPower\""},
        BadGoal{R"(, "tune": [])",
                "objects[0].tune: name at least one parameter, or leave \"tune\" out to let the search change them "
                "all"},
        BadGoal{R"(, "tune": [3])", "objects[0].tune[0]: expected a text in quotes, found 3"}));

// What only the plug-in can tell: names in tune that its grid does not edit, and a search without goals.
struct BadSearch {
  const char* members;
  const char* message;
};

class BadSearchTest : public testing::TestWithParam<BadSearch> {};

TEST_P(BadSearchTest, IsRefusedBeforeAnyTry) {
  // Parsed outside the try, because these levels must get through the loader; the refusal has to
  // come from the TuningSearch constructor.
  const Level level = parseLevel(withObject(GetParam().members), "bad.json");
  try {
    TuningSearch search(level, 0, MVX_PLUGIN_DIR, 100);
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    EXPECT_EQ(error.what(), std::string("bad.json: ") + GetParam().message);
  }
}

const char* const kReach = R"(, "goals": [{"reach": {"x": 1, "y": 1, "width": 1, "height": 1}}])";

// The first row has no goals at all. An unknown name and a parameter that the grid doesn't edit
// get the same message, with the list of usable keys. In the last row two spellings lead to one
// parameter, and the second entry is the one refused.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSearchTest,
    testing::Values(
        BadSearch{"", "objects[0]: give it \"goals\" for the search to meet"},
        BadSearch{R"(, "goals": [{"reach": {"x": 1, "y": 1, "width": 1, "height": 1}}], "tune": ["jump"])",
                  "objects[0].tune[0]: Vaulter has no parameter \"jump\" that the property grid edits (the search can "
                  "change walkSpeed, gravity, initDirMask, wallTurn, wallJump, wallDistance, holeTurn, holeJump, "
                  "holeDistance, holeTurnPriority, jumpPower)"},
        BadSearch{R"(, "goals": [{"reach": {"x": 1, "y": 1, "width": 1, "height": 1}}], "tune": ["checkFlags"])",
                  "objects[0].tune[0]: Vaulter has no parameter \"checkFlags\" that the property grid edits (the "
                  "search can change walkSpeed, gravity, initDirMask, wallTurn, wallJump, wallDistance, holeTurn, "
                  "holeJump, holeDistance, holeTurnPriority, jumpPower)"},
        BadSearch{R"(, "goals": [{"reach": {"x": 1, "y": 1, "width": 1, "height": 1}}],
                     "tune": ["jumpPower", "Jump Pow"])",
                  "objects[0].tune[1]: \"Jump Pow\" names the same parameter as \"jumpPower\""}));

// The outcome of a try is known at the first frame that decides it.
struct Track {
  const char* goals;
  std::vector<std::pair<int32_t, int32_t>> path;  // frames 0, 1, ...
  // True when every goal held; then goal is -1. Otherwise goal is the index of the one that
  // decided the failure.
  bool met;
  int32_t goal;
  int32_t frame;
  // How far the object was from the region of a reach goal that ran out of time; the other
  // outcomes in the table have 0.
  double distance;
};

class GoalTrackerTest : public testing::TestWithParam<Track> {};

TEST_P(GoalTrackerTest, StopsAtTheFrameThatDecides) {
  const Level level = parseLevel(withObject(std::string(R"(, "goals": )") + GetParam().goals), "t.json");
  // The 5 is the last frame of the try and replaces the level's 50. Goals that can only fail, such
  // as avoid, count as met once that frame has been observed.
  GoalTracker tracker(level.objects[0].goals, 5);
  int32_t frame = 0;
  bool known = false;
  // Stops as soon as observe() reports an outcome. The increment still runs after that call, so
  // frame ends one past the deciding frame, which is why 1 is taken off below.
  for (; frame < static_cast<int32_t>(GetParam().path.size()) && !known; ++frame) {
    known = tracker.observe(frame, GetParam().path[frame].first, GetParam().path[frame].second);
  }
  ASSERT_TRUE(known);
  EXPECT_EQ(tracker.outcome().met, GetParam().met);
  EXPECT_EQ(tracker.outcome().goal, GetParam().goal);
  EXPECT_EQ(tracker.outcome().frame, GetParam().frame);
  EXPECT_EQ(frame - 1, GetParam().frame) << "no frame observed after the outcome was known";
  EXPECT_EQ(tracker.outcome().distance, GetParam().distance);
}

// One pixel to the right per frame, so x equals the frame number in every row.
const std::vector<std::pair<int32_t, int32_t>> kWalk = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};

// In the second row the object is at x 3 when "by" 3 runs out, so it misses x 9 by 6. The stayIn
// region of width 4 ends at x 3 and is left at frame 4. A reach met at frame 1 together with a
// stayIn is decided only at frame 5, since the object could still leave. In the last row both
// goals fail at frame 2, and the first in the list is reported, with distance 9 - 2 = 7.
INSTANTIATE_TEST_SUITE_P(
    Table, GoalTrackerTest,
    testing::Values(
        Track{R"([{"reach": {"x": 2, "y": 0, "width": 1, "height": 1}}])", kWalk, true, -1, 2, 0.0},
        Track{R"([{"reach": {"x": 9, "y": 0, "width": 1, "height": 1}, "by": 3}])", kWalk, false, 0, 3, 6.0},
        Track{R"([{"reach": {"x": 4, "y": 3, "width": 1, "height": 1}, "by": 0}])", kWalk, false, 0, 0, 5.0},
        Track{R"([{"avoid": {"x": 3, "y": -1, "width": 1, "height": 3}}])", kWalk, false, 0, 3, 0.0},
        Track{R"([{"avoid": {"x": 9, "y": 0, "width": 1, "height": 1}}])", kWalk, true, -1, 5, 0.0},
        Track{R"([{"stayIn": {"x": 0, "y": 0, "width": 4, "height": 1}}])", kWalk, false, 0, 4, 0.0},
        Track{R"([{"reach": {"x": 1, "y": 0, "width": 1, "height": 1}},
                  {"stayIn": {"x": 0, "y": 0, "width": 9, "height": 1}}])", kWalk, true, -1, 5, 0.0},
        Track{R"([{"reach": {"x": 9, "y": 0, "width": 1, "height": 1}, "by": 2},
                  {"avoid": {"x": 2, "y": 0, "width": 1, "height": 1}}])", kWalk, false, 0, 2, 7.0}));

}  // namespace
