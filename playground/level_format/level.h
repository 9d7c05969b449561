#pragma once
// A level: its scenery, its objects with their movements, parameters and events, and how long it plays.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "collision_map.h"
#include "goals.h"
#include "movement_description.h"
#include "simulated_host.h"

enum class EventAction { Stop, Bounce, Reverse, Start, SetSpeed, SetDirection, SetGravity };

struct LevelEvent {
  std::optional<int32_t> atFrame;  // fires before that frame's move; none: on each collision with the scenery
  EventAction action;
  bool backOut = false;  // Stop and Bounce
  int32_t value = 0;     // SetSpeed, SetDirection (a direction name or number), SetGravity
};

// A parameter as the level gives it; its name and value are read against the plug-in's own names when the plug-in
// is loaded (movement_parameters.h).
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
  std::vector<Goal> goals;     // what a search for its settings must make it do
  std::vector<TuneName> tune;  // the parameters that search may change; empty: all of them
  bool ghost = false;          // meant to pass through solid scenery: a search may take it there
  std::string group;           // the group it is tuned with, if any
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
  std::vector<ObjectGroup> groups;
};

constexpr int32_t kMaxFrames = 20000;
constexpr int32_t kMaxObjects = 64;
constexpr int32_t kMaxCell = 64;      // pixels a side of an art cell
constexpr int32_t kMaxBoxSide = 1024;
constexpr int32_t kMaxHotSpot = 1024;  // either way from the box's corner
constexpr double kMaxTimerCoef = 100.0;
// Room for a picture's scenery of the largest size written out as art, as --replay embeds it.
constexpr size_t kMaxLevelBytes = size_t{32} << 20;

// The text of a level file, read once: a regular file of at most kMaxLevelBytes, checked before it is read.
// Throws LevelError naming the file.
std::string readLevelFile(const std::string& path);

// Throws LevelError naming the file and the key or line at fault. A key given twice in one object is a fault. A
// level holds at most maxObjects objects: the documented kMaxObjects, unless a benchmark asks for more.
Level loadLevel(const std::string& path);
Level parseLevel(const std::string& text, const std::string& path, size_t maxObjects = kMaxObjects);
// The same for the level file's JSON, parsed by parseStrictJson.
Level readLevel(const nlohmann::json& document, const std::string& path, size_t maxObjects = kMaxObjects);

// The parts of a level file as parseLevel reads them, for a level edited a part at a time. Each throws LevelError
// naming the key at fault without the file ("objects[2].box.width: ..."), as parseLevel's message has it after the
// file's name. The level's own keys (title, frames, seed, timerCoef, groups; scenery and objects are allowed and not
// read):
void readLevelSettings(const nlohmann::json& settings, Level& level);
void checkObjectCount(size_t count, size_t maxObjects);
// Each object's group is one of the level's, each group has members, and the members of a group share their
// movement.
void checkGroups(const Level& level);
// objects[index] of a level of `frames` frames.
LevelObject readLevelObject(const nlohmann::json& object, size_t index, int32_t frames);

// Objects given apart from a level's text, each the JSON text of one object in the level's form, so that a level
// can be played with more objects than one text may hold values (a benchmark's 100,000): each text is read within
// the same limits as a level file, at most maxObjects of them, 1 at least. Its messages say "objects[i]", as the
// level's would. Throws LevelError naming `path`.
std::vector<LevelObject> parseObjects(const std::vector<std::string>& texts, int32_t frames, const std::string& path,
                                      size_t maxObjects);

// What a level calls each action, and what it takes besides.
struct EventActionWords {
  const char* name;
  EventAction action;
  bool takesBackOut;  // Stop and Bounce
  bool takesValue;    // SetSpeed, SetDirection (a direction name or number), SetGravity
};

ConstList<EventActionWords> eventActions();
const EventActionWords& wordsOf(EventAction action);
