// A level and its picture as a stranger may hand them over: the input is the level's text, then, after a line
// "--picture--", the bytes of picture.png beside it. The level file is read and loaded as the playground does, with
// the picture it names; a level that loads is embedded in a page as --replay does (the page must give back the very
// text), played for a few frames on the built plug-ins and written as --data. A refusal is a LevelError; any other
// exception, a crash or a sanitizer report is a finding.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "frame_data.h"
#include "level.h"
#include "level_error.h"
#include "level_run.h"
#include "replay.h"

namespace {

constexpr char kSeparator[] = "\n--picture--\n";
constexpr int32_t kFramesPlayed = 5;
const std::string kSlot = R"(<script type="application/json" id="embedded-level">)";
const std::string kPage = "<html>" + kSlot + "null</script></html>";

// This process's own folder: workers run side by side.
std::string workDir;

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "level fuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  workDir = std::string(FUZZ_WORK_DIR) + "/" + std::to_string(getpid());
  mkdir(FUZZ_WORK_DIR, 0755);
  mkdir(workDir.c_str(), 0755);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find(kSeparator);
  const std::string levelPath = workDir + "/level.json";
  writeFile(levelPath, input.substr(0, split));
  writeFile(workDir + "/picture.png", split == std::string::npos ? "" : input.substr(split + sizeof kSeparator - 1));
  try {
    const std::string text = readLevelFile(levelPath);
    const Level level = parseLevel(text, levelPath);

    const std::string embedded = embeddableLevel(level, text);
    const std::string page = pageWithLevel(kPage, embedded);
    const size_t start = page.find(kSlot) + kSlot.size();
    const std::string slot = page.substr(start, page.rfind("</script>") - start);
    check(nlohmann::json::parse(slot).get<std::string>() == embedded, "the page gives back the embedded level");

    LevelRun run(level, MVX_PLUGIN_DIR);
    std::ostringstream out;
    FrameDataStream stream(out);
    for (;;) {
      stream.add(run);
      if (run.frameNumber() >= std::min(level.frames, kFramesPlayed)) break;
      run.playFrame();
    }
    stream.finish(run);
    check(!nlohmann::json::parse(out.str()).is_discarded(), "the data file is JSON");
  } catch (const LevelError&) {
  }
  return 0;
}
