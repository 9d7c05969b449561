/*
 * Keeps a level as separately read parts, so that an edit rereads only what it can affect. Each
 * object holds its JSON, its read form and its count of values; the settings have their own JSON,
 * fault and count, while level_ carries the values last accepted and the scenery. Edits store the
 * JSON first and read it afterwards, keeping a refusal as state instead of throwing it. level()
 * puts the parts together, and there the refusals surface along with the checks that need the
 * whole level.
 */
#include "editable_level.h"

#include <stdexcept>

#include "level_error.h"
#include "strict_json.h"

using nlohmann::json;

namespace {

// The level's own keys: what is left of its JSON without its scenery and objects.
json ownKeys(const json& level) {
  // Begun as an object, so a level with no other keys gives {} and not null.
  json keys = json::object();
  for (auto it = level.begin(); it != level.end(); ++it) {
    if (it.key() != "scenery" && it.key() != "objects") keys[it.key()] = *it;
  }
  return keys;
}

std::string objectPath(size_t index) { return "objects[" + std::to_string(index) + "]"; }

// Inside the level's object and its list of objects.
constexpr size_t kObjectDepth = 2;

// count is the first index refused; insertObject passes one more than the size, so that an insert
// at the end is allowed.
void checkIndex(size_t index, size_t count) {
  if (index >= count) throw std::out_of_range("no object " + std::to_string(index));
}

}  // namespace

EditableLevel::EditableLevel(std::string text, const std::string& path, size_t maxObjects)
    : maxObjects_(maxObjects) {
  json document;
  try {
    document = parseStrictJson(text);
  } catch (const LevelError& error) {
    throw LevelError(path, error.what());
  }
  // Read, the text goes before the level is made of it: a large level's text is as large again as its parts.
  std::string().swap(text);
  level_ = readLevel(document, path, maxObjects);
  const json& scenery = document["scenery"];
  // Art that names no cell counts as cell 1; with a picture, sceneryCell_ keeps its 0.
  if (scenery.contains("picture")) picture_ = scenery["picture"].get<std::string>();
  else sceneryCell_ = scenery.contains("cell") ? static_cast<int32_t>(scenery["cell"].get<double>()) : 1;
  settings_ = ownKeys(document);
  json& objects = document["objects"];
  for (size_t i = 0; i < objects.size(); ++i) {
    size_t values = 0;
    checkStrictBounds(objects[i], objectPath(i), kObjectDepth, values);
    objects_.push_back({std::move(objects[i]), std::move(level_.objects[i]), values});
  }
  // level_ must hold no objects of its own, as level() copies it and appends those of objects_.
  level_.objects.clear();
  checkStrictBounds(settings_, "", 0, settingsValues_);
}

EditableLevel::EditableLevel(const json& level, CollisionMap scenery, const std::string& path, size_t maxObjects)
    : maxObjects_(maxObjects) {
  level_.path = path;
  level_.scenery = std::move(scenery);
  if (level.contains("scenery") && level["scenery"].is_object() && level["scenery"].contains("picture") &&
      level["scenery"]["picture"].is_string()) {
    picture_ = level["scenery"]["picture"].get<std::string>();
  }
  setSettings(level);
  if (level.contains("objects") && level["objects"].is_array()) {
    for (const json& object : level["objects"]) objects_.push_back({object, std::nullopt, 0});
  }
  // Needed even though setSettings can reread objects: it ran while objects_ was still empty.
  readObjectsFrom(0);
}

json EditableLevel::document() const {
  json document = settings_;
  if (!picture_.empty()) document["scenery"] = {{"picture", picture_}};
  json objects = json::array();
  for (const Object& object : objects_) objects.push_back(object.json);
  document["objects"] = std::move(objects);
  return document;
}

