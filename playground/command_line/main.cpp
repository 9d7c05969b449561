// playground LEVEL.json [options]: plays a level through the simulated host and writes what it saw.

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "frame_data.h"
#include "frame_pictures.h"
#include "jump_target_command.h"
#include "jump_targets.h"
#include "level.h"
#include "level_error.h"
#include "level_run.h"
#include "output_file.h"
#include "replay.h"
#include "settings_command.h"
#include "tune_command.h"

namespace {

constexpr int32_t kMaxScale = 8;
constexpr int32_t kMaxEvery = 10000;
constexpr int32_t kMaxPictureSide = 4096;

// Exit codes; a sanitizer build's report exits with kExitSanitizer (sanitizer_exit_code.cpp).
constexpr int kExitBadLevel = 1;
constexpr int kExitBadCommandLine = 2;
constexpr int kExitInternalFault = 3;

constexpr const char* kUsage =
    "usage: playground LEVEL.json [--plugins DIR] [--replay FILE.html [--page PAGE.html]] [--data FILE.json]\n"
    "                  [--png DIR [--scale N] [--every N]]\n"
    "       playground LEVEL.json --tune OBJECT [--out FILE.json] [--max-tries N] [--threads N] [--plugins DIR]\n"
    "       playground LEVEL.json --jump-target OBJECT [--rise N] [--gap N] [--airtime N] [--out FILE.json]\n"
    "                  [--plugins DIR]\n"
    "       playground LEVEL.json --settings OBJECT [--plugins DIR]\n"
    "Plays the level and writes:\n"
    "  --replay FILE.html  the live page with the level in it, which plays it in the browser (without any output\n"
    "                      option: LEVEL.html in the current folder)\n"
    "  --data FILE.json    every frame as data\n"
    "  --png DIR           frames as PNG pictures, DIR/frame_00000.png and on (DIR is created)\n"
    "  --scale N           picture pixels per level pixel, 1 to 8 (default 2); a picture is at most 4096\n"
    "                      pixels a side\n"
    "  --every N           a picture of every N-th frame and of the last, 1 to 10000 (default 1)\n"
    "  --page PAGE.html    the live page --replay writes the level into (default: playground.html beside the\n"
    "                      playground, or the one the wasm preset builds)\n"
    "  --tune OBJECT       search settings of the object (a name or an index) that meet its goals, and print\n"
    "                      the best; --out FILE.json writes the search's report, --max-tries N bounds the\n"
    "                      search (1 to 100000000, default 20000), --threads N its threads (default: every\n"
    "                      core; on Windows one)\n"
    "  --jump-target OBJECT  the object's launch speed, gravity and speed settings that give it a jump rising\n"
    "                      --rise N px on flat ground, --airtime N frames in the air and/or getting it over a gap\n"
    "                      --gap N px wide (the widest it gets over), in the level's conditions: exactly, or else\n"
    "                      the nearest measured, each with how far it is off (1 to 100000 each, a gap to\n"
    "                      1023; --out FILE.json writes the answer)\n"
    "  --settings OBJECT   print the object's settings as the host's property grid shows them, row by row\n"
    "  --plugins DIR       where the plug-ins are (default: the build's plug-in folder, or beside playground.exe)\n"
    "  --help              this text\n"
    "Nothing is written unless the level loads and every output can be opened, and no output may be the level,\n"
    "its picture, the live page it starts from or another output; a file the run created is removed again if\n"
    "the run fails.\n"
    "Exit status: 0 done, 1 a bad level (or an output refused), 2 a bad command line, 3 a fault of the\n"
    "playground itself, 4 a fault found by a sanitizer build's checks.\n";

// The folder the playground itself is in.
std::string selfDirectory() {
#if defined(_WIN32)
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string self(path, length < MAX_PATH ? length : 0);
#else
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  std::string self(path, length > 0 && static_cast<size_t>(length) < sizeof path ? static_cast<size_t>(length) : 0);
#endif
  const size_t slash = self.find_last_of("/\\");
  return slash == std::string::npos ? "." : self.substr(0, slash);
}

std::string defaultPluginDir() {
#if defined(_WIN32)
  return selfDirectory();  // beside the playground
#else
  return PLAYGROUND_PLUGIN_DIR;
#endif
}

std::string stem(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

struct Options {
  bool help = false;
  std::string level;
  std::string pluginDir = defaultPluginDir();
  std::string replay;
  std::string page;  // the live page --replay starts from; empty: the one found beside the playground or the wasm build's
  std::string data;
  std::string pictures;
  int32_t scale = 2;
  int32_t every = 1;
  std::string tune;  // the object to tune; empty: play the level
  std::string out;
  int32_t maxTries = static_cast<int32_t>(kDefaultMaxTries);
  int32_t threads = 0;
  std::string jumpTarget;  // the object to find a jump's settings for
  int32_t rise = 0, gap = 0, airtime = 0;  // 0: not asked for
  std::string settings;  // the object whose settings to print
};

// What is wrong with the command line, or empty.
std::string readCount(const std::string& option, const char* text, int32_t maximum, int32_t& count) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < 1 || value > maximum) {
    return option + " takes a whole number from 1 to " + std::to_string(maximum) + ", not \"" + text + "\"";
  }
  count = static_cast<int32_t>(value);
  return {};
}

