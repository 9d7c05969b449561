/*
 * Turns a level's JSON text into a Level and checks the values as it reads them. loadLevel reads
 * the file and hands its text to parseLevel, which wraps the parsed document in a Node and works
 * down through readScenery, readObject and their helpers. Each Node carries the key path that led
 * to it, so a helper can fail on the spot and still name the place. parseLevel catches that
 * LevelError and throws it again under the level's own path.
 */
#include "level.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "level_error.h"
#include "plugin_catalog.h"
#include "scenery.h"

using nlohmann::json;

namespace {

// The integer test must come before is_number, which is true for integers as well.
std::string typeName(const json& value) {
  if (value.is_number_integer()) return "an integer";
  if (value.is_number()) return "a number";
  if (value.is_boolean()) return "true or false";
  if (value.is_string()) return "a string";
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return "null";
}

// A value in the file with the key path that leads to it, for the messages.
class Node {
 public:
  Node(const json& value, std::string path) : value_(value), path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  [[noreturn]] void fail(const std::string& what) const { throw LevelError(path_, what); }

  // contains answers false for a value that is not an object, so operator[] on a list or a number
  // reports a missing key instead of letting the library throw its own exception.
  bool has(const char* key) const { return value_.contains(key); }
  bool isList() const { return value_.is_array(); }
  Node operator[](const char* key) const {
    if (!value_.contains(key)) fail(std::string("the key \"") + key + "\" is missing");
    // The root's path is empty and gets no dot: "scenery" first, then "scenery.art".
    return Node(value_.at(key), path_.empty() ? key : path_ + "." + key);
  }
  std::vector<Node> items() const {
    if (!value_.is_array()) fail("expected a list, found " + typeName(value_));
    std::vector<Node> nodes;
    for (size_t i = 0; i < value_.size(); ++i) nodes.emplace_back(value_[i], path_ + "[" + std::to_string(i) + "]");
    return nodes;
  }
  // The pairs come sorted by key, as the library's default object type keeps them, not in the
  // order of the file.
  std::vector<std::pair<std::string, Node>> members() const {
    requireObject();
    std::vector<std::pair<std::string, Node>> nodes;
    for (auto it = value_.begin(); it != value_.end(); ++it) nodes.emplace_back(it.key(), Node(*it, path_ + "." + it.key()));
    return nodes;
  }

  // Without keys only the type is checked. With keys, any other key in the object is an error, so
  // a misspelt optional key is reported rather than silently ignored. A key that is absent is not
  // noticed here; operator[] finds it when it is read.
  void requireObject(std::initializer_list<const char*> keys = {}) const {
    if (!value_.is_object()) fail("expected an object, found " + typeName(value_));
    if (keys.size() == 0) return;
    for (auto it = value_.begin(); it != value_.end(); ++it) {
      bool known = false;
      std::string expected;
      // The loop runs on after a match because it also gathers the whole list of keys for the
      // message.
      for (const char* key : keys) {
        known = known || it.key() == key;
        expected += expected.empty() ? key : std::string(", ") + key;
      }
      if (!known) Node(*it, path_.empty() ? it.key() : path_ + "." + it.key()).fail("unknown key (expected " + expected + ")");
    }
  }

  int64_t integer(int64_t minimum, int64_t maximum) const {
    if (!value_.is_number_integer()) fail("expected an integer, found " + typeName(value_));
    // A value above the signed 64-bit range would turn negative in the conversion below:
    // 18446744073709551615 would read as -1 and could pass the range test. The cast of `maximum`
    // needs it to be zero or more, as it is in the calls here.
    if (value_.is_number_unsigned() && value_.get<uint64_t>() > static_cast<uint64_t>(maximum)) {
      fail(rangeText(minimum, maximum));
    }
    const int64_t number = value_.get<int64_t>();
    if (number < minimum || number > maximum) fail(rangeText(minimum, maximum));
    return number;
  }
  double number(double minimum, double maximum) const {
    if (!value_.is_number()) fail("expected a number, found " + typeName(value_));
    const double number = value_.get<double>();
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(number >= minimum && number <= maximum)) fail(rangeText(minimum, maximum));
    return number;
  }
  bool boolean() const {
    if (!value_.is_boolean()) fail("expected true or false, found " + typeName(value_));
    return value_.get<bool>();
  }
  std::string text() const {
    if (!value_.is_string()) fail("expected a string, found " + typeName(value_));
    return value_.get<std::string>();
  }

 private:
  template <typename T>
  static std::string rangeText(T minimum, T maximum) {
    std::ostringstream text;
    text << "out of range (" << minimum << " to " << maximum << ")";
    return text.str();
  }

  // Only a reference: the parsed document must outlive every Node made from it. The path is the
  // Node's own copy.
  const json& value_;
  std::string path_;
};

// The range joins the signed and the unsigned 32-bit ranges, since a word may be written either
// way: -1 and 4294967295 both become 0xFFFFFFFF when cast to uint32_t.
constexpr int64_t kWordMin = INT32_MIN;
constexpr int64_t kWordMax = UINT32_MAX;

