// A mob's phases, each measured alone in an empty field: a moving phase in each direction it may take, the
// longest waiting phase (no share taken off) and the shortest (the largest share taken off).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "figure_kinds.h"
#include "figure_measures.h"
#include "figure_words.h"
#include "scratch_level.h"

using nlohmann::json;

namespace {

constexpr uint32_t kMostDrawn = 0x7FFF;  // the C library's generator draws 0 to 32767, as the host's does

struct Phases {
  std::optional<int32_t> firstWait;  // frames of the waiting phase it starts in, frame 0 counted
  std::optional<int32_t> move;       // frames of the moving phase after it
  int64_t dx = 0, dy = 0;            // how far that moving phase took it
};

Phases phasesWith(const MeasuredObject& measured, const FigureDescription& phases, const json& params) {
  const size_t field = stateFieldIndex(measured.description, phases.stateField);
  ScratchObject scratch{&measured.object, params, 0, 0};
  const Level level = scratchLevel(measured.level, scratch, CollisionMap(1, 1), kMaxFrames);
  Phases seen;
  int32_t movedAt = 0, x0 = 0, y0 = 0, lastX = 0, lastY = 0;
  playFresh(level, measured.pluginDir, [&](const LevelRun& run) {
    const HostObject& obj = run.object(0);
    const bool waiting = run.state(0).at(field).get<double>() == phases.stateValue;
    const int32_t x = lastX, y = lastY;
    lastX = obj.x;
    lastY = obj.y;
    if (!seen.firstWait) {
      if (waiting) return true;
      // It moves in the frame its moving phase starts: from where the frame before left it.
      seen.firstWait = movedAt = run.frameNumber();
      x0 = x;
      y0 = y;
      return true;
    }
    if (!waiting) return true;
    seen.move = run.frameNumber() - movedAt;
    seen.dx = static_cast<int64_t>(obj.x) - x0;
    seen.dy = static_cast<int64_t>(obj.y) - y0;
    return false;
  });
  return seen;
}

std::string lengthText(const std::optional<int32_t>& frames, double secondsPerFrame) {
  return frames ? framesText(*frames, secondsPerFrame) : "more than " + framesText(kMaxFrames, secondsPerFrame);
}

}  // namespace

void phaseFiguresOf(const MeasuredObject& measured, const FigureDescription& phases, json& figures) {
  json moving = measured.params;
  moving[phases.durationKey] = 0;
  moving[phases.shareKey] = 0;
  moving[phases.directionKey] = json::array({0});
  const Phases once = phasesWith(measured, phases, moving);
  json& lines = figures["lines"];
  json& measures = figures["measures"];
  const double second = measured.secondsPerFrame;
  if (once.move && *once.move > 0) {
    const double speed = static_cast<double>(once.dx) / *once.move;
    lines.push_back("moves " + speedText(speed, second));
    measures.push_back(speedMeasure("move", "moves", speed, second));
  }
  lines.push_back("a moving phase lasts " + lengthText(once.move, second) +
                  (once.move ? " and covers " + std::to_string(std::abs(once.dx)) + " px" : ""));
  measures.push_back(framesMeasure("moveTime", "a moving phase lasts", once.move, second, "does not end"));
  measures.push_back(pixelsMeasure("moveReach", "a moving phase covers",
                                   once.move ? std::optional<int64_t>(std::abs(once.dx)) : std::nullopt, "does not end"));

  json longest = measured.params;
  longest[phases.shareKey] = 0;
  // The share is a draw % shareKey: at most shareKey - 1, and no more than a draw.
  const uint32_t bound = parameterWord(measured.params, phases.shareKey);
  const uint32_t share = bound == 0 ? 0 : std::min<uint32_t>(bound - 1, kMostDrawn);
  const uint32_t duration = parameterWord(measured.params, phases.durationKey);
  json shortest = longest;
  shortest[phases.durationKey] = static_cast<int32_t>(duration > share ? duration - share : 0);
  const std::optional<int32_t> most = phasesWith(measured, phases, longest).firstWait;
  const std::optional<int32_t> least = share ? phasesWith(measured, phases, shortest).firstWait : most;
  lines.push_back("a waiting phase lasts " + (least == most ? lengthText(most, second)
                                                              : lengthText(least, second) + " to " + lengthText(most, second)));
  measures.push_back(framesMeasure("shortestWait", "the shortest wait", least, second, "does not end"));
  measures.push_back(framesMeasure("longestWait", "the longest wait", most, second, "does not end"));
  if (!measured.shows) return;

  json marks = json::array();
  double radius = 0.0;
  if (once.move) {
    for (const json& dir : measured.params.at(phases.directionKey)) {
      moving[phases.directionKey] = json::array({dir});
      const Phases toward = phasesWith(measured, phases, moving);
      marks.push_back({{"name", "reach"}, {"x", toward.dx}, {"y", toward.dy}, {"label", ""}});
      radius = std::max(radius, std::hypot(static_cast<double>(toward.dx), static_cast<double>(toward.dy)));
    }
  }
  figures["shows"].push_back(
      {{"from", 0},
       {"to", nullptr},
       {"title", "the reach of one moving phase"},
       {"lines", {"one moving phase takes it up to " + std::to_string(std::lround(radius)) + " px, in " +
                  std::to_string(marks.size()) + (marks.size() == 1 ? " direction" : " directions")}},
       {"relative", true},
       {"paths", json::array()},
       {"marks", std::move(marks)},
       {"circles",
        {{{"x", 0}, {"y", 0}, {"radius", radius}, {"label", "one moving phase: " + lengthText(once.move, second)}}}},
       {"plot", nullptr}});
}
