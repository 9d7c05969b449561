// Goals and tune lists in a level: what they read as, and the loader's kind of message for each bad one.

#include <gtest/gtest.h>

#include "goal_tracker.h"
#include "level.h"
#include "level_error.h"
#include "tuning_search.h"

namespace {

// A valid level of 50 frames whose one Vaulter gets these further members.
std::string withObject(const std::string& members) {
  // The members go in right after the closing brace of "box", so the text must be empty or start
  // with a comma, as in , "ghost": true. The 50 frames are the upper limit that the expected
  // messages below quote.
  return R"({"frames": 50, "scenery": {"art": ["....", "####"]}, "objects": [{"plugin": "Vaulter", "x": 1, "y": 0,
             "box": {"width": 1, "height": 1})" + members + "}]}";
}

// Makes a round trip: the text is parsed, the fields are checked, and goalsJson() must give back
// the same wording except where a default has been filled in.
TEST(GoalsTest, EveryKindIsReadAndWrittenBackInTheLevelsWords) {
  const Level level = parseLevel(withObject(R"(, "goals": [
      {"reach": {"x": 3, "y": -4, "width": 5, "height": 6}, "by": 20},
      {"avoid": {"x": 0, "y": 0, "width": 1, "height": 1}},
      {"stayIn": {"x": -10, "y": -10, "width": 30, "height": 30}},
      {"reach": {"x": 0, "y": 0, "width": 2, "height": 2}},
      {"reach": {"x": 0, "y": 0, "width": 2, "height": 2}, "from": 10, "by": 30},
      {"onGround": 12}, {"onGround": [20, 25]}, {"keepMoving": 30}, {"stayInLevel": true}],
      "tune": ["jumpPower", "Gravity", {"walkSpeed": [4, 12]}])"),
                                 "goals.json");
  // Goals keep the order of the list, which matters because a miss is reported by its index.
  const std::vector<Goal>& goals = level.objects.at(0).goals;
  ASSERT_EQ(goals.size(), 9u);
  EXPECT_EQ(goals[0].kind, GoalKind::Reach);
  // "by" is stored as until, the last frame at which the region may still be reached.
  EXPECT_EQ(goals[0].until, 20);
  EXPECT_EQ(goals[0].region.y, -4);
  EXPECT_EQ(goals[1].kind, GoalKind::Avoid);
  EXPECT_EQ(goals[2].kind, GoalKind::StayIn);
  EXPECT_EQ(goals[3].until, 50) << "by default, the level's last frame";
  EXPECT_EQ(std::make_pair(goals[4].from, goals[4].until), std::make_pair(10, 30));
  // A single number is stored as a range that starts and ends at that frame: 12 becomes 12 to 12.
  EXPECT_EQ(std::make_pair(goals[5].from, goals[5].until), std::make_pair(12, 12)) << "one frame";
  EXPECT_EQ(std::make_pair(goals[6].from, goals[6].until), std::make_pair(20, 25));
  EXPECT_EQ(goals[7].mostStill, 30);
  EXPECT_EQ(goals[8].kind, GoalKind::StayInLevel);
  // Compared as JSON values, so layout and key order do not matter. The fourth goal comes back
  // with the "by": 50 it was not given, while a start that was left out stays out, and the range
  // 12 to 12 is written as the plain 12 again.
  EXPECT_EQ(goalsJson(goals), nlohmann::json::parse(R"([
      {"reach": {"x": 3, "y": -4, "width": 5, "height": 6}, "by": 20},
      {"avoid": {"x": 0, "y": 0, "width": 1, "height": 1}},
      {"stayIn": {"x": -10, "y": -10, "width": 30, "height": 30}},
      {"reach": {"x": 0, "y": 0, "width": 2, "height": 2}, "by": 50},
      {"reach": {"x": 0, "y": 0, "width": 2, "height": 2}, "from": 10, "by": 30},
      {"onGround": 12}, {"onGround": [20, 25]}, {"keepMoving": 30}, {"stayInLevel": true}])"));
  const std::vector<TuneName>& tune = level.objects[0].tune;
  ASSERT_EQ(tune.size(), 3u);
  // The name is kept as typed, capital letter included. Parsing a level does not involve the
  // plug-in, so names are matched to parameters only when a TuningSearch is built.
  EXPECT_EQ(tune[1].key, "Gravity");
  // The path records where the entry stood in the level, so that a later error can still point to
  // it.
  EXPECT_EQ(tune[1].path, "objects[0].tune[1]");
  EXPECT_FALSE(tune[1].range);
  EXPECT_EQ(tune[2].key, "walkSpeed");
  // Both ends of the range are kept as 64-bit numbers; an entry that is only a name has no range
  // at all.
  EXPECT_EQ(tune[2].range, std::make_pair(int64_t{4}, int64_t{12}));
}

