#pragma once
// What chance can change in a run of a level for the objects a search watches, and the runs that cover it.
//
// Two generators hold what is random in a run: the host's DirFromMask, which picks a direction from a set, and the
// C library's rand. A movement's description says what it draws from them (RandomDraws), and a test holds every
// movement to it. An object that draws only as it starts goes one of as many ways as its start set holds
// directions, whatever the generators hold: each of them is played, forced. An object that goes on drawing as it
// plays, from two or more directions or for a share of two or more values, can go countless ways: the level is
// played under kSeeds seeds of both generators, its own first. A forced start is a pick as the generator would
// make it from a set of that one direction, so that a run is the level with that seed and that set. Objects never meet in the simulated host, so an
// object that is not watched and draws nothing while playing cannot change what a watched one does: it is not
// played (its Init still runs, so that every other object's draws come in the level's own order).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level.h"
#include "level_run.h"
#include "movement_description.h"
#include "movement_parameters.h"

// A setting that fails in one game of four passes 16 independent seeds by chance once in a hundred searches
// (0.75^16 = 1.0 %); the generators' states cannot be enumerated (2^32 of the C library's alone).
constexpr int32_t kSeeds = 16;

// What one object of a level, with its settings, leaves to chance.
struct ObjectChance {
  bool drawsWhilePlaying = true;   // its Move draws from the generators, whether or not that changes its way
  bool randomWhilePlaying = true;  // and that changes its way
  uint32_t startDirections = 0;    // the set its Init picks from
  const char* startKey = nullptr;  // the parameter that holds it
};

// A plug-in without a description is taken at its worst: drawing, and random, while it plays.
ObjectChance chanceOf(const MovementParameters& movement, CMvt& definition);

struct Scenario {
  std::optional<uint32_t> seed;  // none: the level's own
  std::vector<std::pair<size_t, int32_t>> startDirections;
};

struct RandomPicks {
  std::vector<Scenario> scenarios;  // the first is the level as it plays, its own seed and picks
  std::vector<bool> present;        // the objects in the runs; empty: all
  std::vector<bool> moved;          // the objects played each frame
  int32_t seeds = 1;                // generator seeds played: 1, the level's own, when none can change the outcome
  // The objects whose every start direction is played, with those directions.
  struct EnumeratedStart {
    size_t object;
    const char* key;
    std::vector<int32_t> directions;
  };
  std::vector<EnumeratedStart> startDirections;

  bool needsOwnPicks() const { return !startDirections.empty(); }
};

// The runs that cover every random pick for the watched objects (watched: those a search checks and those it
// tunes). ownPicks: the direction each object's Init gets in the level as it plays (-1 for none); read only when
// some start direction is enumerated.
RandomPicks randomPicks(const std::vector<ObjectChance>& chances, const std::vector<bool>& watched,
                        const std::vector<int32_t>& ownPicks);
// Whether some watched object's start set has two or more directions and nothing else is random for it.
bool enumeratesStarts(const std::vector<ObjectChance>& chances, const std::vector<bool>& watched);
// The direction each object's Init gets from the host in the level as it plays (with these conditions' plug-ins
// and settings); -1 where it asks none.
std::vector<int32_t> ownPicks(const Level& level, const std::string& pluginDir, RunConditions conditions);

// Run `scenario`, its plug-ins and settings as `sharing` gives them.
RunConditions conditionsOf(const RandomPicks& picks, size_t scenario, const RunConditions& sharing);

// "16 seeds and both start directions of walker", "all 4 start directions of crawler", "no random pick changes it".
std::string proofText(const RandomPicks& picks, const Level& level);
