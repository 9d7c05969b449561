#include "object_figures.h"

#include "figure_kinds.h"
#include "figure_words.h"
#include "level_error.h"
#include "linked_movements.h"
#include "linked_plugins.h"
#include "scratch_level.h"

using nlohmann::json;

json objectFigures(const Level& level, size_t index) {
  if (index >= level.objects.size()) throw LevelError("object", "no object " + std::to_string(index));
  const LevelObject& object = level.objects[index];
  const MovementParameters& movement = linkedMovement(object.plugin);
  json figures = {{"timerCoef", level.timerCoef ? json(*level.timerCoef) : json()},
                  {"lines", json::array()},
                  {"notes", json::array()},
                  {"shows", json::array()}};
  figures["lines"].push_back(level.timerCoef ? "measured at this level's timer coefficient, " +
                                                   numberText(*level.timerCoef, 4) + " (60 frames a second)"
                                             : "measured frame by frame, as this level runs (60 frames a second)");
  if (!movement.description()) return figures;
  const MeasuredObject measured{level, index, object, movement, *movement.description(), everyParameter(movement, object),
                                kLinkedPluginDir};
  figures["notes"] = storedValueNotes(measured);
  for (const FigureDescription& figure : measured.description.figures) {
    switch (figure.kind) {
      case FigureKind::Jump: jumpFiguresOf(measured, figure, figures); break;
      case FigureKind::Lap: lapFiguresOf(measured, figure, figures); break;
      case FigureKind::Phases: phaseFiguresOf(measured, figure, figures); break;
    }
  }
  return figures;
}