TEST(GoalsTest, AGroupHoldsGoalsForEveryMemberAndWhatTheSearchMayChange) {
  // The two members of "herd" stand on either side of an object that is not in the group, so the
  // member list must be gathered by name and not as one run of neighbours.
  const Level level = parseLevel(
      R"({"frames": 50, "scenery": {"art": ["...."]}, "groups": {"herd": {"goals": [{"stayInLevel": true}],
          "tune": ["moveSpeed"]}}, "objects": [
          {"plugin": "Wanderer", "x": 1, "y": 0, "box": {"width": 1, "height": 1}, "group": "herd"},
          {"plugin": "Vaulter", "x": 1, "y": 0, "box": {"width": 1, "height": 1}, "ghost": true},
          {"plugin": "Wanderer", "x": 2, "y": 0, "box": {"width": 1, "height": 1}, "group": "herd"}]})",
      "herd.json");
  ASSERT_EQ(level.groups.size(), 1u);
  EXPECT_EQ(level.groups[0].name, "herd");
  EXPECT_EQ(level.groups[0].path, "groups.herd");
  ASSERT_EQ(level.groups[0].goals.size(), 1u);
  EXPECT_EQ(level.groups[0].tune.at(0).key, "moveSpeed");
  EXPECT_EQ(level.objects[0].group, "herd");
  // An object without "group" gets an empty name, not a missing one.
  EXPECT_EQ(level.objects[1].group, "");
  EXPECT_TRUE(level.objects[1].ghost);
  EXPECT_FALSE(level.objects[2].ghost);
  // A target can be a group's name or an object's index written as text. "herd" gives objects 0
  // and 2 in level order; "1" gives the second object alone.
  const SearchTarget target = searchTarget(level, "herd");
  EXPECT_EQ(target.members, (std::vector<size_t>{0, 2}));
  EXPECT_EQ(target.group, "herd");
  EXPECT_EQ(searchTarget(level, "1").members, std::vector<size_t>{1});
}

TEST(GoalsTest, ARegionHoldsItsTopLeftPixelAndNotItsFarEdges) {
  // Width 5 from x 10 covers 10 to 14, and height 3 from y 20 covers 20 to 22. The far edges, x 15
  // and y 23, are already outside.
  const Region region{10, 20, 5, 3};
  EXPECT_TRUE(region.contains(10, 20));
  EXPECT_TRUE(region.contains(14, 22));
  EXPECT_FALSE(region.contains(15, 22));
  EXPECT_FALSE(region.contains(14, 23));
  EXPECT_FALSE(region.contains(9, 20));
  // Any point inside is at distance 0; outside, the distance is a straight line to the nearest
  // pixel that belongs to the region.
  EXPECT_EQ(region.distanceFrom(12, 21), 0.0);
  EXPECT_EQ(region.distanceFrom(17, 22), 3.0) << "from the nearest pixel, x 14";
  // 4 px to the left and 3 px above, so the square root of 16 + 9.
  EXPECT_EQ(region.distanceFrom(6, 17), 5.0) << "3-4-5 from the corner (10, 20)";
}

// One faulty level with the exact text its error must carry.
struct BadGoal {
  const char* members;  // the object's, or a whole level when it begins with "{"
  std::string message;  // after "bad.json: "
};

// Shared by the rows in which a goal names two kinds or none. It is a plain pointer, so a row has
// to wrap its path in std::string before adding it.
const char* const kOneKind =
    "give one of \"reach\", \"avoid\", \"stayIn\" (each with its region), \"onGround\" (a frame or [first, "
    "last]), \"keepMoving\" (the most frames it may stand still) or \"stayInLevel\": true";

