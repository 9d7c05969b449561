/*
 * Builds one object's figures by handing the same JSON to a measuring function for each figure its
 * movement describes. What they need is gathered once in a MeasuredObject, and each adds its part
 * to the shared arrays, so the results stand in the order of the description. A bad index is
 * refused before anything is loaded or measured.
 */
#include "object_figures.h"

#include "figure_kinds.h"
#include "figure_words.h"
#include "level_error.h"
#include "linked_movements.h"
#include "linked_plugins.h"
#include "scratch_level.h"

using nlohmann::json;

json objectFigures(const Level& level, size_t index, const FigureOptions& options) {
  if (index >= level.objects.size()) throw LevelError("object", "no object " + std::to_string(index));
  const LevelObject& object = level.objects[index];
  const MovementParameters& movement = linkedMovement(object.plugin);
  const double secondsPerFrame = frameSeconds(level.timerCoef);
  // Sets up every key at the start, so a caller finds the same shape even when the function
  // returns early; a level without a timer coefficient gets null there.
  json figures = {{"timerCoef", level.timerCoef ? json(*level.timerCoef) : json()},
                  {"frameSeconds", secondsPerFrame},
                  {"lines", json::array()},
                  {"notes", json::array()},
                  {"measures", json::array()},
                  {"shows", json::array()}};
  figures["lines"].push_back(level.timerCoef ? "measured at this level's timer coefficient, " +
                                                   numberText(*level.timerCoef, 4) + " (" +
                                                   frameRateText(secondsPerFrame) + ")"
                                             : "measured frame by frame, as this level runs (" +
                                                   frameRateText(secondsPerFrame) + ")");
  // Without a description there is nothing to measure by, so only the line on the frame rate is
  // given.
  if (!movement.description()) return figures;
  const MeasuredObject measured{level, index, object, movement, *movement.description(),
                                everyParameter(movement, object), secondsPerFrame, options.shows, kLinkedPluginDir};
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
