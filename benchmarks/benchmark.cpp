// The cost of one Move against its floor, in each situation that matters: instructions (callgrind, in a child
// process under valgrind) and time, with the simulated host's real services and with services that return at
// once; then the cost of the playground's frame loop around Move; then the time per object-frame at 1,000, 10,000
// and 100,000 objects, with the host's records and the plug-in's run objects each visited in the order they lie in
// memory or scattered.
//   benchmark                    prints the whole table
//   benchmark --smoke            the same tables, every situation, with a few objects and frames: figures that mean
//                                nothing, a verdict from the soundness checks alone
//   benchmark --instructions N   runs case N with callgrind's instrumentation on around the measured frames only
//   benchmark --loop-instructions N   the same for the frame loop of situation N

#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "allocation_probe.h"
#include "level.h"
#include "level_run.h"
#include "mvt.h"
#include "movement_parameters.h"
#include "plugin_library.h"
#include "replay_host.h"
#include "situations.h"

namespace {

enum class Contender { Movement, Floor };
enum class Services { Real, Instant };

// How the host's object records and the plug-in's run objects lie in the order the host visits them: one after
// another as allocated, or shuffled, so each visit lands a random distance from the last.
enum class Layout { Contiguous, ScatteredRecords, ScatteredRunObjects };

// How much is measured: the README's figures, or a smoke pass that goes through every table, situation and
// callgrind count with a few objects and frames, for the test command, whose verdict is the soundness checks alone.
struct Sizes {
  int32_t frames, objects;
  int32_t countedObjects, countedFrames;  // under callgrind
  int32_t scaledMoves;                    // per cell of the table of object counts
  int32_t scaledRuns;                     // a cell shows the fastest, the one least disturbed by other work
  int32_t loopRuns;                       // the frame loop's figure is the fastest of these
  int32_t objectCounts[3];
  const char* option;  // what a child process under callgrind is given to measure the same
};
constexpr Sizes kFigures{1000, 1000, 10, 200, 1000000, 3, 3, {1000, 10000, 100000}, ""};
constexpr Sizes kSmoke{20, 20, 2, 10, 100000, 1, 1, {1000, 10000, 100000}, "--smoke"};
Sizes sizes = kFigures;

struct Disposal {
  void operator()(CMvt* definition) const { definition->Destroy(); }
  void operator()(CRunMvt* run) const { run->Destroy(); }
};

const PluginExports& exportsOf(const std::string& movement) {
  static std::map<std::string, std::unique_ptr<PluginLibrary>> libraries;
  std::unique_ptr<PluginLibrary>& library = libraries[movement];
  if (!library) {
    std::string error;
    library = PluginLibrary::open(pluginPath(MVX_PLUGIN_DIR, movement), error);
    if (!library) {
      std::fprintf(stderr, "cannot load %s: %s\n", movement.c_str(), error.c_str());
      std::exit(1);
    }
  }
  return library->exports();
}

CMvt* definitionFor(const Situation& situation) {
  // The libraries first, so that they outlast the objects they made.
  const PluginExports& exports = exportsOf(situation.movement);
  static std::map<std::string, std::unique_ptr<CMvt, Disposal>> definitions;
  const std::string key = situation.movement + "/" + situation.name;
  if (definitions[key]) return definitions[key].get();
  CMvt* definition = exports.CreateMvt(exports.GetMvtID(0));
  std::vector<uint8_t> block{0};
  for (uint32_t word : situation.params) {
    for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<uint8_t>(word >> shift));
  }
  if (!definition || !definition->LoadParams(block.data(), static_cast<int32_t>(block.size()), 0)) {
    std::fprintf(stderr, "%s refuses the parameters of '%s'\n", situation.movement.c_str(), situation.name.c_str());
    std::exit(1);
  }
  definitions[key].reset(definition);
  return definition;
}