// Both tables below, for single objects and for groups, run through this one test.
class BadGoalTest : public testing::TestWithParam<BadGoal> {};

TEST_P(BadGoalTest, NamesTheGoalTheKeyAndWhatIsAllowed) {
  const std::string members = GetParam().members;
  try {
    // rfind with position 0 looks only at the start of the text. A text that begins with "{" is a
    // whole level and is parsed as it stands; any other is put into the sample object.
    parseLevel(members.rfind("{", 0) == 0 ? members : withObject(members), "bad.json");
    // FAIL() records the failure and returns from the test without throwing, so the handler below
    // does not see it.
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    // The whole message is compared, so a change of wording, path or limit in the loader needs a
    // change in the table too. An exception of another type is not caught here and fails the test.
    EXPECT_EQ(error.what(), std::string("bad.json: ") + GetParam().message);
  }
}

// Limits in the messages depend on what was read before. "by" may go up to the level's 50 frames,
// so 51 is refused; "from" may go only up to its own "by", so 30 with "by" 20 is told 0 to 20; the
// end of an "onGround" range starts at its first frame, so [30, 20] is told 30 to 50. Ranges in
// "tune" count both ends: 0 to 100000 is 100001 values, over the limit of 65536.
INSTANTIATE_TEST_SUITE_P(
    Table, BadGoalTest,
    testing::Values(
        BadGoal{R"(, "goals": {"reach": {}})", "objects[0].goals: expected a list, found an object"},
        BadGoal{R"(, "goals": [{"reach": {"x": 1, "y": 1, "width": 1, "height": 1}, "avoid": {}}])",
                std::string("objects[0].goals[0]: ") + kOneKind},
        BadGoal{R"(, "goals": [{"by": 3}])", std::string("objects[0].goals[0]: ") + kOneKind},
        BadGoal{R"(, "goals": [{"reach": {"x": 1, "y": 1, "width": 1, "height": 1}, "until": 3}])",
                "objects[0].goals[0].until: unknown key (expected reach, avoid, stayIn, onGround, keepMoving, "
                "stayInLevel, from, by)"},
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
        BadGoal{R"(, "goals": [{"onGround": 4, "from": 2}])",
                "objects[0].goals[0].from: only a \"reach\" goal takes \"from\""},
        BadGoal{R"(, "goals": [{"reach": {"x": 1, "y": 1, "width": 1, "height": 1}, "from": 30, "by": 20}])",
                "objects[0].goals[0].from: expected an integer from 0 to 20, found 30"},
        BadGoal{R"(, "goals": [{"onGround": 51}])",
                "objects[0].goals[0].onGround: expected an integer from 0 to 50, found 51"},
        BadGoal{R"(, "goals": [{"onGround": [30, 20]}])",
                "objects[0].goals[0].onGround[1]: expected an integer from 30 to 50, found 20"},
        BadGoal{R"(, "goals": [{"onGround": [1, 2, 3]}])",
                "objects[0].goals[0].onGround: expected a frame, or [first, last] frames, found a list of 3"},
        BadGoal{R"(, "goals": [{"keepMoving": 0}])",
                "objects[0].goals[0].keepMoving: expected an integer from 1 to 50, found 0"},
        BadGoal{R"(, "goals": [{"stayInLevel": false}])",
                "objects[0].goals[0].stayInLevel: give true, or leave the goal out"},
        BadGoal{R"(, "tune": "jumpPower")", "objects[0].tune: expected a list, found the text \"jumpPower\""},
        BadGoal{R"(, "tune": [])",
                "objects[0].tune: name at least one parameter, or leave \"tune\" out to let the search change them "
                "all"},
        BadGoal{R"(, "tune": [3])",
                "objects[0].tune[0]: expected a parameter's name, or {\"name\": [lowest, highest]}, found 3"},
        BadGoal{R"(, "tune": [{"jumpPower": [60, 20]}])",
                "objects[0].tune[0].jumpPower[1]: expected an integer from 60 to 2147483647, found 20"},
        BadGoal{R"(, "tune": [{"jumpPower": [20]}])",
                "objects[0].tune[0].jumpPower: expected [lowest, highest], found a list of 1"},
        BadGoal{R"(, "tune": [{"jumpPower": [1, 2], "gravity": [1, 2]}])",
                "objects[0].tune[0]: expected a parameter's name, or {\"name\": [lowest, highest]}"},
        BadGoal{R"(, "tune": [{"jumpPower": [0, 100000]}])",
                "objects[0].tune[0].jumpPower: a range of at most 65536 values, found 100001"},
        BadGoal{R"(, "ghost": 1)", "objects[0].ghost: expected true or false, found 1"},
        BadGoal{R"(, "group": "herd")", "objects[0].group: no group \"herd\" in \"groups\" (the level has none)"}));