std::string parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      return {};
    }
    const bool takesValue = argument == "--plugins" || argument == "--replay" || argument == "--page" || argument == "--data" ||
                            argument == "--png" || argument == "--scale" || argument == "--every" ||
                            argument == "--tune" || argument == "--out" || argument == "--max-tries" ||
                            argument == "--threads" || argument == "--jump-target" || argument == "--rise" ||
                            argument == "--gap" || argument == "--airtime" || argument == "--settings";
    if (takesValue && i + 1 >= argc) return argument + " needs a value";
    if (argument == "--plugins") options.pluginDir = argv[++i];
    else if (argument == "--replay") options.replay = argv[++i];
    else if (argument == "--page") options.page = argv[++i];
    else if (argument == "--data") options.data = argv[++i];
    else if (argument == "--png") options.pictures = argv[++i];
    else if (argument == "--scale") { if (auto fault = readCount(argument, argv[++i], kMaxScale, options.scale); !fault.empty()) return fault; }
    else if (argument == "--every") { if (auto fault = readCount(argument, argv[++i], kMaxEvery, options.every); !fault.empty()) return fault; }
    else if (argument == "--tune") options.tune = argv[++i];
    else if (argument == "--out") options.out = argv[++i];
    else if (argument == "--max-tries") { if (auto fault = readCount(argument, argv[++i], static_cast<int32_t>(kMostTries), options.maxTries); !fault.empty()) return fault; }
    else if (argument == "--threads") { if (auto fault = readCount(argument, argv[++i], kMostThreads, options.threads); !fault.empty()) return fault; }
    else if (argument == "--jump-target") options.jumpTarget = argv[++i];
    else if (argument == "--settings") options.settings = argv[++i];
    else if (argument == "--rise") { if (auto fault = readCount(argument, argv[++i], kMaxJumpTarget, options.rise); !fault.empty()) return fault; }
    else if (argument == "--gap") { if (auto fault = readCount(argument, argv[++i], kMaxJumpGap, options.gap); !fault.empty()) return fault; }
    else if (argument == "--airtime") { if (auto fault = readCount(argument, argv[++i], kMaxJumpTarget, options.airtime); !fault.empty()) return fault; }
    else if (argument.rfind("-", 0) == 0) return "unknown option " + argument;
    else if (options.level.empty()) options.level = argument;
    else return "one level at a time (" + options.level + " and " + argument + ")";
  }
  if (options.level.empty()) return "give a level file";
  if (!options.settings.empty()) {
    const bool alone = options.tune.empty() && options.jumpTarget.empty() && options.replay.empty() &&
                       options.data.empty() && options.pictures.empty() && options.out.empty();
    return alone ? "" : "--settings prints the settings; ask for anything else apart";
  }
  const bool jumpAsked = options.rise || options.gap || options.airtime;
  if (jumpAsked && options.jumpTarget.empty()) return "--rise, --gap and --airtime go with --jump-target";
  if (!options.jumpTarget.empty()) {
    if (!jumpAsked) return "--jump-target needs --rise, --gap or --airtime";
    if (!options.tune.empty()) return "--jump-target and --tune are two questions: ask one at a time";
    if (!options.replay.empty() || !options.data.empty() || !options.pictures.empty()) {
      return "--jump-target measures; play the level apart for --replay, --data or --png";
    }
    return {};
  }
  if (!options.out.empty() && options.tune.empty()) return "--out goes with --tune or --jump-target";
  if (!options.tune.empty()) {
    if (!options.replay.empty() || !options.data.empty() || !options.pictures.empty()) {
      return "--tune searches; play the level apart for --replay, --data or --png";
    }
    return {};
  }
  if (options.replay.empty() && options.data.empty() && options.pictures.empty()) {
    options.replay = stem(options.level) + ".html";
  }
  return {};
}

void checkPictureSize(const Level& level, const Options& options) {
  const int64_t width = int64_t{level.scenery.width()} * options.scale;
  const int64_t height = int64_t{level.scenery.height()} * options.scale;
  if (width <= kMaxPictureSide && height <= kMaxPictureSide) return;
  const int64_t side = std::max(level.scenery.width(), level.scenery.height());
  throw LevelError("--png", "--scale " + std::to_string(options.scale) + " makes pictures of " + std::to_string(width) +
                                " x " + std::to_string(height) + " pixels; a picture may be at most " +
                                std::to_string(kMaxPictureSide) + " pixels a side, which for this level is --scale " +
                                std::to_string(std::max<int64_t>(kMaxPictureSide / side, 0)) + " at most");
}