std::unique_ptr<CRunMvt, Disposal> contenderFor(const Situation& situation, Contender contender) {
  if (contender == Contender::Floor) {
    return std::unique_ptr<CRunMvt, Disposal>(
        makeFloor(situation.floor, situation.floorSpeed, situation.floorDirMask).release());
  }
  return std::unique_ptr<CRunMvt, Disposal>(definitionFor(situation)->CreateRunMovement());
}

// One object's calls on the real services from Init on, and where each measured frame's calls begin.
struct Recording {
  std::vector<HostCall> calls;
  std::vector<size_t> frameStarts;  // one per measured frame, and the end
};

// Where MoveObject and Settle leave the object, kept in the order of the calls, so that a replay puts it there.
struct PlacementLog {
  static void moveObject(HostObject* obj) {
    realMoveObject(obj);
    placements.push_back({obj->x, obj->y});
  }
  static void settle(HostObject* obj) {
    realSettle(obj);
    placements.push_back({obj->x, obj->y});
  }
  static inline MoveObjectFn realMoveObject;
  static inline SettleFn realSettle;
  static inline std::vector<std::pair<int32_t, int32_t>> placements;
};

Recording record(const Situation& situation, Contender contender, int32_t frames) {
  SimulatedHost host(situation.scenery());
  HostObject* obj = host.addObject(situation.object(0));
  auto run = contenderFor(situation, contender);
  PlacementLog::realMoveObject = host.runHeader().moveObject;
  PlacementLog::realSettle = host.runHeader().settle;
  PlacementLog::placements.clear();
  host.runHeader().moveObject = &PlacementLog::moveObject;
  host.runHeader().settle = &PlacementLog::settle;
  host.record(true);
  run->Init(definitionFor(situation), obj);
  for (int32_t frame = 0; frame < situation.warmupFrames; ++frame) run->Move(obj);
  Recording recording;
  for (int32_t frame = 0; frame < frames; ++frame) {
    recording.frameStarts.push_back(host.calls().size());
    run->Move(obj);
  }
  recording.frameStarts.push_back(host.calls().size());
  recording.calls = host.calls();
  size_t placement = 0;
  for (HostCall& call : recording.calls) {
    if (call.service != HostService::MoveObject && call.service != HostService::Settle) continue;
    call.wroteOuts = true;
    call.outX = PlacementLog::placements[placement].first;
    call.outY = PlacementLog::placements[placement].second;
    ++placement;
  }
  return recording;
}

// Services and answers of the measured frames, frame by frame.
bool sameCalls(const Recording& a, const Recording& b) {
  if (a.frameStarts.size() != b.frameStarts.size()) return false;
  for (size_t frame = 0; frame + 1 < a.frameStarts.size(); ++frame) {
    const size_t countA = a.frameStarts[frame + 1] - a.frameStarts[frame];
    if (countA != b.frameStarts[frame + 1] - b.frameStarts[frame]) return false;
    for (size_t i = 0; i < countA; ++i) {
      const HostCall& callA = a.calls[a.frameStarts[frame] + i];
      const HostCall& callB = b.calls[b.frameStarts[frame] + i];
      if (callA.service != callB.service || callA.answer != callB.answer) return false;
    }
  }
  return true;
}

struct CallProfile {
  double perMove;
  int32_t mostTestPosition, mostApproach;
};

CallProfile profile(const Recording& recording) {
  CallProfile result{0, 0, 0};
  const size_t frames = recording.frameStarts.size() - 1;
  for (size_t frame = 0; frame < frames; ++frame) {
    int32_t tests = 0, approaches = 0;
    for (size_t i = recording.frameStarts[frame]; i < recording.frameStarts[frame + 1]; ++i) {
      tests += recording.calls[i].service == HostService::TestPosition;
      approaches += recording.calls[i].service == HostService::Approach;
    }
    result.mostTestPosition = std::max(result.mostTestPosition, tests);
    result.mostApproach = std::max(result.mostApproach, approaches);
  }
  result.perMove = static_cast<double>(recording.frameStarts.back() - recording.frameStarts.front()) / frames;
  return result;
}

