#pragma once
// The level the live page edits, kept in the engine's worker where its runs are made, so that an edit reaches the
// engine as the edit alone: the level's own keys and each object as the level file's JSON, read by the loader's
// rules as they are set, and the scenery painted in place. A part the loader refuses is kept as given, and the
// level says why until the part is set again, in the loader's words and in its order (the level's own keys, the
// number of objects, then each object), so that an edit is refused exactly as a level file holding it would be.
// Parameters are read against their plug-in when a run is made of the level, through its definition operations.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level.h"

class EditableLevel {
 public:
  // A level file's text, read as parseLevel reads it (throws LevelError naming `path`).
  EditableLevel(std::string text, const std::string& path, size_t maxObjects);
  // The page's document: the level's JSON (its scenery key, if any, is not read; its pixels are `scenery`).
  EditableLevel(const nlohmann::json& level, CollisionMap scenery, const std::string& path, size_t maxObjects);

  // The level's JSON without its scenery's pixels: its scenery key, when it names a picture, names it alone.
  nlohmann::json document() const;
  // The cell of the art the scenery was read from; 0 when it was not read from art.
  int32_t sceneryCell() const { return sceneryCell_; }

  // Each takes the part as the level file gives it. An index beyond the objects throws std::out_of_range.
  void setSettings(const nlohmann::json& level);
  void setObject(size_t index, const nlohmann::json& object);
  void insertObject(size_t index, const nlohmann::json& object);
  void removeObject(size_t index);
  size_t objectCount() const { return objects_.size(); }

  // Painted in place (CollisionMap::fill, paint), or replaced.
  CollisionMap& scenery() { return level_.scenery; }
  const CollisionMap& scenery() const { return level_.scenery; }
  void setScenery(CollisionMap scenery) { level_.scenery = std::move(scenery); }

  // The level as it is, its scenery shared until one of them is painted; throws LevelError for the first part
  // the loader refuses.
  Level level() const;
  // The same with object `object`'s params replaced (a variant compared, a proposal drawn).
  Level withParams(size_t object, const nlohmann::json& params) const;

 private:
  struct Object {
    nlohmann::json json;
    std::optional<LevelObject> read;  // none: the loader refuses it
    size_t values = 0;
  };

  void readObjectsFrom(size_t first);
  void readObject(size_t index);
  // Throws the loader's message for object `index` as it is now.
  [[noreturn]] void refuse(size_t index) const;

  Level level_;  // the level's own keys and its scenery, read; its objects are objects_
  nlohmann::json settings_;    // the level's own keys, as given
  std::string picture_;        // the picture the scenery key names, if any
  std::string settingsFault_;  // the loader's message for settings_, empty when it takes them
  size_t settingsValues_ = 0;
  std::vector<Object> objects_;
  size_t maxObjects_;
  int32_t sceneryCell_ = 0;
};
