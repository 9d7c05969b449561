// Playing levels through the plug-ins' exports: parameters, events, timer and seed reach the movements, and each
// frame's record holds what the movement did and asked.

#include <gtest/gtest.h>

#include "frame_data.h"
#include "level.h"
#include "level_run.h"
#include "listed_movements.h"

namespace {

// One object on a one-row scenery, a wall at x = 6.
std::string corridor(const std::string& plugin, const std::string& params, const std::string& events,
                     const std::string& extra = "") {
  // The three texts are pasted in as raw JSON, so params must be an object, events an array, and a
  // non-empty extra must end with a comma, as in "timerCoef": 0.5, because the scenery member
  // follows it directly.
  return R"({"frames": 12, )" + extra + R"("scenery": {"art": ["......#"]}, "objects": [{"plugin": ")" + plugin +
         R"(", "x": 0, "y": 0, "box": {"width": 1, "height": 1}, "params": )" + params +
         R"(, "events": )" + events + "}]}";
}

// A Wanderer that starts moving right at one pixel a frame in frame 1 and keeps moving.
const std::string kRunner = R"({"moveSpeed": 8, "moveDir": [0], "moveTime": 1000, "waitTime": 1, "waitRandom": 1})";

// The whole run, every frame kept.
struct Played {
  // The run is built from the level member, so level must stay declared before run. Frame 0, the
  // state after init, is stored before any frame is played; that makes the index into frames equal
  // to the frame number and leaves level.frames + 1 records.
  explicit Played(const std::string& text) : level(parseLevel(text, "test.json")), run(level, MVX_PLUGIN_DIR) {
    frames.push_back(run.record());
    while (run.frameNumber() < level.frames) {
      run.playFrame();
      frames.push_back(run.record());
    }
  }
  // Both lookups are bounds-checked, so a frame past the level's length throws and fails the test
  // instead of reading stray memory.
  const ObjectFrame& at(size_t frame, size_t object = 0) const { return frames.at(frame).at(object); }
  Level level;
  LevelRun run;
  std::vector<FrameRecord> frames;
};

// Keeps the order of the calls, so comparing the result checks their sequence as well as their
// arguments and results.
std::vector<std::string> callTexts(const ObjectFrame& frame) {
  std::vector<std::string> texts;
  for (const HostCall& call : frame.calls) texts.push_back(describe(call));
  return texts;
}

TEST(LevelRunTest, FramesAreNumberedFromInitToTheLevelsLength) {
  USES_MOVEMENT("Wanderer");
  const Level level = parseLevel(corridor("Wanderer", kRunner, "[]"), "test.json");
  LevelRun run(level, MVX_PLUGIN_DIR);
  EXPECT_EQ(run.frameNumber(), 0);
  EXPECT_EQ(run.object(0).x, 0);
  run.playFrame();
  EXPECT_EQ(run.frameNumber(), 1);
  EXPECT_EQ(run.object(0).x, 1);
  while (run.frameNumber() < level.frames) run.playFrame();
  // Taken at frame 12, the corridor's length, to show that one more call moves neither the counter
  // nor the object.
  const int32_t lastX = run.object(0).x;
  run.playFrame();  // past the end: nothing more happens
  EXPECT_EQ(run.frameNumber(), 12);
  EXPECT_EQ(run.object(0).x, lastX);
}

TEST(LevelRunTest, ParametersReachTheMovementAndItsStateIsShown) {
  USES_MOVEMENT("Wanderer");
  const Played runner(corridor("Wanderer", kRunner, "[]"));
  // The first value is 1 while waiting and 0 while moving; the second is the time spent in the
  // phase. The wait of 1 ends in frame 1, which restarts the count at 0, so frame 3 shows 2.
  EXPECT_EQ(runner.at(0).state, nlohmann::json({1, 0.0}));
  EXPECT_EQ(runner.at(1).state, nlohmann::json({0, 0.0}));
  EXPECT_EQ(runner.at(1).speed, 8);
  EXPECT_EQ(runner.at(1).x, 1);
  EXPECT_EQ(runner.at(3).state, nlohmann::json({0, 2.0}));

  // Without parameters the Wanderer is still in its first wait at frame 5, which shows that the
  // motion above came from kRunner.
  const Played byDefault(corridor("Wanderer", "{}", "[]"));
  EXPECT_EQ(byDefault.at(5).speed, 0);
  EXPECT_EQ(byDefault.at(5).state.at(0), 1) << "waiting";
}

