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

size_t count(const std::string& text, const std::string& part) {
  size_t found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

TEST(ReplayTest, DataHoldsSceneryObjectsAndFrames) {
  const Level level = parseLevel(kLevel, "replay.json");
  LevelRun run(level, MVX_PLUGIN_DIR);
  run.playAll();
  const nlohmann::json data = replayData(run);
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
  LevelRun run(level, MVX_PLUGIN_DIR);
  run.playAll();
  const std::string page = replayPage(replayData(run));
  EXPECT_EQ(count(page, "</script>"), 1u);
  EXPECT_EQ(count(page, "<\\/script>"), 1u);
  EXPECT_EQ(count(page, "/*REPLAY_DATA*/"), 0u);
  EXPECT_EQ(count(page, "src="), 0u);
  EXPECT_EQ(count(page, "href="), 0u);
  EXPECT_EQ(count(page, "\"name\":\"runner\""), 1u);
}

TEST(FramePicturesTest, DrawsScenerySolidObjectsOverTrails) {
  const Level level = parseLevel(kLevel, "replay.json");
  LevelRun run(level, MVX_PLUGIN_DIR);
  run.playAll();
  const Picture picture = drawFrame(run, 3, 2);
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
  ASSERT_EQ(run.frames()[3][0].x, 1);
  EXPECT_EQ(pixel(0, 0), 0xD9482B);
  EXPECT_EQ(pixel(3, 1), 0xD9482B);
  // At frame 0 the box covers level pixels -1 and 0; pixel 1 shows only the trail of later frames, not yet drawn.
  const Picture first = drawFrame(run, 0, 2);
  EXPECT_EQ(first.rgb[2 * 3], 0xF4);
  EXPECT_EQ(first.rgb[0], 0xD9);
}

}  // namespace
