#pragma once
// The figures of each kind a movement's description offers (object_figures.h gives the answer's form). Each adds
// its lines, measures and shows to `figures`.

#include <string>

#include <nlohmann/json.hpp>

#include "level.h"
#include "movement_description.h"
#include "movement_parameters.h"

struct MeasuredObject {
  const Level& level;
  size_t index;
  const LevelObject& object;
  const MovementParameters& movement;
  const MovementDescription& description;
  nlohmann::json params;  // every parameter by its level key
  double secondsPerFrame;  // at the level's own rate
  bool shows;              // false: nothing to draw is made
  std::string pluginDir;   // where the measuring plays load its plug-in from
};

void jumpFiguresOf(const MeasuredObject& measured, const FigureDescription& jump, nlohmann::json& figures);
void lapFiguresOf(const MeasuredObject& measured, const FigureDescription& lap, nlohmann::json& figures);
void phaseFiguresOf(const MeasuredObject& measured, const FigureDescription& phases, nlohmann::json& figures);

// Notes on the parameters whose stored value the movement reads otherwise than a game maker wrote it.
nlohmann::json storedValueNotes(const MeasuredObject& measured);