TEST(LevelRunTest, FrameRecordsTheHostCallsOfInitAndMove) {
  USES_MOVEMENT("Wanderer");
  const Played runner(corridor("Wanderer", kRunner, "[]"));
  // The direction list [0] arrives as a mask with bit 0 set. It is resolved at init and again when
  // the movement sets off in frame 1, but not in frame 2, where the same phase goes on.
  EXPECT_EQ(callTexts(runner.at(0)), std::vector<std::string>{"DirFromMask(0x00000001) -> 0"});
  EXPECT_EQ(callTexts(runner.at(1)),
            (std::vector<std::string>{"DirFromMask(0x00000001) -> 0", "SetAnimation(1)", "MoveObject()"}));
  EXPECT_EQ(callTexts(runner.at(2)), (std::vector<std::string>{"SetAnimation(1)", "MoveObject()"}));
}

TEST(LevelRunTest, CollisionBounceWithBackOutPutsTheObjectBackAndTurnsIt) {
  USES_MOVEMENT("Wanderer");
  // At one pixel a frame the object stands at x = 5 in frame 5 and enters the wall at x = 6 in
  // frame 6. The back-out returns it to 5 within that frame, and direction 16, the opposite of 0,
  // takes it to 4 in frame 7.
  const Played bouncer(corridor("Wanderer", kRunner, R"([{"on": "collision", "do": "bounce", "backOut": true}])"));
  EXPECT_EQ(bouncer.at(5).x, 5);
  EXPECT_TRUE(bouncer.at(5).events.empty());
  const ObjectFrame& hit = bouncer.at(6);
  EXPECT_EQ(hit.x, 5);
  EXPECT_EQ(hit.dir, 16);
  EXPECT_EQ(hit.events, std::vector<std::string>{"collision: bounce with back-out"});
  // Approach comes after MoveObject because the collision is handled once the move is made: it
  // starts from the blocked position (6, 0), aims at the previous one (5, 0) and ends there.
  EXPECT_EQ(callTexts(hit), (std::vector<std::string>{"SetAnimation(1)", "MoveObject()",
                                                       "Approach(6, 0, 5, 0, 0, 1) -> 1 (5, 0)"}));
  EXPECT_EQ(bouncer.at(7).x, 4);
}

TEST(LevelRunTest, CollisionActionsWithoutBackOutLeaveThePosition) {
  USES_MOVEMENT("Wanderer");
  struct Case {
    const char* event;
    int32_t x, dir, speed;
    const char* log;
  };
  // In all three cases x stays 6, inside the wall. Stop clears the speed and keeps the direction;
  // bounce and reverse both turn 0 into 16 and keep speed 8.
  for (const Case& c : {Case{R"({"on": "collision", "do": "stop"})", 6, 0, 0, "collision: stop"},
                        Case{R"({"on": "collision", "do": "bounce"})", 6, 16, 8, "collision: bounce"},
                        Case{R"({"on": "collision", "do": "reverse"})", 6, 16, 8, "collision: reverse"}}) {
    const Played played(corridor("Wanderer", kRunner, std::string("[") + c.event + "]"));
    const ObjectFrame& hit = played.at(6);
    EXPECT_EQ(std::make_tuple(hit.x, hit.dir, hit.speed), std::make_tuple(c.x, c.dir, c.speed)) << c.event;
    EXPECT_EQ(hit.events, std::vector<std::string>{c.log});
  }
}

TEST(LevelRunTest, FrameEventsActBeforeThatFramesMove) {
  USES_MOVEMENT("Wanderer");
  // The wait of 1000 outlasts the level, so only the start event can set the object moving. Speed
  // 8 gives one pixel a frame and speed 24 three: x is 1 in frame 2, 2 in frame 3, 2 + 3 = 5 in
  // frame 4, and stays 5 after the stop.
  const Played played(corridor("Wanderer", R"({"moveSpeed": 8, "moveDir": [0], "waitTime": 1000})",
                               R"([{"at": 2, "do": "start"}, {"at": 4, "do": "setSpeed", "value": 24},
                                   {"at": 5, "do": "stop"}])"));
  EXPECT_EQ(played.at(1).x, 0);
  EXPECT_EQ(played.at(2).x, 1);
  EXPECT_EQ(played.at(2).events, std::vector<std::string>{"frame 2: start"});
  EXPECT_EQ(played.at(3).x, 2);
  EXPECT_EQ(played.at(4).speed, 24);
  EXPECT_EQ(played.at(4).x, 5);
  EXPECT_EQ(played.at(4).events, std::vector<std::string>{"frame 4: setSpeed 24"});
  EXPECT_EQ(played.at(5).speed, 0);
  EXPECT_EQ(played.at(6).x, 5);
}

