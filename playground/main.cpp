// playground LEVEL.json [options]: plays a level through the simulated host and writes what it saw, or writes the
// live page with the level in it.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "frame_data.h"
#include "frame_pictures.h"
#include "level.h"
#include "level_error.h"
#include "level_run.h"
#include "replay.h"

namespace {

constexpr const char* kUsage =
    "usage: playground LEVEL.json [--plugins DIR] [--replay FILE.html] [--data FILE.json]\n"
    "                  [--png DIR [--scale N] [--every N]]\n"
    "Writes the live page with the level in it (by default LEVEL.html in the current directory), or plays the\n"
    "level and writes the frames' data as JSON, or every N-th frame as a PNG picture at N times the size.\n";

// The folder the playground itself is in.
std::string selfDirectory() {
#if defined(_WIN32)
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A length of MAX_PATH means the path was cut off. It is then dropped, and the empty path gives
  // "." below.
  std::string self(path, length < MAX_PATH ? length : 0);
#else
  char path[4096];
  // readlink adds no terminating NUL, so the string is built from the length. A full buffer may
  // hold a cut path and is treated as a failure.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  std::string self(path, length > 0 && static_cast<size_t>(length) < sizeof path ? static_cast<size_t>(length) : 0);
#endif
  const size_t slash = self.find_last_of("/\\");
  return slash == std::string::npos ? "." : self.substr(0, slash);
}

std::string defaultPluginDir() {
#if defined(_WIN32)
  // Beside the playground itself.
  return selfDirectory();
#else
  return PLAYGROUND_PLUGIN_DIR;
#endif
}

std::string stem(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  // A dot at the start is part of the name: ".json" stays whole, while "maps/a.b.json" gives
  // "a.b".
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw LevelError(path, "cannot open the file");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  // The flush pushes out buffered text before the state is tested. A failed open or write leaves
  // the stream failed, so this one test covers them all.
  return static_cast<bool>(file.flush());
}

struct Options {
  std::string level;
  std::string pluginDir = defaultPluginDir();
  std::string replay;
  std::string data;
  std::string pictures;
  int32_t scale = 2;
  int32_t every = 1;
};

bool readCount(const char* text, int32_t maximum, int32_t& count) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // strtol stops at the first character that is not part of the number, so "12x" leaves end on the
  // x. An empty text leaves end on the terminator and needs its own test; a number beyond long
  // comes back as its limit and fails the range.
  if (*text == '\0' || *end != '\0' || value < 1 || value > maximum) return false;
  count = static_cast<int32_t>(value);
  return true;
}

// An option without its value matches none of the named cases and, starting with "--", reaches the
// final else. So does a second level name. A repeated option keeps its last value.
bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--plugins" && hasValue) options.pluginDir = argv[++i];
    else if (argument == "--replay" && hasValue) options.replay = argv[++i];
    else if (argument == "--data" && hasValue) options.data = argv[++i];
    else if (argument == "--png" && hasValue) options.pictures = argv[++i];
    else if (argument == "--scale" && hasValue) { if (!readCount(argv[++i], 8, options.scale)) return false; }
    else if (argument == "--every" && hasValue) { if (!readCount(argv[++i], 10000, options.every)) return false; }
    else if (argument.rfind("--", 0) != 0 && options.level.empty()) options.level = argument;
    else return false;
  }
  // Only when no output was asked for is the page the default, so --data or --png alone writes no
  // page.
  if (options.replay.empty() && options.data.empty() && options.pictures.empty()) {
    options.replay = stem(options.level) + ".html";
  }
  return !options.level.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    const Level level = loadLevel(options.level);
    // Checks that the plug-ins load and take the parameters, also when only the page is written.
    LevelRun run(level, options.pluginDir);
    if (!options.replay.empty()) {
      const std::string page = findLivePage(selfDirectory());
      if (page.empty()) throw LevelError("", missingPageMessage(selfDirectory()));
      const std::string embedded = embeddableLevel(level, readFile(options.level));
      if (!writeFile(options.replay, pageWithLevel(readFile(page), embedded))) {
        throw LevelError(options.replay, "cannot write the page");
      }
      std::printf("wrote %s\n", options.replay.c_str());
    }
    // Declared before the stream object built on it, so it is destroyed after it.
    std::ofstream dataFile;
    std::optional<FrameDataStream> data;
    if (!options.data.empty()) {
      dataFile.open(options.data, std::ios::binary);
      if (!dataFile) throw LevelError(options.data, "cannot write the data");
      data.emplace(dataFile);
    }
    std::optional<FramePictureWriter> pictures;
    if (!options.pictures.empty()) pictures.emplace(level, options.pictures, options.scale, options.every);
    // With only the page asked for, neither writer exists and no frame is played here.
    while (data || pictures) {
      // The state is recorded before the frame is played, so the output starts with the state
      // before the first playFrame, and the end test further down comes after the last state is
      // recorded.
      if (data) data->add(run.current());
      std::string picture;
      if (pictures && !pictures->add(run.frameNumber(), run.current(), picture)) {
        throw LevelError(picture, "cannot write the frame picture (does the directory exist?)");
      }
      if (run.frameNumber() >= level.frames) break;
      run.playFrame();
    }
    if (data) {
      data->finish(level);
      // Flushed and tested before success is reported, since a full disk may only show when the
      // buffer is written out.
      if (!dataFile.flush()) throw LevelError(options.data, "cannot write the data");
      std::printf("wrote %s\n", options.data.c_str());
    }
    if (pictures) std::printf("wrote the frames to %s\n", options.pictures.c_str());
  } catch (const LevelError& error) {
    std::fprintf(stderr, "playground: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    // Errors of other kinds, such as running out of memory, name no place, so the level's path is
    // put in front. Failures here exit with 1, a bad command line with 2.
    std::fprintf(stderr, "playground: %s: %s\n", options.level.c_str(), error.what());
    return 1;
  }
  return 0;
}