struct Measured {
  double nanosecondsPerMove;
  double allocationsPerMove;
  bool followedTrace;
};

// Runs `objects` objects for the warm-up and then `frames` measured frames; callgrind counts only the latter.
template <typename Host>
Measured runFrames(Host& host, const Situation& situation, Contender contender, int32_t objects, int32_t frames,
                   Layout layout = Layout::Contiguous) {
  std::vector<HostObject*> records;
  std::vector<std::unique_ptr<CRunMvt, Disposal>> runs;
  // Each side's objects one after another: the host's records, then the run objects the plug-in allocates.
  for (int32_t i = 0; i < objects; ++i) records.push_back(host.addObject(situation.object(i)));
  for (int32_t i = 0; i < objects; ++i) runs.push_back(contenderFor(situation, contender));
  std::mt19937 shuffler(1);
  if (layout == Layout::ScatteredRecords) std::shuffle(records.begin(), records.end(), shuffler);
  if (layout == Layout::ScatteredRunObjects) std::shuffle(runs.begin(), runs.end(), shuffler);
  for (int32_t i = 0; i < objects; ++i) runs[i]->Init(definitionFor(situation), records[i]);
  for (int32_t frame = 0; frame < situation.warmupFrames; ++frame) {
    for (int32_t i = 0; i < objects; ++i) runs[i]->Move(records[i]);
  }
  const int64_t allocationsBefore = allocation_probe::allocationCount();
  CALLGRIND_START_INSTRUMENTATION;
  const auto start = std::chrono::steady_clock::now();
  for (int32_t frame = 0; frame < frames; ++frame) {
    for (int32_t i = 0; i < objects; ++i) runs[i]->Move(records[i]);
  }
  const auto end = std::chrono::steady_clock::now();
  CALLGRIND_STOP_INSTRUMENTATION;
  const double moves = static_cast<double>(objects) * frames;
  return {std::chrono::duration<double, std::nano>(end - start).count() / moves,
          (allocation_probe::allocationCount() - allocationsBefore) / moves, true};
}

Measured measure(const Situation& situation, Contender contender, Services services, int32_t objects,
                 int32_t frames, Layout layout = Layout::Contiguous) {
  if (services == Services::Real) {
    SimulatedHost host(situation.scenery());
    return runFrames(host, situation, contender, objects, frames, layout);
  }
  ReplayHost host(record(situation, contender, frames).calls);
  Measured measured = runFrames(host, situation, contender, objects, frames);
  measured.followedTrace = host.followedTrace();
  if (!measured.followedTrace) {
    std::fprintf(stderr, "%s, %s: the %s strayed from its recording under the instant services\n",
                 situation.movement.c_str(), situation.name.c_str(),
                 contender == Contender::Movement ? "movement" : "floor");
  }
  return measured;
}

// The situation as a level of `objects` objects, each with an event on collision (so that the loop tests its box
// after the move, as for a movement that tests no scenery itself), played for the warm-up and `frames` frames.
Level situationLevel(const Situation& situation, int32_t objects, int32_t frames) {
  Level level;
  level.path = situation.movement + ".json";
  level.frames = situation.warmupFrames + frames;
  level.scenery = situation.scenery();
  // The stored block's words by their level keys: the parameters that are whole words.
  const PluginExports& exports = exportsOf(situation.movement);  // first, to outlast what it makes
  static std::map<std::string, std::unique_ptr<MovementParameters>> described;
  std::unique_ptr<MovementParameters>& parameters = described[situation.movement];
  if (!parameters) parameters = std::make_unique<MovementParameters>(situation.movement, exports);
  for (int32_t i = 0; i < objects; ++i) {
    LevelObject object;
    object.plugin = situation.movement;
    object.setup = situation.object(i);
    for (const ParameterDescription& parameter : parameters->description()->parameters) {
      const uint32_t word = description::wordIndex(parameter);
      if (parameter.bits != 0 || word >= situation.params.size()) continue;
      object.parameters.push_back({parameter.key, std::string("params.") + parameter.key, situation.params[word]});
    }
    object.events.push_back({std::nullopt, EventAction::Reverse});
    level.objects.push_back(std::move(object));
  }
  return level;
}