// What only the whole level can tell of its groups.
INSTANTIATE_TEST_SUITE_P(
    Groups, BadGoalTest,
    testing::Values(
        BadGoal{R"({"frames": 5, "scenery": {"art": ["."]}, "groups": {"herd": {}}, "objects": [
                     {"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1}}]})",
                 "groups.herd: no object is in the group: give its members \"group\": \"herd\""},
        BadGoal{R"({"frames": 5, "scenery": {"art": ["."]}, "groups": {"herd": {}, "pack": {}}, "objects": [
                     {"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1}, "group": "herd"},
                     {"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1}, "group": "hred"}]})",
                 "objects[1].group: no group \"hred\" in \"groups\" (its groups: herd, pack)"},
        BadGoal{R"({"frames": 5, "scenery": {"art": ["."]}, "groups": {"herd": {}}, "objects": [
                     {"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1}, "group": "herd"},
                     {"plugin": "Vaulter", "x": 0, "y": 0, "box": {"width": 1, "height": 1}, "group": "herd"}]})",
                 "objects[1].group: the group \"herd\" holds Wanderer objects; a group's members share their "
                 "movement, and this is a Vaulter"},
        BadGoal{R"({"frames": 5, "scenery": {"art": ["."]}, "groups": {"herd": {"goals": [{"keepMoving": 9}]}},
                     "objects": [{"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1}}]})",
                 "groups.herd.goals[0].keepMoving: expected an integer from 1 to 5, found 9"},
        BadGoal{R"({"frames": 5, "scenery": {"art": ["."]}, "groups": {"herd": {"tune": []}}, "objects": [
                     {"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1}, "group": "herd"}]})",
                 "groups.herd.tune: name at least one parameter, or leave \"tune\" out to let the search change "
                 "them all"}));

// What only the plug-in can tell: names in tune that its grid does not edit or ranges it does not offer, and a
// search without goals.
struct BadSearch {
  // Put into the sample object by withObject(), so it follows the same leading-comma rule.
  const char* members;
  // Everything after "bad.json: ", without the file name.
  const char* message;
};

// Kept apart from BadGoalTest because these levels parse without error and are refused only by the
// constructor of the search.
class BadSearchTest : public testing::TestWithParam<BadSearch> {};

TEST_P(BadSearchTest, IsRefusedBeforeAnyTry) {
  // Stands outside the try block on purpose: a level refused already by the parser would end the
  // test with an uncaught exception and not pass as a refused search.
  const Level level = parseLevel(withObject(GetParam().members), "bad.json");
  try {
    // The target is object 0 with no group. The error has to come from the constructor, since no
    // search is started here.
    TuningSearch search(level, SearchTarget{{0}, ""}, MVX_PLUGIN_DIR, 100);
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    EXPECT_EQ(error.what(), std::string("bad.json: ") + GetParam().message);
  }
}

// Names are resolved to parameters before they are compared, so "Jump Pow" and "jumpPower" count
// as one and the second is refused. The message still quotes each name as it was typed. A range
// must lie wholly within the editor's: 20 to 600 fails because its upper end is beyond 100,
// although its lower end is allowed.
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
                  "objects[0].tune[1]: \"Jump Pow\" names the same parameter as \"jumpPower\""},
        BadSearch{R"(, "goals": [{"stayInLevel": true}], "tune": [{"wallTurn": [0, 1]}])",
                  "objects[0].tune[0].wallTurn: only a number takes a range; \"wallTurn\" is not one"},
        BadSearch{R"(, "goals": [{"stayInLevel": true}], "tune": [{"Jump Pow": [20, 600]}])",
                  "objects[0].tune[0].Jump Pow: a range within the editor's 0 to 100, found 20 to 600"}));

// The outcome of a try is known at the first frame that decides it.
struct Step {
  // What the tracker is told of one frame, apart from the frame number, which is the step's index
  // in the path.
  int32_t x, y;
  // The defaults let most steps be written as a bare position; {2, 0, true} adds ground contact,
  // and a fourth value adds contact with solid.
  bool onGround = false, insideSolid = false;
};

// One case: the goals, the path that is played, and the outcome with the frame at which it must be
// known.
struct Track {
  const char* goals;
  std::vector<Step> path;  // frames 0, 1, ...
  // The three fields that follow read differently by outcome: the frame is checked in both cases,
  // the goal and the distance only after a miss. Rows that are met carry -1 and 0.0 there.
  bool met;
  // The index in the goal list, or kSolidRule when the miss comes from touching solid and not from
  // a goal.
  int32_t goal;
  int32_t frame;
  // How far from its region a "reach" goal stayed at its nearest during its frames; the other
  // kinds of miss expect 0.
  double distance;
  bool solid = false;  // the watch keeps the object out of solid
};

// Feeds made-up paths straight to the tracker, so no plug-in or simulated level takes part.
class GoalTrackerTest : public testing::TestWithParam<Track> {};

TEST_P(GoalTrackerTest, StopsAtTheFrameThatDecides) {
  const Level level = parseLevel(withObject(std::string(R"(, "goals": )") + GetParam().goals), "t.json");
  const Watch watch{0, level.objects[0].goals, level.objects[0].goals.size(), GetParam().solid};
  // Frame 5 is the last, matching the six steps of each path. The region stands for the level and
  // covers x 0 to 4, so a walk that gets to x 5 has left it. The final false turns measuring off,
  // which allows an early end.
  GoalTracker tracker(watch, 5, Region{0, 0, 5, 1}, false);
  int32_t frame = 0;
  bool known = false;
  // The counter still advances after the step that settles the outcome, so it ends one past the
  // deciding frame. If frame 2 decides, the loop leaves with 3, which is why the last check
  // subtracts 1.
  for (; frame < static_cast<int32_t>(GetParam().path.size()) && !known; ++frame) {
    const Step& step = GetParam().path[frame];
    known = tracker.observe({frame, step.x, step.y, step.onGround, step.insideSolid});
  }
  // The last frame has to settle every case at the latest, so a path that ends undecided is a
  // failure in itself.
  ASSERT_TRUE(known);
  EXPECT_EQ(!tracker.missed(), GetParam().met);
  if (tracker.missed()) {
    // When several goals fail in the same frame, the one that comes first in the list is expected.
    EXPECT_EQ(tracker.miss().goal, GetParam().goal);
    EXPECT_EQ(tracker.miss().frame, GetParam().frame);
    // Exact comparison of doubles works because the expected distances are whole numbers,
    // including the 5 of a 3-4-5 triangle.
    EXPECT_EQ(tracker.miss().distance, GetParam().distance);
  }
  EXPECT_EQ(frame - 1, GetParam().frame) << "no frame observed after the outcome was known";
}

// x equals the frame number, so a region's x range tells directly at which frames the object is
// inside.
const std::vector<Step> kWalk = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
// Lands at frame 2, stands still from frame 3, jumps at frame 5.
const std::vector<Step> kLanding = {{0, 0}, {1, 0}, {2, 0, true}, {3, 0, true}, {3, 0, true}, {3, 0}};
// The same walk, but inside solid at frame 2 only. It is played with and without the solid rule to
// show that this flag alone turns the result.
const std::vector<Step> kIntoAWall = {{0, 0}, {1, 0}, {2, 0, false, true}, {3, 0}, {4, 0}, {5, 0}};

// Some rows traced. Reach x 9 by frame 3: the walk is at x 3, so it misses by 6. With "from" 2,
// the pass over x 1 at frame 1 does not count and the nearest is x 2, a distance of 1. A met
// "reach" decides at once when it stands alone, but next to "stayIn" the outcome waits for frame
// 5. With "keepMoving", the landing path repeats its position at frames 4 and 5: two still frames
// meet a limit of 2 and miss a limit of 1 at frame 5.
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
                  {"avoid": {"x": 2, "y": 0, "width": 1, "height": 1}}])", kWalk, false, 0, 2, 7.0},
        // Reached at frame 1, before its frames: the nearest counts from frame 2 on.
        Track{R"([{"reach": {"x": 1, "y": 0, "width": 1, "height": 1}, "from": 2, "by": 4}])", kWalk, false, 0, 4, 1.0},
        Track{R"([{"reach": {"x": 3, "y": 0, "width": 1, "height": 1}, "from": 2, "by": 4}])", kWalk, true, -1, 3, 0.0},
        Track{R"([{"stayInLevel": true}])", kWalk, false, 0, 5, 0.0},
        Track{R"([{"onGround": 3}])", kLanding, true, -1, 3, 0.0},
        Track{R"([{"onGround": [2, 4]}])", kLanding, true, -1, 4, 0.0},
        Track{R"([{"onGround": [1, 4]}])", kLanding, false, 0, 1, 0.0},
        Track{R"([{"onGround": 5}])", kLanding, false, 0, 5, 0.0},
        Track{R"([{"keepMoving": 2}])", kLanding, true, -1, 5, 0.0},
        Track{R"([{"keepMoving": 1}])", kLanding, false, 0, 5, 0.0},
        // Kept out of solid: a met goal ends nothing before the last frame, and a frame inside solid misses.
        Track{R"([{"reach": {"x": 1, "y": 0, "width": 1, "height": 1}}])", kWalk, true, -1, 5, 0.0, true},
        Track{R"([{"reach": {"x": 1, "y": 0, "width": 1, "height": 1}}])", kIntoAWall, false, kSolidRule, 2, 0.0, true},
        Track{R"([{"reach": {"x": 1, "y": 0, "width": 1, "height": 1}}])", kIntoAWall, true, -1, 1, 0.0}));

