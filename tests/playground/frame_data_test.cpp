// --data streams its file frame by frame: the bytes are those of the whole document dumped at once, for every
// level the project ships.

#include <gtest/gtest.h>

#include <sstream>

#include "frame_data.h"
#include "level.h"
#include "level_run.h"
#include "shipped_levels.h"

namespace {

TEST(FrameDataTest, StreamedFileIsTheWholeDocumentDumpedAtOnce) {
  const std::vector<std::string> levels = levelFilesIn({DEMO_LEVEL_DIR, TEST_LEVEL_DIR});
  ASSERT_FALSE(levels.empty());
  for (const std::string& path : levels) {
    const Level level = loadLevel(path);
    if (!usesOnlyListedMovements(level)) continue;
    LevelRun run(level, MVX_PLUGIN_DIR);
    std::ostringstream streamed;
    FrameDataStream stream(streamed);
    nlohmann::json whole = levelData(run);
    whole["frames"] = nlohmann::json::array();
    for (;;) {
      stream.add(run);
      whole["frames"].push_back(frameData(run.record()));
      if (run.frameNumber() >= level.frames) break;
      run.playFrame();
    }
    stream.finish(run);
    EXPECT_EQ(streamed.str(), whole.dump(1) + "\n") << path;
  }
}

}  // namespace
