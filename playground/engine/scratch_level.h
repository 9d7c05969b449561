#pragma once
// Levels the figures are measured in: one object of the level, with its plug-in, box and params, alone on a
// scenery made for the measurement, in the level's conditions (its timer coefficient and seed).

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "level.h"
#include "level_run.h"
#include "movement_parameters.h"

struct ScratchObject {
  const LevelObject* object;
  nlohmann::json params;  // every parameter by its level key
  int32_t x, y;
  nlohmann::json events = nlohmann::json::array();
};

Level scratchLevel(const Level& conditions, const ScratchObject& object, CollisionMap scenery, int32_t frames);

// The object's params as a level gives them, every parameter by its level key (so that one can be replaced).
nlohmann::json everyParameter(const MovementParameters& movement, const LevelObject& object);

// The value the movement reads from a parameter the level gives as a number: its word.
uint32_t parameterWord(const nlohmann::json& params, const char* key);

// The index of a state field in the movement's state, which must be there.
size_t stateFieldIndex(const MovementDescription& movement, const char* name);

// Plays `level` on the plug-ins in `pluginDir` from a new process's generator state, calling `seen` at frame 0 and
// after each frame played until it answers false or the level ends; the generator is put back as it was.
void playFresh(const Level& level, const std::string& pluginDir, const std::function<bool(const LevelRun&)>& seen);