// The frame loop as the engine runs it, LevelRun::playFrame then each object's x, y, dir, speed and anim copied out,
// for `frames` frames after the warm-up; callgrind counts only those. Nanoseconds per object-frame.
struct LoopRun {
  double nanoseconds;
  double allocationsPerObjectFrame;
  bool eventActed;  // then the Moves were not those of the movement alone
};

LoopRun runFrameLoop(const Situation& situation, int32_t objects, int32_t frames) {
  const Level level = situationLevel(situation, objects, frames);
  LevelRun run(level, MVX_PLUGIN_DIR);
  std::vector<int32_t> positions(static_cast<size_t>(objects) * 5);
  for (int32_t frame = 0; frame < situation.warmupFrames; ++frame) run.playFrame();
  const int64_t allocationsBefore = allocation_probe::allocationCount();
  size_t events = 0;
  CALLGRIND_START_INSTRUMENTATION;
  const auto start = std::chrono::steady_clock::now();
  for (int32_t frame = 0; frame < frames; ++frame) {
    run.playFrame();
    for (size_t i = 0; i < run.objectCount(); ++i) {
      events += run.events(i).size();
      const HostObject& obj = run.object(i);
      int32_t* position = &positions[i * 5];
      position[0] = obj.x;
      position[1] = obj.y;
      position[2] = obj.dir;
      position[3] = obj.speed;
      position[4] = obj.anim;
    }
  }
  const auto end = std::chrono::steady_clock::now();
  CALLGRIND_STOP_INSTRUMENTATION;
  const double objectFrames = static_cast<double>(objects) * frames;
  return {std::chrono::duration<double, std::nano>(end - start).count() / objectFrames,
          (allocation_probe::allocationCount() - allocationsBefore) / objectFrames, events != 0};
}

// The fastest of sizes.loopRuns, against the same Moves called one after another on a host of their own.
struct LoopCost {
  LoopRun loop;
  double moveNanoseconds;
};

LoopCost frameLoopCost(const Situation& situation) {
  LoopCost cost{runFrameLoop(situation, sizes.objects, sizes.frames), 0};
  for (int32_t attempt = 1; attempt < sizes.loopRuns; ++attempt) {
    const LoopRun again = runFrameLoop(situation, sizes.objects, sizes.frames);
    if (again.nanoseconds < cost.loop.nanoseconds) cost.loop.nanoseconds = again.nanoseconds;
  }
  for (int32_t attempt = 0; attempt < sizes.loopRuns; ++attempt) {
    SimulatedHost host(situation.scenery());
    const double ns = runFrames(host, situation, Contender::Movement, sizes.objects, sizes.frames).nanosecondsPerMove;
    cost.moveNanoseconds = attempt == 0 ? ns : std::min(cost.moveNanoseconds, ns);
  }
  return cost;
}

struct Case {
  size_t situation;
  Contender contender;
  Services services;
};

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (size_t s = 0; s < situations().size(); ++s) {
    for (Services services : {Services::Real, Services::Instant}) {
      for (Contender contender : {Contender::Movement, Contender::Floor}) cases.push_back({s, contender, services});
    }
  }
  return cases;
}

// Instructions per Move of one case, or per object-frame of a situation's frame loop, counted by callgrind in a
// child process.
double instructionsPerMove(const char* self, size_t caseIndex, const char* mode = "--instructions") {
  const std::string command = std::string("valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=/dev/null ") +
                              self + " " + sizes.option + " " + mode + " " +
                              std::to_string(caseIndex) + " 2>&1";
  FILE* child = popen(command.c_str(), "r");
  if (!child) return -1;
  char line[512];
  double collected = -1;
  while (std::fgets(line, sizeof line, child)) {
    const char* found = std::strstr(line, "Collected : ");
    if (found) collected = std::atof(found + std::strlen("Collected : "));
  }
  if (pclose(child) != 0) return -1;
  return collected / (static_cast<double>(sizes.countedObjects) * sizes.countedFrames);
}

