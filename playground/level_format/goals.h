#pragma once
// What a level asks of its objects, for the search that tunes them (playground/tuning/): regions a hot spot must
// reach, avoid or stay in, frames at which it must be on the ground, how long it may stand still, and the
// parameters the search may change, alone or over a range. The names in `tune` are read against the plug-in's own
// names when the search starts, as params are when a level is played.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class JsonNode;

// The pixels [x, x + width) x [y, y + height).
struct Region {
  int32_t x = 0, y = 0, width = 1, height = 1;

  bool contains(int32_t px, int32_t py) const;
  // From the point to the nearest pixel of the region, in pixels; 0 inside.
  double distanceFrom(int32_t px, int32_t py) const;
  // For a point inside: the steps it takes to leave the region along an axis (1 on its edge pixels); 0 outside.
  int32_t depthOf(int32_t px, int32_t py) const;
};

enum class GoalKind { Reach, Avoid, StayIn, OnGround, KeepMoving, StayInLevel };

struct Goal {
  GoalKind kind = GoalKind::Reach;
  Region region;  // Reach, Avoid, StayIn
  // Reach: in the region at some frame from `from` to `until`; OnGround: on the ground at every one of them.
  int32_t from = 0;
  int32_t until = 0;
  int32_t mostStill = 0;  // KeepMoving: never still for more than this many frames in a row
};

struct TuneName {
  std::string key;   // a level key or a grid name
  std::string path;  // "objects[0].tune[2]"
  std::optional<std::pair<int64_t, int64_t>> range;  // {"jumpPower": [20, 60]}: the values it may take, ends included
};

// Objects tuned together, with the same settings: the goals every member must meet, and what the search may
// change in all of them.
struct ObjectGroup {
  std::string name;
  std::string path;  // "groups.herd"
  std::vector<Goal> goals;
  std::vector<TuneName> tune;  // empty: every parameter the grid edits
};

constexpr int32_t kMaxGoals = 16;
constexpr int32_t kMaxRegionSide = 65536;
// The most values a range in `tune` may hold: what a spin's editor range offers at the most.
constexpr int64_t kMaxTuneRange = 65536;

// Throw LevelError at the node's place when the goals or the names do not suit.
std::vector<Goal> readGoals(const JsonNode& node, int32_t frames);
std::vector<TuneName> readTune(const JsonNode& node);
std::vector<ObjectGroup> readGroups(const JsonNode& node, int32_t frames);

const char* goalKindName(GoalKind kind);  // "reach", "avoid", "stayIn", "onGround", "keepMoving", "stayInLevel"
// Every kind, in the order a level's words list them.
std::vector<GoalKind> goalKinds();
// The goals in a level's words: readGoals gives them back.
nlohmann::json goalsJson(const std::vector<Goal>& goals);
