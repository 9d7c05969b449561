/*
 * Turns the JSON of a level into a Level, checking as it goes: settings first, since the frame
 * count bounds event frames and is passed to the goals, then scenery and objects, and last the
 * groups, which need the whole object list. Text goes through the strict parser and then
 * readLevel; the same helpers also read parts of a level on their own. The helpers throw with a
 * key path alone, and the functions that know the file put its name in front. Parameters are
 * carried along uninterpreted, to be matched against the plug-in's names later.
 */
#include "level.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "input_file.h"
#include "json_node.h"
#include "level_error.h"
#include "level_words.h"
#include "scenery.h"
#include "strict_json.h"

using nlohmann::json;
using Node = JsonNode;

namespace {

// Keeps the slash, so "maps/one.json" gives "maps/" and a picture's name can be appended directly.
// A path without a slash gives an empty text, which leaves the picture's name as it is.
std::string directoryOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool hasControlCharacter(const std::string& text) {
  for (const char c : text) {
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative, hence below
    // 0x20, and count as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// The scenery, and in `picture` the file it was read from when it is a picture.
CollisionMap readScenery(const Node& node, const std::string& levelPath, std::string& picture) {
  node.requireObject({"art", "cell", "picture"});
  // Equal answers mean that both keys are given or neither is; both cases are refused.
  if (node.has("art") == node.has("picture")) node.fail("give either \"art\" or \"picture\"");
  if (node.has("picture")) {
    if (node.has("cell")) node["cell"].fail("a picture has one pixel per pixel; \"cell\" is for art");
    const Node name = node["picture"];
    if (name.text().empty() || hasControlCharacter(name.text())) {
      name.fail("a picture's file name, without control characters, found " + name.found());
    }
    picture = directoryOf(levelPath) + name.text();
    return sceneryFromPicture(picture, name.path());
  }
  const int32_t cell = node.has("cell") ? static_cast<int32_t>(node["cell"].integer(1, kMaxCell)) : 1;
  // The rows as the document holds them, not copied: a 4096 x 4096 art is 16 MB of text.
  std::vector<std::string_view> rows;
  // The views point at strings inside the JSON document, not into the nodes, so they stay valid
  // after the loop's temporary nodes are gone.
  for (const Node& row : node["art"].items()) rows.push_back(row.text());
  return sceneryFromArt(rows, cell, node["art"].path());
}

ObjectSetup readBox(const Node& object) {
  ObjectSetup setup;
  setup.x = static_cast<int32_t>(object["x"].integer(INT16_MIN, INT16_MAX));
  setup.y = static_cast<int32_t>(object["y"].integer(INT16_MIN, INT16_MAX));
  const Node box = object["box"];
  box.requireObject({"width", "height", "hotX", "hotY"});
  setup.width = static_cast<int32_t>(box["width"].integer(1, kMaxBoxSide));
  setup.height = static_cast<int32_t>(box["height"].integer(1, kMaxBoxSide));
  setup.hotX = box.has("hotX") ? static_cast<int32_t>(box["hotX"].integer(-kMaxHotSpot, kMaxHotSpot)) : 0;
  setup.hotY = box.has("hotY") ? static_cast<int32_t>(box["hotY"].integer(-kMaxHotSpot, kMaxHotSpot)) : 0;
  return setup;
}

// The path is kept beside the value so that a fault found later, once the plug-in's names are
// known, can still name its place in the level.
std::vector<LevelParameter> readParameters(const Node& node) {
  std::vector<LevelParameter> parameters;
  for (const auto& [key, value] : node.members()) parameters.push_back({key, value.path(), value.value()});
  return parameters;
}

// The last two columns are takesBackOut and takesValue; readEvent decides by them whether an
// action may have those keys. The names in its error message come from here too, in this order.
constexpr EventActionWords kActions[] = {
    {"stop", EventAction::Stop, true, false},
    {"bounce", EventAction::Bounce, true, false},
    {"reverse", EventAction::Reverse, false, false},
    {"start", EventAction::Start, false, false},
    {"setSpeed", EventAction::SetSpeed, false, true},
    {"setDirection", EventAction::SetDirection, false, true},
    {"setGravity", EventAction::SetGravity, false, true},
};

LevelEvent readEvent(const Node& node, int32_t frames) {
  node.requireObject({"on", "at", "do", "backOut", "value"});
  LevelEvent event;
  // With "on", atFrame stays empty, and that is what marks a collision event.
  if (node.has("on") == node.has("at")) node.fail("give either \"on\": \"collision\" or \"at\": a frame number");
  if (node.has("on") && node["on"].text() != "collision") node["on"].fail("the only event is \"collision\"");
  if (node.has("at")) event.atFrame = static_cast<int32_t>(node["at"].integer(1, frames));
  const Node action = node["do"];
  const std::string name = action.text();
  std::string names;
  const EventActionWords* words = nullptr;
  // Runs on after a match so that names holds the full list for the message below.
  for (const EventActionWords& candidate : kActions) {
    if (name == candidate.name) words = &candidate;
    names += names.empty() ? candidate.name : std::string(", ") + candidate.name;
  }
  if (!words) action.fail("unknown action \"" + name + "\" (expected " + names + ")");
  event.action = words->action;
  if (node.has("backOut")) {
    if (!words->takesBackOut) node["backOut"].fail(name + " takes no backOut");
    event.backOut = node["backOut"].boolean();
  }
  // This action takes a word as well: "up" goes through readDirection and gives 8. A number
  // bypasses readDirection and is held to the 32-bit range, not to 0 to 31.
  if (event.action == EventAction::SetDirection) {
    const Node value = node["value"];
    event.value = value.isText() ? readDirection(value) : static_cast<int32_t>(value.integer(INT32_MIN, INT32_MAX));
  } else if (words->takesValue) {
    event.value = static_cast<int32_t>(node["value"].integer(INT32_MIN, INT32_MAX));
  } else if (node.has("value")) {
    node["value"].fail(name + " takes no value");
  }
  return event;
}

LevelObject readObject(const Node& node, int32_t frames) {
  node.requireObject({"name", "plugin", "x", "y", "box", "params", "events", "goals", "tune", "ghost", "group"});
  LevelObject object;
  object.plugin = node["plugin"].text();
  // A dot is refused along with the slashes, so "walker.dll" fails just as "../walker" does.
  if (object.plugin.empty() || object.plugin.find_first_of("/\\.") != std::string::npos ||
      hasControlCharacter(object.plugin)) {
    node["plugin"].fail(
        "a plug-in name: the name of its library file, without a path, extension or control characters, found " +
        node["plugin"].found());
  }
  object.name = node.has("name") ? node["name"].text() : object.plugin;
  object.setup = readBox(node);
  if (node.has("params")) object.parameters = readParameters(node["params"]);
  if (node.has("events")) {
    for (const Node& event : node["events"].items()) object.events.push_back(readEvent(event, frames));
  }
  if (node.has("goals")) object.goals = readGoals(node["goals"], frames);
  if (node.has("tune")) object.tune = readTune(node["tune"]);
  if (node.has("ghost")) object.ghost = node["ghost"].boolean();
  if (node.has("group")) {
    object.group = node["group"].text();
    if (object.group.empty()) node["group"].fail("the name of one of the level's \"groups\"");
  }
  return object;
}

// level.path must be set beforehand, as it stands in for a missing title. The frame count has to
// be read before the groups, which are given it.
void readSettings(const Node& root, Level& level) {
  level.title = root.has("title") ? root["title"].text() : level.path;
  level.frames = static_cast<int32_t>(root["frames"].integer(1, kMaxFrames));
  // The level may hold values from an earlier read, so settings without these two keys must clear
  // them. The other fields here are assigned in either case.
  level.seed.reset();
  level.timerCoef.reset();
  if (root.has("seed")) level.seed = static_cast<uint32_t>(root["seed"].integer(0, UINT32_MAX));
  if (root.has("timerCoef")) level.timerCoef = root["timerCoef"].number(0.0, kMaxTimerCoef);
  // A group's goals are read against the level's length, as an object's are.
  level.groups = root.has("groups") ? readGroups(root["groups"], level.frames) : std::vector<ObjectGroup>{};
}

const std::initializer_list<const char*> kLevelKeys = {"title", "frames", "seed", "timerCoef", "scenery", "objects",
                                                       "groups"};

}  // namespace

ConstList<EventActionWords> eventActions() { return listOf(kActions); }

// The seven actions each have a row, so the fallback is not reached for them; an action added to
// the enum without a row would be reported as "stop".
const EventActionWords& wordsOf(EventAction action) {
  for (const EventActionWords& candidate : kActions) {
    if (candidate.action == action) return candidate;
  }
  return kActions[0];
}

Level readLevel(const json& document, const std::string& path, size_t maxObjects) {
  try {
    const Node root(document, "");
    root.requireObject(kLevelKeys);
    Level level;
    level.path = path;
    readSettings(root, level);
    level.scenery = readScenery(root["scenery"], path, level.picture);
    const std::vector<Node> objects = root["objects"].items();
    checkObjectCount(objects.size(), maxObjects);
    for (const Node& object : objects) level.objects.push_back(readObject(object, level.frames));
    checkGroups(level);
    return level;
  } catch (const LevelError& error) {
    // The caught message already starts with its key path, so the result reads like "one.json:
    // objects[0].x: ...". Escaping it a second time changes nothing, as the first pass left no
    // control characters.
    throw LevelError(path, error.what());
  }
}

Level parseLevel(const std::string& text, const std::string& path, size_t maxObjects) {
  json document;
  try {
    document = parseStrictJson(text);
  } catch (const LevelError& error) {
    throw LevelError(path, error.what());
  }
  return readLevel(document, path, maxObjects);
}

void readLevelSettings(const json& settings, Level& level) {
  const Node root(settings, "");
  root.requireObject(kLevelKeys);
  readSettings(root, level);
}

// The first pass makes sure that a group named by an object exists, the second that a group has a
// member and that its members use one plug-in. An empty group name means that the object is in no
// group.
void checkGroups(const Level& level) {
  std::string names;
  for (const ObjectGroup& group : level.groups) names += (names.empty() ? "" : ", ") + group.name;
  const auto objectFault = [](size_t index, const std::string& what) {
    return LevelError("objects[" + std::to_string(index) + "].group", what);
  };
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const std::string& name = level.objects[i].group;
    if (name.empty()) continue;
    const bool known = std::any_of(level.groups.begin(), level.groups.end(),
                                   [&](const ObjectGroup& group) { return group.name == name; });
    if (!known) {
      throw objectFault(i, "no group \"" + name + "\" in \"groups\"" +
                               (names.empty() ? " (the level has none)" : " (its groups: " + names + ")"));
    }
  }
  for (const ObjectGroup& group : level.groups) {
    const LevelObject* first = nullptr;
    for (size_t i = 0; i < level.objects.size(); ++i) {
      const LevelObject& object = level.objects[i];
      if (object.group != group.name) continue;
      // Members are compared with the first one found: with walker, walker and guard as objects 0
      // to 2, the fault is reported at objects[2].
      if (first && object.plugin != first->plugin) {
        throw objectFault(i, "the group \"" + group.name + "\" holds " + first->plugin +
                                 " objects; a group's members share their movement, and this is a " + object.plugin);
      }
      if (!first) first = &object;
    }
    if (!first) {
      throw LevelError(group.path, "no object is in the group: give its members \"group\": \"" + group.name + "\"");
    }
  }
}

// Called before the objects are read, so that an overlong list is refused without that work.
void checkObjectCount(size_t count, size_t maxObjects) {
  if (count == 0) throw LevelError("objects", "a level needs at least one object");
  if (count > maxObjects) throw LevelError("objects", "at most " + std::to_string(maxObjects) + " objects");
}

LevelObject readLevelObject(const json& object, size_t index, int32_t frames) {
  return readObject(Node(object, "objects[" + std::to_string(index) + "]"), frames);
}

std::vector<LevelObject> parseObjects(const std::vector<std::string>& texts, int32_t frames, const std::string& path,
                                      size_t maxObjects) {
  try {
    checkObjectCount(texts.size(), maxObjects);
    std::vector<LevelObject> objects;
    objects.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      json document;
      try {
        document = parseStrictJson(texts[i]);
      } catch (const LevelError& error) {
        // The index is added here for the parser's errors. readLevelObject starts its own paths
        // with "objects[i]", so calling it inside this inner try would name the object twice.
        throw LevelError("objects[" + std::to_string(i) + "]", error.what());
      }
      objects.push_back(readLevelObject(document, i, frames));
    }
    return objects;
  } catch (const LevelError& error) {
    throw LevelError(path, error.what());
  }
}

std::string readLevelFile(const std::string& path) {
  // The path is given both as the file and as the place of the fault, so namesPath is false to
  // keep the message from naming it twice.
  return readInputFile({path, "level file", path, false}, kMaxLevelBytes);
}

Level loadLevel(const std::string& path) { return parseLevel(readLevelFile(path), path); }
