// The live page with a level in it, and the frame pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stb_image_write.h>

#include "frame_pictures.h"
#include "level.h"
#include "level_error.h"
#include "level_run.h"
#include "listed_movements.h"
#include "replay.h"

namespace {

const char* const kLevel = R"({"title": "a </script> in the title", "frames": 3,
    "scenery": {"art": ["..#", "#.."]}, "objects": [{"name": "runner", "plugin": "Wanderer", "x": 0, "y": 0,
    "box": {"width": 2, "height": 1, "hotX": 1}, "params": {"moveDir": [0], "waitTime": 1, "waitRandom": 1}}]})";

// Plays the level to its end, handing each frame to `take`.
template <typename Take>
void play(const Level& level, Take take) {
  LevelRun run(level, MVX_PLUGIN_DIR);
  take(run);
  while (run.frameNumber() < level.frames) {
    run.playFrame();
    take(run);
  }
}

size_t count(const std::string& text, const std::string& part) {
  size_t found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

const std::string kSlot = R"(<script type="application/json" id="embedded-level">)";
const std::string kPage = "<html><title>x</title>" + kSlot + "null</script>\n<script>start()</script></html>";

// What the page's script reads: the slot's text, parsed as JSON.
nlohmann::json embeddedValue(const std::string& page) {
  const size_t start = page.find(kSlot) + kSlot.size();
  return nlohmann::json::parse(page.substr(start, page.find("</script>", start) - start));
}

std::filesystem::path freshDirectory(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(LivePageTest, CarriesTheLevelTextAsItIsWhateverTheTitleHolds) {
  const std::string titles[] = {"a </script> in the title", "<!--<script>", "</SCRIPT><!-- & -->", "naïve \"quotes\"\n"};
  for (const std::string& title : titles) {
    const std::string text = "{\"title\": " + nlohmann::json(title).dump() + ", \"frames\": 1}\n";
    const std::string page = pageWithLevel(kPage, text);
    EXPECT_EQ(embeddedValue(page), text) << title;
    // Nothing in the level can end the script or open a comment in it.
    EXPECT_EQ(count(page, "</script>"), 2u) << title;
    EXPECT_EQ(count(page, "<!--"), 0u) << title;
    EXPECT_EQ(page.find("<script>start()</script></html>"), page.size() - 31) << title;
  }
}

TEST(LivePageTest, APageWithoutItsSlotIsRefused) {
  EXPECT_THROW(pageWithLevel("<html><script>start()</script></html>", "{}"), LevelError);
  // Filled once already: the slot no longer holds null.
  EXPECT_THROW(pageWithLevel(pageWithLevel(kPage, "{}"), "{}"), LevelError);
}

TEST(LivePageTest, APictureSceneryTravelsAsArtOfTheSameCells) {
  const std::filesystem::path dir = freshDirectory("live_page_picture");
  // 3 x 2 pixels, opaque at (2, 0) and (0, 1).
  const uint8_t rgba[] = {0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 255, 9, 9, 9, 255, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(stbi_write_png((dir / "walls.png").string().c_str(), 3, 2, 4, rgba, 3 * 4));
  const std::string text = R"({"frames": 2, "title": "pictured", "scenery": {"picture": "walls.png"},
      "objects": [{"plugin": "Wanderer", "x": 1, "y": 0, "box": {"width": 1, "height": 1}}]})";
  writeText(dir / "level.json", text);
  const Level level = loadLevel((dir / "level.json").string());
  const std::string embedded = embeddableLevel(level, text);
  const nlohmann::json document = nlohmann::json::parse(embedded);
  EXPECT_EQ(document.at("scenery"), nlohmann::json::parse(R"({"art": ["..#", "#.."]})"));
  EXPECT_EQ(document.at("title"), "pictured");
  EXPECT_EQ(document.at("objects"), nlohmann::json::parse(text).at("objects"));
  const Level reloaded = parseLevel(embedded, "embedded.json");
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(reloaded.scenery.isSolid(x, y), level.scenery.isSolid(x, y));
  }
}

TEST(LivePageTest, ALevelOfArtGoesByteForByte) {
  const Level level = parseLevel(kLevel, "replay.json");
  EXPECT_EQ(embeddableLevel(level, kLevel), kLevel);
}

TEST(LivePageTest, IsFoundBesideThePlaygroundFirst) {
  const std::filesystem::path self = freshDirectory("live_page_beside");
  writeText(self / "playground.html", kPage);
  EXPECT_EQ(findLivePage(self.string()), (self / "playground.html").string());
  const std::filesystem::path empty = freshDirectory("live_page_none");
  const std::string found = findLivePage(empty.string());
  // Otherwise only the wasm build's output, when it has been built.
  EXPECT_TRUE(found.empty() || found == MVX_LIVE_PAGE_DIR "/playground.html") << found;
  const std::string message = missingPageMessage(empty.string());
  EXPECT_NE(message.find((empty / "playground.html").string()), std::string::npos) << message;
  EXPECT_NE(message.find("cmake --workflow --preset page"), std::string::npos) << message;
}

TEST(FramePicturesTest, DrawsScenerySolidObjectsOverTrails) {
  USES_MOVEMENT("Wanderer");
  const Level level = parseLevel(kLevel, "replay.json");
  FramePainter painter(level, 2);
  std::vector<Picture> pictures;
  std::vector<int32_t> xs;
  play(level, [&](const LevelRun& run) {
    painter.add(run);
    pictures.push_back(painter.draw());
    xs.push_back(run.object(0).x);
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
  USES_MOVEMENT("Wanderer");
  // Two boxes far below the row they trace: the first crosses (2, 0) at frame 2, the second was there at frame 0.
  const Level level = parseLevel(R"({"frames": 3, "scenery": {"art": ["....", "....", "....", "...."]},
      "objects": [{"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1, "hotY": -3},
                   "params": {"moveSpeed": 8, "moveDir": [0], "waitTime": 1, "waitRandom": 1}},
                  {"plugin": "Wanderer", "x": 2, "y": 0, "box": {"width": 1, "height": 1, "hotY": -3},
                   "params": {"moveSpeed": 0, "waitTime": 1000}}]})",
                                 "trails.json");
  FramePainter painter(level, 1);
  play(level, [&](const LevelRun& run) { painter.add(run); });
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
