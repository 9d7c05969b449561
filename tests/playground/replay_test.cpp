// The replay page stands alone, and its data describes the level and every frame.

#include <gtest/gtest.h>

#include "frame_pictures.h"
#include "level.h"
#include "level_run.h"
#include "replay.h"

namespace {

const char* const kLevel = R"({"title": "a </script> in the title", "frames": 3,
    "scenery": {"art": ["..#", "#.."]}, "objects": [{"name": "runner", "plugin": "Wanderer", "x": 0, "y": 0,
    "box": {"width": 2, "height": 1, "hotX": 1}, "params": {"moveDir": [0], "waitTime": 1, "waitRandom": 1}}]})";

// Plays the level to its end, handing each frame to `take`.
template <typename Take>
void play(const Level& level, Take take) {
  LevelRun run(level, MVX_PLUGIN_DIR);
  take(run.current());
  while (run.frameNumber() < level.frames) {
    run.playFrame();
    take(run.current());
  }
}

nlohmann::json replayOf(const Level& level) {
  ReplayRecorder replay(level);
  play(level, [&](const FrameRecord& frame) { replay.add(frame); });
  return replay.data();
}

size_t count(const std::string& text, const std::string& part) {
  size_t found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

TEST(ReplayTest, DataHoldsSceneryObjectsAndFrames) {
  const Level level = parseLevel(kLevel, "replay.json");
  const nlohmann::json data = replayOf(level);
  EXPECT_EQ(data.at("width"), 3);
  EXPECT_EQ(data.at("height"), 2);
  EXPECT_EQ(data.at("scenery"), nlohmann::json({{2, 1}, {0, 1, 2}}));
  EXPECT_EQ(data.at("objects"),
            nlohmann::json::parse(R"([{"name": "runner", "plugin": "Wanderer", "box": [2, 1, 1, 0],
                                       "state": ["phase", "waiting", "timer"]}])"));
  ASSERT_EQ(data.at("frames").size(), 4u);
  const nlohmann::json& moved = data.at("frames").at(1).at(0);
  EXPECT_EQ(moved.at("speed"), 4);
  EXPECT_EQ(moved.at("m"), nlohmann::json({"moving", 0, 0.0}));
  EXPECT_EQ(moved.at("c"), nlohmann::json::parse(R"([{"s": "DirFromMask", "a": [1], "r": 0}, {"s": "SetAnimation", "a": [1]},
                                                  {"s": "MoveObject", "a": []}])"));
  EXPECT_EQ(data.at("frames").at(0).at(0).at("c").at(0),
            nlohmann::json::parse(R"({"s": "DirFromMask", "a": [1], "r": 0})"));
}

TEST(ReplayTest, PageIsOneFileWithItsDataInside) {
  const Level level = parseLevel(kLevel, "replay.json");
  const std::string page = replayPage(replayOf(level));
  EXPECT_EQ(count(page, "</script>"), 1u);
  EXPECT_EQ(count(page, "<\\/script>"), 1u);
  EXPECT_EQ(count(page, "/*REPLAY_DATA*/"), 0u);
  EXPECT_EQ(count(page, "src="), 0u);
  EXPECT_EQ(count(page, "href="), 0u);
  EXPECT_EQ(count(page, "\"name\":\"runner\""), 1u);
}

TEST(FramePicturesTest, DrawsScenerySolidObjectsOverTrails) {
  const Level level = parseLevel(kLevel, "replay.json");
  FramePainter painter(level, 2);
  std::vector<Picture> pictures;
  std::vector<int32_t> xs;
  play(level, [&](const FrameRecord& frame) {
    painter.add(frame);
    pictures.push_back(painter.draw());
    xs.push_back(frame.at(0).x);
  });
  ASSERT_EQ(pictures.size(), 4u);
  const Picture& picture = pictures[3];
  ASSERT_EQ(picture.width, 6);
  ASSERT_EQ(picture.height, 4);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
    return p[0] << 16 | p[1] << 8 | p[2];
  };
  EXPECT_EQ(pixel(5, 0), 0x4A4E5A);  // the solid pixel at (2, 0), scaled by 2
  EXPECT_EQ(pixel(0, 3), 0x4A4E5A);
  EXPECT_EQ(pixel(2, 3), 0xF4F1E8);
  // The object has moved half a pixel a frame: x is 1 after three frames, its box covers level pixels 0 and 1.
  ASSERT_EQ(xs[3], 1);
  EXPECT_EQ(pixel(0, 0), 0xD9482B);
  EXPECT_EQ(pixel(3, 1), 0xD9482B);
  // At frame 0 the box covers level pixels -1 and 0; pixel 1 shows only the trail of later frames, not yet drawn.
  const Picture& first = pictures[0];
  EXPECT_EQ(first.rgb[2 * 3], 0xF4);
  EXPECT_EQ(first.rgb[0], 0xD9);
}

TEST(FramePicturesTest, ALaterObjectsTrailCoversAnEarlierOnesWhicheverPassedFirst) {
  // Two boxes far below the row they trace: the first crosses (2, 0) at frame 2, the second was there at frame 0.
  const Level level = parseLevel(R"({"frames": 3, "scenery": {"art": ["....", "....", "....", "...."]},
      "objects": [{"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1, "hotY": -3},
                   "params": {"moveSpeed": 8, "moveDir": [0], "waitTime": 1, "waitRandom": 1}},
                  {"plugin": "Wanderer", "x": 2, "y": 0, "box": {"width": 1, "height": 1, "hotY": -3},
                   "params": {"moveSpeed": 0, "waitTime": 1000}}]})",
                                 "trails.json");
  FramePainter painter(level, 1);
  play(level, [&](const FrameRecord& frame) { painter.add(frame); });
  const Picture picture = painter.draw();
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
    return p[0] << 16 | p[1] << 8 | p[2];
  };
  // Each trail is its object's colour half mixed with the background.
  EXPECT_EQ(pixel(1, 0), 0xE69C89);
  EXPECT_EQ(pixel(2, 0), 0x8FB6E0);
  EXPECT_EQ(pixel(3, 0), 0xE69C89);
}

}  // namespace
