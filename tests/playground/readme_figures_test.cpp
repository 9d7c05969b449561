// The Vaulter's page's figures come from running it: a default jump on flat ground and its fastest fall. The page
// (vaulter/README.md) is read from the source tree, so a change to the movement that moves a figure fails here
// until the page says the new one.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "level.h"
#include "level_run.h"
#include "listed_movements.h"

namespace {

std::string readme() {
  std::ifstream file(PROJECT_DIR "/vaulter/README.md");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The Vaulter's y in each frame, on flat ground at y = 200 (it stands with its feet at 199), with a Start at
// frame `jumpAt` when that is not 0.
std::vector<int32_t> heights(const std::string& placement, int32_t frames, int32_t jumpAt) {
  std::string art;
  for (int row = 0; row < 64; ++row) art += std::string(row ? ", " : "") + "\"" + std::string(200, row < 50 ? '.' : '#') + "\"";
  const std::string events = jumpAt ? R"(, "events": [{"at": )" + std::to_string(jumpAt) + R"(, "do": "start"}])" : "";
  const Level level = parseLevel(R"({"frames": )" + std::to_string(frames) + R"(, "seed": 1, "scenery": {"cell": 4,
      "art": [)" + art + R"(]}, "objects": [{"plugin": "Vaulter", )" + placement +
                                     R"(, "box": {"width": 3, "height": 10, "hotX": 1, "hotY": 9})" + events + "}]}",
                                 "figures.json");
  LevelRun run(level, MVX_PLUGIN_DIR);
  std::vector<int32_t> ys{run.object(0).y};
  while (run.frameNumber() < level.frames) {
    run.playFrame();
    ys.push_back(run.object(0).y);
  }
  return ys;
}

TEST(ReadmeFiguresTest, DefaultJumpHeightAndLength) {
  USES_MOVEMENT("Vaulter");
  const int32_t jumpAt = 40;
  const std::vector<int32_t> ys = heights(R"("x": 400, "y": 199)", 200, jumpAt);
  const int32_t ground = ys[jumpAt - 1];
  ASSERT_EQ(ys[jumpAt - 10], ground) << "standing before the jump";
  const int32_t peak = *std::min_element(ys.begin() + jumpAt, ys.end());
  int32_t landed = jumpAt;
  while (landed < static_cast<int32_t>(ys.size()) && (landed == jumpAt || ys[landed] != ground)) ++landed;
  ASSERT_LT(landed, static_cast<int32_t>(ys.size())) << "it lands";
  const int32_t rise = ground - peak, length = landed - jumpAt;  // frames in the air
  const std::string figure =
      "a jump rises " + std::to_string(rise) + " pixels and lasts " + std::to_string(length) + " frames";
  EXPECT_NE(readme().find(figure), std::string::npos) << "vaulter/README.md should say: " << figure;
}

TEST(ReadmeFiguresTest, FastestFall) {
  USES_MOVEMENT("Vaulter");
  const std::vector<int32_t> ys = heights(R"("x": 400, "y": -3000, "params": {"walkSpeed": 0})", 400, 0);
  int32_t fastest = 0;
  for (size_t i = 1; i < ys.size(); ++i) fastest = std::max(fastest, ys[i] - ys[i - 1]);
  const std::string figure = "a fall never gets faster than " + std::to_string(fastest) + " pixels a frame";
  EXPECT_NE(readme().find(figure), std::string::npos) << "vaulter/README.md should say: " << figure;
}

}  // namespace