// Keeps the separator so that a file name can be appended directly: "levels/a.json" gives
// "levels/", and "a.json" gives an empty string.
std::string directoryOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

CollisionMap readScenery(const Node& node, const std::string& levelPath) {
  node.requireObject({"art", "cell", "picture"});
  // The two answers are equal when both keys are given and when neither is, so this one test
  // refuses both cases. readEvent uses the same form.
  if (node.has("art") == node.has("picture")) node.fail("give either \"art\" or \"picture\"");
  if (node.has("picture")) {
    if (node.has("cell")) node["cell"].fail("a picture has one pixel per pixel; \"cell\" is for art");
    const Node picture = node["picture"];
    // The picture's name is taken from the folder of the level file, not from the working
    // directory.
    return sceneryFromPicture(directoryOf(levelPath) + picture.text(), picture.path());
  }
  const int32_t cell = node.has("cell") ? static_cast<int32_t>(node["cell"].integer(1, 64)) : 1;
  std::vector<std::string> rows;
  for (const Node& row : node["art"].items()) rows.push_back(row.text());
  return sceneryFromArt(rows, cell, node["art"].path());
}

// The hot spot is optional and defaults to the box's top left corner. It may be negative or larger
// than the box, so code that uses it cannot assume that it lies inside.
ObjectSetup readBox(const Node& object) {
  ObjectSetup setup;
  setup.x = static_cast<int32_t>(object["x"].integer(INT16_MIN, INT16_MAX));
  setup.y = static_cast<int32_t>(object["y"].integer(INT16_MIN, INT16_MAX));
  const Node box = object["box"];
  box.requireObject({"width", "height", "hotX", "hotY"});
  setup.width = static_cast<int32_t>(box["width"].integer(1, 1024));
  setup.height = static_cast<int32_t>(box["height"].integer(1, 1024));
  setup.hotX = box.has("hotX") ? static_cast<int32_t>(box["hotX"].integer(-1024, 1024)) : 0;
  setup.hotY = box.has("hotY") ? static_cast<int32_t>(box["hotY"].integer(-1024, 1024)) : 0;
  return setup;
}

// An integer, or the list of its directions.
uint32_t readDirMask(const Node& node) {
  // A plain integer is the mask itself, not a direction: 16 sets bit 4, while the list [16] sets
  // bit 16.
  if (!node.isList()) return static_cast<uint32_t>(node.integer(kWordMin, kWordMax));
  uint32_t mask = 0;
  // The list [0, 8, 16] gives 0x10101. The shifted 1 is unsigned so that direction 31 can reach
  // the top bit; a repeated direction changes nothing and an empty list gives 0.
  for (const Node& direction : node.items()) mask |= 1u << direction.integer(0, 31);
  return mask;
}

// Each setting holds a word's index, the mask of bits concerned and their value. Numbers and
// direction masks cover all 32 bits. A switch names just its own bits: with bits 0x4 the mask is 4
// either way, and the value is 4 for true and 0 for false.
ParameterSetting readParameter(const ParameterName& parameter, const Node& node) {
  switch (parameter.kind) {
    case ParameterKind::Number:
      return {parameter.word, 0xFFFFFFFFu, static_cast<uint32_t>(node.integer(kWordMin, kWordMax))};
    case ParameterKind::DirMask:
      return {parameter.word, 0xFFFFFFFFu, readDirMask(node)};
    case ParameterKind::Switch:
      return {parameter.word, parameter.bits, node.boolean() ? parameter.bits : 0u};
  }
  node.fail("unknown kind of parameter");
}

std::vector<ParameterSetting> readParameters(const Node& node, const std::string& plugin) {
  const PluginParameters* known = parametersOf(plugin);
  static const std::vector<ParameterName> kNone;
  // A plug-in without known parameters gets an empty list, so an empty params object still passes
  // and the first key in a filled one fails with its own message.
  const std::vector<ParameterName>& candidates = known ? known->parameters : kNone;
  std::vector<ParameterSetting> settings;
  for (const auto& [key, value] : node.members()) {
    const ParameterName* parameter = nullptr;
    std::string names;
    for (const ParameterName& candidate : candidates) {
      if (key == candidate.name) parameter = &candidate;
      names += names.empty() ? candidate.name : std::string(", ") + candidate.name;
    }
    if (!parameter) {
      value.fail(known ? plugin + " has no parameter " + key + " (it has " + names + ")"
                       : "the playground knows no parameters of " + plugin);
    }
    settings.push_back(readParameter(*parameter, value));
  }
  return settings;
}

struct ActionName {
  const char* name;
  EventAction action;
};

constexpr ActionName kActions[] = {
    {"stop", EventAction::Stop},         {"bounce", EventAction::Bounce},
    {"reverse", EventAction::Reverse},   {"start", EventAction::Start},
    {"setSpeed", EventAction::SetSpeed}, {"setDirection", EventAction::SetDirection},
    {"setGravity", EventAction::SetGravity},
};