std::string withThousands(int32_t number) {
  std::string digits = std::to_string(number);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string ratio(double movement, double floor) {
  if (movement < 0 || floor <= 0) return "?";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", movement / floor);
  return text;
}

int printTable(const char* self) {
  const std::vector<Case> cases = allCases();
  std::vector<double> instructions(cases.size()), nanoseconds(cases.size()), allocations(cases.size());
  std::vector<bool> followed(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    instructions[i] = instructionsPerMove(self, i);
    const Measured measured = measure(situations()[c.situation], c.contender, c.services, sizes.objects, sizes.frames);
    nanoseconds[i] = measured.nanosecondsPerMove;
    allocations[i] = measured.allocationsPerMove;
    followed[i] = measured.followedTrace;
  }

  std::printf("One Move against its floor (%d objects x %d frames timed; %d x %d counted by callgrind)\n\n", sizes.objects,
              sizes.frames, sizes.countedObjects, sizes.countedFrames);
  std::printf("| movement | situation | host calls per Move (movement / floor) | same calls as floor | most TestPosition / Approach in one Move "
              "| real: instructions (movement / floor) | ratio | real: ns (movement / floor) | ratio "
              "| instant: instructions (movement / floor) | ratio | instant: ns (movement / floor) | ratio "
              "| heap allocations per Move |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  bool sound = true;
  for (size_t s = 0; s < situations().size(); ++s) {
    const Situation& situation = situations()[s];
    const Recording movement = record(situation, Contender::Movement, sizes.frames);
    const Recording floor = record(situation, Contender::Floor, sizes.frames);
    const CallProfile calls = profile(movement), floorCalls = profile(floor);
    const bool same = sameCalls(movement, floor);
    const size_t base = s * 4;  // real movement, real floor, instant movement, instant floor
    double movementAllocations = 0;
    for (size_t i = base; i < base + 4; i += 2) movementAllocations += allocations[i];
    for (size_t i = base; i < base + 4; ++i) sound = sound && followed[i] && instructions[i] >= 0;
    sound = sound && same && movementAllocations == 0;
    std::printf("| %s | %s | %.2f / %.2f | %s | %d / %d | %.0f / %.0f | %s | %.1f / %.1f | %s | %.0f / %.0f | %s | %.1f / %.1f | %s | %g |\n",
                situation.movement.c_str(), situation.name.c_str(), calls.perMove, floorCalls.perMove,
                same ? "yes" : "NO", calls.mostTestPosition, calls.mostApproach, instructions[base],
                instructions[base + 1], ratio(instructions[base], instructions[base + 1]).c_str(), nanoseconds[base],
                nanoseconds[base + 1], ratio(nanoseconds[base], nanoseconds[base + 1]).c_str(), instructions[base + 2],
                instructions[base + 3], ratio(instructions[base + 2], instructions[base + 3]).c_str(),
                nanoseconds[base + 2], nanoseconds[base + 3], ratio(nanoseconds[base + 2], nanoseconds[base + 3]).c_str(),
                movementAllocations / 2);
  }

  std::printf("\nThe playground's frame loop around Move: LevelRun::playFrame (events, the overlap test after the move, "
              "the record of the frame) and the positions taken after it, as the page's engine does; %d objects x %d "
              "frames timed, %d x %d counted by callgrind, real services (per object-frame)\n\n",
              sizes.objects, sizes.frames, sizes.countedObjects, sizes.countedFrames);
  std::printf("| movement | situation | instructions: loop with Move / Move alone | the loop around Move | loop / Move "
              "| ns: loop with Move / Move alone | the loop around Move | loop / Move | heap allocations per "
              "object-frame |\n|---|---|---|---|---|---|---|---|---|\n");
  for (size_t s = 0; s < situations().size(); ++s) {
    const Situation& situation = situations()[s];
    const LoopCost cost = frameLoopCost(situation);
    sound = sound && !cost.loop.eventActed && cost.loop.allocationsPerObjectFrame == 0;
    const double loopInstructions = instructionsPerMove(self, s, "--loop-instructions");
    sound = sound && loopInstructions >= 0;
    const double moveInstructions = instructions[s * 4];
    const double aroundInstructions = loopInstructions - moveInstructions;
    const double around = cost.loop.nanoseconds - cost.moveNanoseconds;
    std::printf("| %s | %s | %.0f / %.0f | %.0f | %s | %.1f / %.1f | %.1f | %s | %g |\n", situation.movement.c_str(),
                situation.name.c_str(), loopInstructions, moveInstructions, aroundInstructions,
                ratio(aroundInstructions, moveInstructions).c_str(), cost.loop.nanoseconds, cost.moveNanoseconds,
                around, ratio(around, cost.moveNanoseconds).c_str(), cost.loop.allocationsPerObjectFrame);
    std::fflush(stdout);
  }

  std::printf("\nTime per object-frame with the real services, %d object-frames a cell, %s (ns)\n\n", sizes.scaledMoves,
              sizes.scaledRuns > 1 ? ("fastest of " + std::to_string(sizes.scaledRuns) + " runs").c_str() : "one run");
  std::printf("| movement | situation | layout |");
  for (int32_t objects : sizes.objectCounts) std::printf(" %s objects |", withThousands(objects).c_str());
  std::printf("\n|---|---|---|---|---|---|\n");
  const std::pair<Layout, const char*> layouts[] = {
      {Layout::Contiguous, "records and run objects in memory order"},
      {Layout::ScatteredRecords, "records scattered"},
      {Layout::ScatteredRunObjects, "run objects scattered"}};
  for (size_t s = 0; s < situations().size(); ++s) {
    const Situation& situation = situations()[s];
    if (s > 0 && situations()[s - 1].movement == situation.movement) continue;  // each movement's first situation
    for (const auto& [layout, layoutName] : layouts) {
      std::printf("| %s | %s | %s |", situation.movement.c_str(), situation.name.c_str(), layoutName);
      for (int32_t objects : sizes.objectCounts) {
        double fastest = 0;
        for (int32_t run = 0; run < sizes.scaledRuns; ++run) {
          const double ns =
              measure(situation, Contender::Movement, Services::Real, objects, sizes.scaledMoves / objects, layout)
                  .nanosecondsPerMove;
          if (run == 0 || ns < fastest) fastest = ns;
        }
        std::printf(" %.1f |", fastest);
        std::fflush(stdout);
      }
      std::printf("\n");
    }
  }
  if (!sound) {
    std::printf("\nSome movement made other calls than its floor, strayed from its recording, or allocated, or the "
                "frame loop allocated or acted on a collision, or callgrind counted nothing (\"?\").\n");
  }
  return sound ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* self = argv[0];
  if (argc > 1 && std::strcmp(argv[1], "--smoke") == 0) {
    sizes = kSmoke;
    --argc;
    ++argv;
  }
  if (argc == 3 && std::strcmp(argv[1], "--loop-instructions") == 0) {
    const size_t index = std::strtoul(argv[2], nullptr, 10);
    if (index >= situations().size()) return 1;
    runFrameLoop(situations()[index], sizes.countedObjects, sizes.countedFrames);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--instructions") == 0) {
    const std::vector<Case> cases = allCases();
    const size_t index = std::strtoul(argv[2], nullptr, 10);
    if (index >= cases.size()) return 1;
    const Case& c = cases[index];
    measure(situations()[c.situation], c.contender, c.services, sizes.countedObjects, sizes.countedFrames);
    return 0;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: benchmark [--smoke]\n");
    return 2;
  }
  return printTable(self);
}
