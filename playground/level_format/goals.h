#pragma once
// What a level asks of one object, for the search that tunes it (playground/tuning/): regions its hot spot must
// reach, avoid or stay in, and the parameters the search may change. The names in `tune` are read against the
// plug-in's own names when the search starts, as params are when a level is played.

#include <cstdint>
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
};

enum class GoalKind { Reach, Avoid, StayIn };

struct Goal {
  GoalKind kind = GoalKind::Reach;
  Region region;
  int32_t by = 0;  // Reach: in the region at some frame from 0 to this one
};

struct TuneName {
  std::string key;   // a level key or a grid name
  std::string path;  // "objects[0].tune[2]"
};

constexpr int32_t kMaxGoals = 16;
constexpr int32_t kMaxRegionSide = 65536;

// Throw LevelError at the node's place when the goals or the names do not suit.
std::vector<Goal> readGoals(const JsonNode& node, int32_t frames);
std::vector<TuneName> readTune(const JsonNode& node);

const char* goalKindName(GoalKind kind);  // "reach", "avoid", "stayIn"
// The goals in a level's words: readGoals gives them back.
nlohmann::json goalsJson(const std::vector<Goal>& goals);
