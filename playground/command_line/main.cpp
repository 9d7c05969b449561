// playground LEVEL.json [options]: plays a level through the simulated host and writes what it saw.

#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "frame_data.h"
#include "frame_pictures.h"
#include "interrupt_cleanup.h"
#include "jump_target_command.h"
#include "level.h"
#include "level_error.h"
#include "level_run.h"
#include "output_file.h"
#include "replay.h"
#include "command_options.h"
#include "settings_command.h"
#include "tune_command.h"

namespace {

// A limit for each side after scaling, not for the area.
constexpr int32_t kMaxPictureSide = 4096;

// Exit codes; a sanitizer build's report exits with kExitSanitizer (sanitizer_exit_code.cpp).
constexpr int kExitBadLevel = 1;
constexpr int kExitBadCommandLine = 2;
// Returned when memory runs out and for any exception that is not a LevelError.
constexpr int kExitInternalFault = 3;

// The ranges and defaults are plain text here, so a change to an option's limits must be repeated
// in it; the 4096 pixels repeat kMaxPictureSide.
constexpr const char* kUsage =
    "usage: playground LEVEL.json [--plugins DIR] [--replay FILE.html [--page PAGE.html]] [--data FILE.json]\n"
    "                  [--png DIR [--scale N] [--every N]]\n"
    "       playground LEVEL.json --tune OBJECT [--out FILE.json] [--max-tries N] [--max-seconds N] [--threads N]\n"
    "                  [--plugins DIR]\n"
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
    "  --tune OBJECT       search settings of the object (a name or an index) or of a group (its name) that\n"
    "                      meet the goals under every random pick, and print the best; --out FILE.json\n"
    "                      writes the search's report, --max-tries N bounds its tries (1 to 100000000, default\n"
    "                      20000), --max-seconds N its time (1 to 3600, default 20: then it answers with what\n"
    "                      it found), --threads N its threads (default: every core; on Windows one)\n"
    "  --jump-target OBJECT  the object's launch speed, gravity and speed settings that give it a jump rising\n"
    "                      --rise N px on flat ground, --airtime N frames in the air and/or getting it over a gap\n"
    "                      --gap N px wide (the widest it gets over), in the level's conditions: exactly, or else\n"
    "                      the nearest measured, each with how far it is off (1 to 100000 each, a gap to\n"
    "                      1023; --out FILE.json writes the answer)\n"
    "  --settings OBJECT   print the object's settings as the host's property grid shows them, row by row\n"
    "  --plugins DIR       where the plug-ins are (default: the build's plug-in folder, or beside playground.exe)\n"
    "  --help              this text\n"
    "Nothing is written unless the level loads and every output can be begun, and no output may be the level,\n"
    "its picture, the live page it starts from or another output. Every output is written beside its place and\n"
    "moved there only when whole: a run that fails or is stopped leaves none of it, and an older file as it was.\n"
    "Exit status: 0 done, 1 a bad level (or an output refused), 2 a bad command line, 3 a fault of the\n"
    "playground itself, 4 a fault found by a sanitizer build's checks.\n";

// The folder the playground itself is in.
std::string selfDirectory() {
#if defined(_WIN32)
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A path that does not fit gives a length of MAX_PATH and a failure gives 0; both leave the
  // string empty instead of keeping a cut path.
  std::string self(path, length < MAX_PATH ? length : 0);
#else
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // readlink adds no closing zero and cuts a long path silently, so the length is passed on and a
  // completely filled buffer counts as a failure, as does -1.
  std::string self(path, length > 0 && static_cast<size_t>(length) < sizeof path ? static_cast<size_t>(length) : 0);
#endif
  const size_t slash = self.find_last_of("/\\");
  // Without a separator, which includes the empty string of a failed lookup, the current folder
  // stands in.
  return slash == std::string::npos ? "." : self.substr(0, slash);
}

// On Windows the folder is found at run time from where the program is; elsewhere it is fixed when
// the program is built.
std::string defaultPluginDir() {
#if defined(_WIN32)
  return selfDirectory();  // beside the playground
#else
  return PLAYGROUND_PLUGIN_DIR;
#endif
}

// Refuses a scale that makes either side too long, and names the largest one that fits. A level
// 1500 pixels wide at scale 3 would give 4500; 4096 / 1500 rounds down to 2, so the message offers
// --scale 2.
void checkPictureSize(const Level& level, const Options& options) {
  // Widened before the multiplication, so that the product cannot overflow 32 bits.
  const int64_t width = int64_t{level.scenery.width()} * options.scale;
  const int64_t height = int64_t{level.scenery.height()} * options.scale;
  if (width <= kMaxPictureSide && height <= kMaxPictureSide) return;
  // The longer side reaches the limit first, so it alone decides the largest scale.
  const int64_t side = std::max(level.scenery.width(), level.scenery.height());
  throw LevelError("--png", "--scale " + std::to_string(options.scale) + " makes pictures of " + std::to_string(width) +
                                " x " + std::to_string(height) + " pixels; a picture may be at most " +
                                std::to_string(kMaxPictureSide) + " pixels a side, which for this level is --scale " +
                                std::to_string(std::max<int64_t>(kMaxPictureSide / side, 0)) + " at most");
}

// Works in four stages whose order matters: load and check everything, begin the outputs, play
// while recording, then commit all outputs together. An exception in the first three leaves every
// target as it was, because the destructors of the local objects remove what was begun.
void play(const Options& options) {
  // Read once: the page embeds the very text that was loaded.
  const std::string levelText = readLevelFile(options.level);
  const Level level = parseLevel(levelText, options.level);
  // Needs only the level's size, so it comes before the plug-ins are loaded.
  if (!options.pictures.empty()) checkPictureSize(level, options);
  // Checks that the plug-ins load and take the parameters, also when only the page is written.
  LevelRun run(level, options.pluginDir);
  std::string livePage, page, embedded;
  if (!options.replay.empty()) {
    // A page given with --page is taken as it is, without a search; the search runs only when none
    // was given.
    livePage = options.page.empty() ? findLivePage(selfDirectory()) : options.page;
    if (livePage.empty()) throw LevelError("--replay", missingPageMessage(selfDirectory()));
    page = readLivePage(livePage);
    embedded = embeddableLevel(level, levelText);
  }

  // Every output is checked before any is begun, so that a fault in one is found first.
  if (!options.replay.empty()) checkOutputPath(options.replay);
  if (!options.data.empty()) checkOutputPath(options.data);
  if (!options.pictures.empty()) checkOutputFolder(options.pictures);
  // The folder is declared before the frames that go into it, so that a failed run removes the frames first.
  std::optional<OutputFolder> folder;
  std::optional<FramePictureWriter> pictures;
  // Built before any output is begun because its paths() tells which frames are planned, which the
  // comparison below needs.
  if (!options.pictures.empty()) pictures.emplace(level, options.pictures, options.scale, options.every);
  // Everything the run reads and an output must not replace. The picture and the live page are
  // listed only when this run uses them.
  std::vector<RunFile> inputs{{"the level", options.level}};
  if (!level.picture.empty()) inputs.push_back({"its picture", level.picture});
  if (!livePage.empty()) inputs.push_back({"the live page", livePage});
  std::vector<RunFile> outputs;
  if (!options.data.empty()) outputs.push_back({"--data", options.data});
  if (!options.replay.empty()) outputs.push_back({"--replay", options.replay});
  if (pictures) {
    for (RunFile& frame : filesInFolder("--png", options.pictures, pictures->paths())) outputs.push_back(std::move(frame));
  }
  // Has to come before the folder and the files are made: from there on the disk changes.
  checkOutputsReplaceNothing(inputs, outputs);

  if (pictures) folder.emplace(options.pictures);
  // The order of these declarations matters: the stream refers to the file and the frame data to
  // the stream, and locals are destroyed in reverse, so each goes before what it refers to.
  std::optional<OutputFile> dataFile, replayFile;
  if (!options.data.empty()) dataFile.emplace(options.data);
  if (!options.replay.empty()) replayFile.emplace(options.replay);
  std::optional<OutputStream> dataStream;
  std::optional<FrameDataStream> data;
  if (dataFile) data.emplace(dataStream.emplace(*dataFile));
  // Without frame data or pictures the loop is skipped: for the page alone nothing needs to be
  // played here, as the browser does that.
  while (data || pictures) {
    if (data) {
      data->add(run);
      // Stream failures are only kept by the file, so asking after each frame ends the run soon
      // after a disk fills up instead of playing on to the end.
      dataFile->check();
    }
    if (pictures) pictures->add(run);
    // Tested between recording and playing, so both the state before the first step and the one
    // after the last are recorded. If the run starts at frame 0 and level.frames is 3, frames 0,
    // 1, 2 and 3 are recorded, with three calls of playFrame.
    if (run.frameNumber() >= level.frames) break;
    run.playFrame();
  }
  // The page comes from the text read at the start, not from the played run, and is written in one
  // go.
  if (replayFile) {
    OutputStream stream(*replayFile);
    writePageWithLevel(stream, page, embedded);
    stream.finish();
  }
  if (data) {
    // The frame data puts its last text into the stream first; only then may the stream empty its
    // buffer and close the file.
    data->finish(run);
    dataStream->finish();
  }
  if (pictures) pictures->finish();
  {
    // Every output is whole by now; they appear together, as a signal waits for the last to be in place.
    const interrupt_cleanup::Hold hold;
    // Each commit may still throw. Those done before it stay in place, while the rest are removed
    // by their destructors.
    if (replayFile) replayFile->commit();
    if (dataFile) dataFile->commit();
    if (pictures) {
      pictures->commit();
      // Kept only after the frames are in place: if their commit throws, the folders made for them
      // are still removed when empty.
      folder->keep();
    }
  }
  // Printed after the hold has ended, so a line about a file appears only once all the outputs are
  // in place.
  if (replayFile) std::printf("wrote %s\n", options.replay.c_str());
  if (dataFile) std::printf("wrote %s\n", options.data.c_str());
  if (pictures) std::printf("wrote the frames to %s\n", options.pictures.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  const std::string fault = parseOptions(argc, argv, options);
  // Looked at before the fault, so that --help prints the usage and exits with 0 even when
  // parseOptions also found something wrong.
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!fault.empty()) {
    std::fprintf(stderr, "playground: %s (playground --help lists the options)\n", fault.c_str());
    return kExitBadCommandLine;
  }
  // Filled in once here, so that every mode below gets a plug-in folder.
  if (options.pluginDir.empty()) options.pluginDir = defaultPluginDir();
  // Comes before any mode runs, since outputs register their temporary files for cleanup as soon
  // as they create them.
  interrupt_cleanup::install();
  try {
    // The first mode that is set wins: settings, then jump target, then tuning. Playing is what
    // remains when all three names are empty.
    if (!options.settings.empty()) {
      printHostSettings(options.level, options.settings, options.pluginDir);
    } else if (!options.jumpTarget.empty()) {
      findJumpTargets({options.level, options.jumpTarget, options.out, options.pluginDir, options.rise, options.gap,
                       options.airtime});
    } else if (options.tune.empty()) {
      play(options);
    } else {
      tune({options.level, options.tune, options.out, options.pluginDir, static_cast<uint64_t>(options.maxTries),
             options.maxSeconds, static_cast<unsigned>(options.threads)});
    }
  } catch (const LevelError& error) {
    // A LevelError carries its own wording, so only the program's name is put in front. The
    // handlers below have no such text and name the level instead.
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