// Measured, a met try is followed to the end, each goal keeping the room it had at its tightest.
TEST(GoalTrackerTest, MeasuresTheRoomEachGoalWasMetWith) {
  // One goal of each of five kinds, all met by the landing path, so that each leaves a clearance
  // to measure.
  const Level level = parseLevel(withObject(R"(, "goals": [{"reach": {"x": 2, "y": -2, "width": 3, "height": 5}},
      {"avoid": {"x": 0, "y": 4, "width": 5, "height": 1}}, {"stayInLevel": true}, {"onGround": 3},
      {"keepMoving": 3}])"), "t.json");
  const Watch watch{0, level.objects[0].goals, level.objects[0].goals.size(), false};
  // This level is larger, x 0 to 9 and y -10 to 9, so the path stays inside it. The final true
  // turns measuring on: the tracker goes on although the outcome may be clear, since later frames
  // can still change a goal's room.
  GoalTracker tracker(watch, 5, Region{0, -10, 10, 20}, true);
  int32_t frame = 0;
  for (const Step& step : kLanding) {
    const bool known = tracker.observe({frame, step.x, step.y, step.onGround, step.insideSolid});
    EXPECT_EQ(known, frame == 5) << "measuring goes on to the last frame";
    ++frame;
  }
  // Clearances are read only after a try that met its goals, so the test stops here if one was
  // missed.
  ASSERT_FALSE(tracker.missed());
  std::vector<int32_t> rooms;
  // One clearance per goal, in the order of the list. For "reach" the better frame counts: (2, 0)
  // is one step from leaving the region and (3, 0) is two, and 2 is expected. For "avoid" and the
  // level it is the closest call. "keepMoving" 3 with two still frames in a row leaves 3 - 2 = 1.
  for (const Clearance& clearance : tracker.clearances()) rooms.push_back(clearance.room);
  // Reach: (3, 0) is 2 steps from the region's edges. Avoid: 4 px away at the nearest. The level: 1 step from x 0.
  // On the ground at frame 3: on it 1 frame before, and 1 after it. Still at frames 4 and 5, 2 in a row.
  EXPECT_EQ(rooms, (std::vector<int32_t>{2, 4, 1, 1, 1}));
}

}  // namespace
