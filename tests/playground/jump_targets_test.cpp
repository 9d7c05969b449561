// Jump targets played back: every answer, given to the walker in a level this test makes, gets it over a pit of
// the width the answer states and not over one a pixel wider, and its jump on flat ground there rises and lasts
// what the answer says; exact answers state the width asked for, the nearest ones how far off they are.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "jump_targets.h"
#include "level.h"
#include "level_error.h"
#include "level_run.h"
#include "listed_movements.h"

using nlohmann::json;

namespace {

// The ground's top, deep enough that every jump asked for here stays at positive y, as in a level.
constexpr int32_t kGroundTop = 1024;
constexpr int32_t kGroundDepth = 16;
constexpr int32_t kPlacements = 48;  // more than the measure tries, at other places

json walkerLevel(const json& box, const json& params, std::optional<double> timerCoef) {
  json level = {{"frames", 1},
                {"scenery", {{"art", {"."}}}},
                {"objects", {{{"name", "walker"}, {"plugin", "Vaulter"}, {"x", 0}, {"y", 0}, {"box", box}, {"params", params}}}}};
  if (timerCoef) level["timerCoef"] = *timerCoef;
  return level;
}

const FigureDescription& jumpOf(const LevelRun& run) {
  for (const FigureDescription& figure : run.movementOf(0)->figures) {
    if (figure.kind == FigureKind::Jump) return figure;
  }
  throw std::logic_error("the walker does not jump");
}

// The walker of `level` with `params`, facing right from `start` on ground from x = 0, with a bottomless pit
// [pitFrom, pitFrom + width), for at most `frames` frames.
Level pitLevel(json level, const json& params, int32_t start, int32_t pitFrom, int32_t width, int32_t frames) {
  json& walker = level["objects"][0];
  walker["params"].update(params);
  walker["params"]["initDirMask"] = {"right"};
  walker["x"] = start;
  walker["y"] = kGroundTop;
  level["frames"] = std::min(frames, kMaxFrames);
  Level parsed = parseLevel(level.dump(), "pit.json");
  const int32_t sceneryWidth = pitFrom + width + 1024;
  parsed.scenery = CollisionMap(sceneryWidth, kGroundTop + kGroundDepth);
  parsed.scenery.fill(0, kGroundTop, sceneryWidth, kGroundDepth);
  parsed.scenery.fill(pitFrom, 0, width, kGroundTop + kGroundDepth, false);
  return parsed;
}

// Of `placements` walks at the pit, each starting a pixel farther back than the one before (so that it meets the
// edge at another point of its step), how many end with it standing on the ground wholly beyond the pit.
int32_t timesOverPit(const json& level, const json& params, int32_t start, int32_t pitFrom, int32_t width,
                     int32_t placements, int32_t frames) {
  Level pit = pitLevel(level, params, start, pitFrom, width, frames);
  const ObjectSetup& box = pit.objects[0].setup;
  int32_t over = 0;
  for (int32_t placement = 0; placement < placements; ++placement) {
    pit.objects[0].setup.x = start - placement;
    LevelRun run(pit, MVX_PLUGIN_DIR);
    const FigureDescription& jump = jumpOf(run);
    const size_t stateField = description::stateIndex(*run.movementOf(0), jump.stateField);
    while (run.frameNumber() < pit.frames) {
      run.playFrame();
      const HostObject& walker = run.object(0);
      if (walker.y > kGroundTop + kGroundDepth) break;  // fell into it
      const bool standing = run.state(0).at(stateField).get<int32_t>() == jump.stateValue;
      if (standing && walker.y < kGroundTop && walker.x - box.hotX >= pitFrom + width) {
        ++over;
        break;
      }
    }
  }
  return over;
}

struct FlatJumpPlayed {
  std::optional<int32_t> rise, airtime;
};

// A jump started at frame `at` on flat ground: how high it rises above where it stood, and its frames from the
// one it jumps in to the one it stands again.
FlatJumpPlayed jumpOnFlatGround(const json& level, const json& params, int32_t at, int32_t frames) {
  Level flat = pitLevel(level, params, 40, 0, 0, frames);
  flat.objects[0].events.push_back(LevelEvent{at, EventAction::Start});
  LevelRun run(flat, MVX_PLUGIN_DIR);
  const FigureDescription& jump = jumpOf(run);
  const size_t stateField = description::stateIndex(*run.movementOf(0), jump.stateField);
  FlatJumpPlayed played;
  int32_t stood = 0, highest = 0;
  while (run.frameNumber() < flat.frames) {
    run.playFrame();
    const int32_t y = run.object(0).y;
    if (run.frameNumber() == at - 1) stood = highest = y;
    highest = std::min(highest, y);
    if (run.frameNumber() > at && run.state(0).at(stateField).get<int32_t>() == jump.stateValue) {
      played = {stood - highest, run.frameNumber() - at};
      break;
    }
  }
  return played;
}

struct Case {
  const char* name;
  json box;
  json params;
  std::optional<double> timerCoef;
  json targets;
  bool exact;  // whether settings that give every target exactly are to be found
};

class JumpTargetsTest : public testing::TestWithParam<Case> {};

TEST_P(JumpTargetsTest, EveryAnswerDoesWhatItSaysWhenPlayed) {
  USES_MOVEMENT("Vaulter");
  const Case& c = GetParam();
  const json levelJson = walkerLevel(c.box, c.params, c.timerCoef);
  const Level level = parseLevel(levelJson.dump(), "walker.json");
  const LevelRun loaded(level, MVX_PLUGIN_DIR);
  const json answer = jumpTargets(level, 0, loaded.parametersOf(0), MVX_PLUGIN_DIR, c.targets);

  const json& proposals = answer["proposals"];
  ASSERT_FALSE(proposals.empty()) << answer.dump();
  EXPECT_EQ(answer["exact"].get<size_t>() > 0, c.exact) << answer.dump();
  EXPECT_LE(proposals.size(), kMaxJumpProposals);
  const int32_t width = c.box["width"].get<int32_t>();
  for (const json& proposal : proposals) {
    SCOPED_TRACE(proposal.dump());
    for (const auto& [target, asked] : c.targets.items()) {
      EXPECT_EQ(proposal["off"][target], proposal[target].get<int64_t>() - asked.get<int64_t>());
      if (c.exact) {
        EXPECT_EQ(proposal["off"][target], 0);
      }
    }
    const int32_t airtime = proposal["airtime"].get<int32_t>();
    const FlatJumpPlayed flat = jumpOnFlatGround(levelJson, proposal["params"], 20, 20 + airtime + 40);
    EXPECT_EQ(flat.rise, proposal["rise"].get<int32_t>()) << "its jump on flat ground";
    EXPECT_EQ(flat.airtime, airtime) << "its jump on flat ground";
    if (!proposal.contains("gap")) continue;
    // Placed elsewhere than the figures place it, and met at every point of a step (at most 6.25 px a frame here).
    const int32_t gap = proposal["gap"].get<int32_t>();
    const int32_t start = 3 * width + 57 + kPlacements;
    const int32_t edge = start + 100 + 7 * width + 33;
    const int32_t frames = 60 * (edge - start + kPlacements + gap) + 4 * airtime + 600;
    EXPECT_EQ(timesOverPit(levelJson, proposal["params"], start, edge, gap, kPlacements, frames), kPlacements)
        << "over a pit " << gap << " px wide, wherever it meets its edge";
    EXPECT_LT(timesOverPit(levelJson, proposal["params"], start, edge, gap + 1, kPlacements, frames), kPlacements)
        << "over a pit " << gap + 1 << " px wide, wherever it meets its edge";
  }
}

const json kWalkerBox = {{"width", 6}, {"height", 12}, {"hotX", 3}, {"hotY", 11}};
const json kBigBox = {{"width", 20}, {"height", 30}, {"hotX", 10}, {"hotY", 29}};
const json kJumpsHoles = {{"holeJump", true}, {"wallTurn", true}};

INSTANTIATE_TEST_SUITE_P(
    Targets, JumpTargetsTest,
    testing::Values(
        Case{"a_gap", kWalkerBox, kJumpsHoles, std::nullopt, {{"gap", 48}}, true},
        Case{"a_gap_at_half_rate_with_a_big_box", kBigBox, kJumpsHoles, 0.5, {{"gap", 60}}, true},
        Case{"a_wide_gap_at_double_rate", kWalkerBox, {{"holeJump", true}, {"holeDistance", 12}}, 2.0, {{"gap", 150}}, true},
        Case{"a_rise_and_a_gap", kWalkerBox, kJumpsHoles, std::nullopt, {{"rise", 54}, {"gap", 34}}, true},
        Case{"a_rise_and_an_airtime", kWalkerBox, kJumpsHoles, std::nullopt, {{"rise", 54}, {"airtime", 60}}, true},
        // Gravity goes to 50 hundredths of a pixel a frame: a jump of 5 frames rises 2 px at most.
        Case{"a_rise_too_high_for_its_airtime", kWalkerBox, kJumpsHoles, 0.5,
             {{"rise", 54}, {"airtime", 5}, {"gap", 40}}, false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(JumpTargetsErrorsTest, SayWhatIsWrong) {
  USES_MOVEMENT("Vaulter");
  USES_MOVEMENT("Wallhugger");
  struct Error {
    const char* plugin;
    json targets;
    const char* message;
  };
  const Error errors[] = {
      {"Vaulter", json::object(), "targets: give a rise, a gap or an airtime"},
      {"Vaulter", {{"gap", 0}}, "targets.gap: expected a whole number from 1 to 1023, found 0"},
      {"Vaulter", {{"gap", 1024}}, "targets.gap: expected a whole number from 1 to 1023, found 1024"},
      {"Vaulter", {{"rise", "high"}}, "targets.rise: expected a whole number from 1 to 100000, found \"high\""},
      {"Vaulter", {{"distance", 60}}, "targets.distance: expected rise, gap or airtime"},
      {"Wallhugger", {{"gap", 60}}, "plugin: Wallhugger does not jump"},
  };
  for (const Error& error : errors) {
    json levelJson = walkerLevel(kWalkerBox, json::object(), std::nullopt);
    levelJson["objects"][0]["plugin"] = error.plugin;
    const Level level = parseLevel(levelJson.dump(), "walker.json");
    const LevelRun loaded(level, MVX_PLUGIN_DIR);
    try {
      jumpTargets(level, 0, loaded.parametersOf(0), MVX_PLUGIN_DIR, error.targets);
      ADD_FAILURE() << error.targets.dump() << " was answered";
    } catch (const LevelError& fault) {
      EXPECT_STREQ(fault.what(), error.message);
    }
  }
}

}  // namespace