void EditableLevel::setSettings(const json& level) {
  settings_ = ownKeys(level);
  const int32_t frames = level_.frames;
  try {
    settingsValues_ = 0;
    checkStrictBounds(settings_, "", 0, settingsValues_);
    // Read into a scratch level, so a refusal leaves the last accepted values in place. If frames
    // was 100 and the new settings are refused, level_.frames stays 100 and objects go on being
    // read against it. Only the settings are copied over, which leaves the scenery alone.
    Level read;
    read.path = level_.path;
    readLevelSettings(settings_, read);
    level_.title = read.title;
    level_.frames = read.frames;
    level_.seed = read.seed;
    level_.timerCoef = read.timerCoef;
    level_.groups = read.groups;
    settingsFault_.clear();
  } catch (const LevelError& error) {
    settingsFault_ = error.what();
    return;
  }
  // Events and goals are read against the level's length.
  if (level_.frames != frames) readObjectsFrom(0);
}

void EditableLevel::setObject(size_t index, const json& object) {
  checkIndex(index, objects_.size());
  objects_[index].json = object;
  readObject(index);
}

void EditableLevel::insertObject(size_t index, const json& object) {
  checkIndex(index, objects_.size() + 1);
  objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(index), Object{object, std::nullopt, 0});
  // The objects after it are read again: their key paths name their places.
  readObjectsFrom(index);
}

void EditableLevel::removeObject(size_t index) {
  checkIndex(index, objects_.size());
  // Of four objects, removing index 1 rereads the two that move down to 1 and 2; removing the last
  // rereads none.
  objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
  readObjectsFrom(index);
}

void EditableLevel::readObjectsFrom(size_t first) {
  for (size_t i = first; i < objects_.size(); ++i) readObject(i);
}

void EditableLevel::readObject(size_t index) {
  Object& object = objects_[index];
  try {
    // The count adds up from what it is given, so a reread has to start again from zero.
    object.values = 0;
    checkStrictBounds(object.json, objectPath(index), kObjectDepth, object.values);
    object.read = readLevelObject(object.json, index, level_.frames);
  } catch (const LevelError&) {
    // The message is not kept: an empty read marks the refusal, and refuse() reads the object
    // again to get the words.
    object.read.reset();
  }
}

void EditableLevel::refuse(size_t index) const {
  try {
    size_t values = 0;
    checkStrictBounds(objects_[index].json, objectPath(index), kObjectDepth, values);
    readLevelObject(objects_[index].json, index, level_.frames);
  } catch (const LevelError& error) {
    throw LevelError(level_.path, error.what());
  }
  // Reached only if the second reading passes; a [[noreturn]] function must still throw.
  throw LevelError(level_.path, objectPath(index) + ": refused");
}

Level EditableLevel::level() const {
  if (!settingsFault_.empty()) throw LevelError(level_.path, settingsFault_);
  try {
    checkObjectCount(objects_.size(), maxObjects_);
  } catch (const LevelError& error) {
    throw LevelError(level_.path, error.what());
  }
  // The level's own keys, its list of objects and each object, as a level file's text counts its values.
  size_t values = settingsValues_ + 1;
  for (size_t i = 0; i < objects_.size(); ++i) {
    // With 5 values in the settings, 1 for the list and objects of 10 and 12, the total runs 16,
    // then 28. Checking inside the loop names the object that crosses the limit.
    values += objects_[i].values;
    if (!objects_[i].read) refuse(i);
    if (values > kMaxJsonValues) {
      throw LevelError(level_.path, objectPath(i) + ": the level holds more than " + std::to_string(kMaxJsonValues) +
                                        " values (numbers, texts, true, false, null, lists and objects)");
    }
  }
  Level level = level_;
  // Every read is present here, as the loop above threw for an empty one.
  for (const Object& object : objects_) level.objects.push_back(*object.read);
  try {
    checkGroups(level);
  } catch (const LevelError& error) {
    throw LevelError(level_.path, error.what());
  }
  return level;
}

Level EditableLevel::withParams(size_t object, const json& params) const {
  checkIndex(object, objects_.size());
  Level level = this->level();
  json changed = objects_[object].json;
  // Null removes the key, as in a file without params. The change is made to a copy, so the stored
  // object keeps its own.
  if (params.is_null()) changed.erase("params");
  else changed["params"] = params;
  try {
    level.objects[object] = readLevelObject(changed, object, level.frames);
  } catch (const LevelError& error) {
    throw LevelError(level.path, error.what());
  }
  return level;
}