// Of the frame pictures the run will write, those already in the folder (only they can be an input): found by one
// look at the folder rather than a question per frame. Windows matches names in any case.
std::vector<std::string> existingFrameFiles(const std::string& folder, const std::vector<std::string>& planned) {
  const auto key = [](std::string name) {
#if defined(_WIN32)
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
    return name;
  };
  std::map<std::string, std::string> byName;
  for (const std::string& path : planned) byName.emplace(key(std::filesystem::path(path).filename().string()), path);
  std::vector<std::string> existing;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto found = byName.find(key(it->path().filename().string()));
    if (found != byName.end()) existing.push_back(found->second);
  }
  return existing;
}

void play(const Options& options) {
  // Read once: the page embeds the very text that was loaded.
  const std::string levelText = readLevelFile(options.level);
  const Level level = parseLevel(levelText, options.level);
  if (!options.pictures.empty()) checkPictureSize(level, options);
  // Checks that the plug-ins load and take the parameters, also when only the page is written.
  LevelRun run(level, options.pluginDir);
  std::string livePage, page, embedded;
  if (!options.replay.empty()) {
    livePage = options.page.empty() ? findLivePage(selfDirectory()) : options.page;
    if (livePage.empty()) throw LevelError("--replay", missingPageMessage(selfDirectory()));
    page = readLivePage(livePage);
    embedded = embeddableLevel(level, levelText);
  }

  // Every output is checked, and reserved, before any is written, so that a fault in one is found first.
  if (!options.replay.empty()) checkOutputPath(options.replay);
  if (!options.data.empty()) checkOutputPath(options.data);
  if (!options.pictures.empty()) checkOutputFolder(options.pictures);
  std::optional<OutputFile> dataFile, replayFile;
  if (!options.data.empty()) dataFile.emplace(options.data);
  if (!options.replay.empty()) replayFile.emplace(options.replay);
  std::optional<FramePictureWriter> pictures;
  if (!options.pictures.empty()) pictures.emplace(level, options.pictures, options.scale, options.every);
  std::vector<RunFile> inputs{{"the level", options.level}};
  if (!level.picture.empty()) inputs.push_back({"its picture", level.picture});
  if (!livePage.empty()) inputs.push_back({"the live page", livePage});
  std::vector<RunFile> outputs;
  if (dataFile) outputs.push_back({"--data", options.data});
  if (replayFile) outputs.push_back({"--replay", options.replay});
  if (pictures) {
    for (const std::string& path : existingFrameFiles(options.pictures, pictures->paths())) {
      outputs.push_back({"--png", path});
    }
  }
  checkOutputsReplaceNothing(inputs, outputs);
  if (pictures) makeOutputFolder(options.pictures);

  std::optional<FrameDataStream> data;
  if (dataFile) data.emplace(dataFile->open());
  while (data || pictures) {
    if (data) data->add(run);
    std::string picture;
    if (pictures && !pictures->add(run, picture)) {
      throw LevelError(picture, "cannot write the frame picture (" +
                                    whyNot(std::error_code(errno, std::generic_category())) + ")");
    }
    if (run.frameNumber() >= level.frames) break;
    run.playFrame();
  }
  if (replayFile) {
    writePageWithLevel(replayFile->open(), page, embedded);
    replayFile->commit();
    std::printf("wrote %s\n", options.replay.c_str());
  }
  if (data) {
    data->finish(run);
    dataFile->commit();
    std::printf("wrote %s\n", options.data.c_str());
  }
  if (pictures) std::printf("wrote the frames to %s\n", options.pictures.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  const std::string fault = parseOptions(argc, argv, options);
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!fault.empty()) {
    std::fprintf(stderr, "playground: %s (playground --help lists the options)\n", fault.c_str());
    return kExitBadCommandLine;
  }
  try {
    if (!options.settings.empty()) {
      printHostSettings(options.level, options.settings, options.pluginDir);
    } else if (!options.jumpTarget.empty()) {
      findJumpTargets({options.level, options.jumpTarget, options.out, options.pluginDir, options.rise, options.gap,
                       options.airtime});
    } else if (options.tune.empty()) {
      play(options);
    } else {
      tune({options.level, options.tune, options.out, options.pluginDir, static_cast<uint64_t>(options.maxTries),
             static_cast<unsigned>(options.threads)});
    }
  } catch (const LevelError& error) {
    std::fprintf(stderr, "playground: %s\n", error.what());
    return kExitBadLevel;
  } catch (const std::bad_alloc&) {
    // Within the level format's limits a run fits in memory, so this is the playground's fault, not the level's.
    std::fprintf(stderr, "playground: %s: internal fault: ran out of memory\n", options.level.c_str());
    return kExitInternalFault;
  } catch (...) {
    std::fprintf(stderr, "playground: %s: internal fault: an unexpected exception\n", options.level.c_str());
    return kExitInternalFault;
  }
  return 0;
}