TEST(LevelRunTest, TimerCoefficientStretchesThePhases) {
  USES_MOVEMENT("Wanderer");
  const std::string params = R"({"moveDir": [0], "waitTime": 4, "waitRandom": 1})";
  const Played frameBased(corridor("Wanderer", params, "[]"));
  // A coefficient of 0.5 adds half a unit a frame, so the wait of 4 ends in frame 8 instead of
  // frame 4, and the phase time starts again from 0.
  const Played timerBased(corridor("Wanderer", params, "[]", R"("timerCoef": 0.5, )"));
  EXPECT_EQ(frameBased.at(3).speed, 0);
  EXPECT_EQ(frameBased.at(4).speed, 4);
  EXPECT_EQ(timerBased.at(7).speed, 0);
  EXPECT_EQ(timerBased.at(8).speed, 4);
  EXPECT_EQ(timerBased.at(8).state.at(1), 0.0);
}

TEST(LevelRunTest, TheSeedFixesTheTrajectory) {
  USES_MOVEMENT("Wanderer");
  // SEED stands unquoted where a number belongs, so the text is not valid JSON until withSeed
  // replaces it. The short phases make the movement choose anew several times within 60 frames.
  const std::string herd = R"({"frames": 60, "seed": SEED, "scenery": {"art": ["."]}, "objects": [
      {"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1},
       "params": {"moveTime": 5, "waitTime": 5, "waitRandom": 5}}]})";
  auto withSeed = [&](const char* seed) {
    std::string text = herd;
    text.replace(text.find("SEED"), 4, seed);
    nlohmann::json frames;
    // The loop's range is a member of the temporary Played, which keeps the whole object alive
    // until the loop ends. A function returning a reference to the frames would not do so in every
    // language version.
    for (const FrameRecord& frame : Played(text).frames) frames.push_back(frameData(frame));
    return frames.dump();
  };
  EXPECT_EQ(withSeed("3"), withSeed("3"));
  // Equal seeds alone would also pass if the seed were ignored; this line rules that out.
  EXPECT_NE(withSeed("3"), withSeed("4"));
}

TEST(LevelRunTest, VaulterStateFollowsItsFall) {
  USES_MOVEMENT("Vaulter");
  const Played walker(R"({"frames": 9, "scenery": {"art": ["."]}, "objects": [{"plugin": "Vaulter", "x": 100,
      "y": 100, "box": {"width": 1, "height": 1}, "params": {"walkSpeed": 0, "gravity": 12}}]})");
  // The third value repeats the gravity parameter; the second is the falling speed, still 0 at
  // init.
  EXPECT_EQ(walker.at(0).state, nlohmann::json({0, 0.0, 12.0, 0.0})) << "falling";
  EXPECT_EQ(walker.at(8).y, 100);
  EXPECT_EQ(walker.at(9).y, 101);
  // Nine frames at a tenth of gravity 12 give 9 * 1.2 = 10.8, compared with a tolerance because
  // the sum is floating point. The first whole pixel of the fall appears only in this frame.
  EXPECT_NEAR(walker.at(9).state.at(1).get<double>(), 10.8, 1e-9);
}

TEST(LevelRunTest, VaulterLandsOnTheGround) {
  USES_MOVEMENT("Vaulter");
  const Played walker(R"({"frames": 40, "scenery": {"art": [".....", ".....", "#####"], "cell": 4},
      "objects": [{"plugin": "Vaulter", "x": 8, "y": 2, "box": {"width": 2, "height": 2, "hotX": 1, "hotY": 1},
      "params": {"walkSpeed": 0}}]})");
  EXPECT_EQ(walker.at(40).state.at(0), 1) << "on the ground";
  // The ground row starts at 2 * 4 = 8. With height 2 and hot spot 1 the box covers rows 6 and 7
  // when y is 7, so it rests on the ground without overlapping it.
  EXPECT_EQ(walker.at(40).y, 7);
}

TEST(LevelRunTest, WallhuggerStateShowsItsRotationAndAttachment) {
  USES_MOVEMENT("Wallhugger");
  const Played crawler(corridor("Wallhugger", R"({"initDirMask": [0], "rotateDir": 16})", "[]"));
  EXPECT_EQ(crawler.at(0).state, nlohmann::json({0, 16, 0, 0}));
  EXPECT_EQ(crawler.at(0).speed, 8);
  // Only the presence of a position test in frame 1 is required, not the number of calls or their
  // arguments.
  bool probed = false;
  for (const HostCall& call : crawler.at(1).calls) probed = probed || call.service == HostService::TestPosition;
  EXPECT_TRUE(probed);
  // Past the wall it circles in the open, one pixel a frame: a stride of 1, the last sky turn one pixel back.
  EXPECT_EQ(crawler.at(12).state, nlohmann::json({1, 16, 1, 1}));
}

}  // namespace
