#pragma once
// A level: its scenery, its objects with their movements, parameters and events, and how long it plays.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "collision_map.h"
#include "simulated_host.h"

enum class EventAction { Stop, Bounce, Reverse, Start, SetSpeed, SetDirection, SetGravity };

struct LevelEvent {
  std::optional<int32_t> atFrame;  // fires before that frame's move; none: on each collision with the scenery
  EventAction action;
  bool backOut = false;  // Stop and Bounce
  int32_t value = 0;     // SetSpeed, SetDirection (a direction name or number), SetGravity
};

// Sets the bits of `mask` in one word of the stored block to those of `value`.
struct ParameterSetting {
  uint32_t word;
  uint32_t mask;
  uint32_t value;
};

// A parameter as the level gives it; its name and value are read against the plug-in's own names when the plug-in
// is loaded (parameter_names.h).
struct LevelParameter {
  std::string key;
  std::string path;  // "objects[0].params.walkSpeed"
  nlohmann::json value;
};

struct LevelObject {
  std::string name;
  std::string plugin;
  ObjectSetup setup;
  std::vector<LevelParameter> parameters;
  std::vector<LevelEvent> events;
};

struct Level {
  std::string path;
  std::string title;
  int32_t frames = 0;
  std::optional<uint32_t> seed;      // seeds the C library's generator and the host's direction picks
  std::optional<double> timerCoef;   // timer-based movement at this coefficient
  CollisionMap scenery;
  std::string picture;  // the file the scenery was read from, when it is a picture
  std::vector<LevelObject> objects;
};

constexpr int32_t kMaxFrames = 20000;
constexpr int32_t kMaxObjects = 64;
// Room for a picture's scenery of the largest size written out as art, as --replay embeds it.
constexpr size_t kMaxLevelBytes = size_t{32} << 20;

// The text of a level file, read once: a regular file of at most kMaxLevelBytes, checked before it is read.
// Throws LevelError naming the file.
std::string readLevelFile(const std::string& path);

// Throws LevelError naming the file and the key or line at fault. A key given twice in one object is a fault. A
// level holds at most maxObjects objects: the documented kMaxObjects, unless a benchmark asks for more.
Level loadLevel(const std::string& path);
Level parseLevel(const std::string& text, const std::string& path, size_t maxObjects = kMaxObjects);

const char* actionName(EventAction action);