bool takesBackOut(EventAction action) { return action == EventAction::Stop || action == EventAction::Bounce; }
bool takesValue(EventAction action) {
  return action == EventAction::SetSpeed || action == EventAction::SetDirection || action == EventAction::SetGravity;
}

// An event fires either on a collision or at a frame from 1 to `frames`. For a collision event
// atFrame keeps the default that LevelEvent gives it.
LevelEvent readEvent(const Node& node, int32_t frames) {
  node.requireObject({"on", "at", "do", "backOut", "value"});
  LevelEvent event;
  if (node.has("on") == node.has("at")) node.fail("give either \"on\": \"collision\" or \"at\": a frame number");
  if (node.has("on") && node["on"].text() != "collision") node["on"].fail("the only event is \"collision\"");
  if (node.has("at")) event.atFrame = static_cast<int32_t>(node["at"].integer(1, frames));
  const Node action = node["do"];
  const std::string name = action.text();
  std::string names;
  bool found = false;
  for (const ActionName& candidate : kActions) {
    // The comma joins both assignments under the if; split into two statements without braces,
    // `found` would be set for every candidate.
    if (name == candidate.name) event.action = candidate.action, found = true;
    names += names.empty() ? candidate.name : std::string(", ") + candidate.name;
  }
  if (!found) action.fail("unknown action \"" + name + "\" (expected " + names + ")");
  if (node.has("backOut")) {
    if (!takesBackOut(event.action)) node["backOut"].fail(name + " takes no backOut");
    event.backOut = node["backOut"].boolean();
  }
  // For these actions the value is required, because operator[] fails when the key is missing. For
  // the others it is refused, so that a value without effect does not pass unnoticed.
  if (takesValue(event.action)) {
    event.value = static_cast<int32_t>(node["value"].integer(INT32_MIN, INT32_MAX));
  } else if (node.has("value")) {
    node["value"].fail(name + " takes no value");
  }
  return event;
}

LevelObject readObject(const Node& node, int32_t frames) {
  node.requireObject({"name", "plugin", "x", "y", "box", "params", "events"});
  LevelObject object;
  object.plugin = node["plugin"].text();
  if (object.plugin.empty() || object.plugin.find_first_of("/\\.") != std::string::npos) {
    node["plugin"].fail("a plug-in name, such as Wanderer, without a path or extension");
  }
  // Names are not checked for uniqueness: two unnamed objects of one plug-in get the same name.
  object.name = node.has("name") ? node["name"].text() : object.plugin;
  object.setup = readBox(node);
  // Needs object.plugin to be set already, since the parameter names are looked up by plug-in.
  if (node.has("params")) object.parameters = readParameters(node["params"], object.plugin);
  if (node.has("events")) {
    for (const Node& event : node["events"].items()) object.events.push_back(readEvent(event, frames));
  }
  return object;
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the library's tag.
std::string withoutTag(const std::string& message) {
  // The search goes backwards from the first space, so it can only find the bracket that closes
  // the tag. A later "] " in the message, perhaps quoted from the level's text, is not taken for
  // the end of the tag.
  const size_t end = message.rfind("] ", message.find(' '));
  return !message.empty() && message.front() == '[' && end != std::string::npos ? message.substr(end + 2) : message;
}

}  // namespace

// The reverse of the lookup in readEvent, from the same table; an action without an entry there
// gives "?".
const char* actionName(EventAction action) {
  for (const ActionName& candidate : kActions) {
    if (candidate.action == action) return candidate.name;
  }
  return "?";
}

Level parseLevel(const std::string& text, const std::string& path, size_t maxObjects) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& error) {
    throw LevelError(path, withoutTag(error.what()));
  }
  try {
    const Node root(document, "");
    root.requireObject({"title", "frames", "seed", "timerCoef", "scenery", "objects"});
    Level level;
    level.path = path;
    level.title = root.has("title") ? root["title"].text() : path;
    // Read before the objects, because readEvent checks its frame numbers against it.
    level.frames = static_cast<int32_t>(root["frames"].integer(1, kMaxFrames));
    if (root.has("seed")) level.seed = static_cast<uint32_t>(root["seed"].integer(0, UINT32_MAX));
    if (root.has("timerCoef")) level.timerCoef = root["timerCoef"].number(0.0, 100.0);
    level.scenery = readScenery(root["scenery"], path);
    const std::vector<Node> objects = root["objects"].items();
    if (objects.empty()) root["objects"].fail("a level needs at least one object");
    if (objects.size() > maxObjects) root["objects"].fail("at most " + std::to_string(maxObjects) + " objects");
    for (const Node& object : objects) level.objects.push_back(readObject(object, level.frames));
    return level;
  } catch (const LevelError& error) {
    // The caught text already names the key path; this adds which level it belongs to.
    throw LevelError(path, error.what());
  }
}

Level loadLevel(const std::string& path) {
  // Binary mode hands the parser the file's bytes unchanged, with no line-end conversion on
  // Windows.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw LevelError(path, "cannot open the level file");
  std::ostringstream text;
  text << file.rdbuf();
  return parseLevel(text.str(), path);
}
