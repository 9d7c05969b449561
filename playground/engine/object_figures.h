#pragma once
// What an object's numbers mean in its level, measured by running its movement's own code in the level's
// conditions (the timer coefficient included): in scratch levels made for the measurement, and in a scratch copy
// of the level itself, where nothing but the measured object's own frames are read.
//
// {timerCoef, frameSeconds (how long a frame of the level lasts), lines: [text], notes: [text, for values the
//  movement reads otherwise than they are written], measures: [the figures as numbers: figure_measures.h],
//  shows: [{from, to, title, lines, relative, paths: [{points: [[x, y]], closed}], marks: [{name, x, y, label}],
//           circles: [{x, y, radius, label}], plot: {frames, series: [{name, unit, values}]} or null}]}
// A mark of a place the object is at in some frame holds that frame too.
// A show is what to draw from frame `from` to frame `to` (null: to the end); `relative`: its points are offsets
// from where the object is in the frame shown.

#include <cstddef>

#include <nlohmann/json.hpp>

#include "level.h"

struct FigureOptions {
  bool shows = true;  // false: the lines and measures alone, nothing to draw (as the timing view needs them)
};

// Throws LevelError when the object does not exist.
nlohmann::json objectFigures(const Level& level, size_t object, const FigureOptions& options = {});
