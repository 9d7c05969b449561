// A crawler's lap: in a scratch copy of the level, played on past its end, the way from where it first follows a
// surface until it is back there facing the same way.
#include <cmath>
#include <optional>

#include "figure_kinds.h"
#include "figure_words.h"
#include "scratch_level.h"

using nlohmann::json;

namespace {

constexpr size_t kMostPathPoints = 4000;

struct Point {
  int32_t frame, x, y, dir;
};

}  // namespace

void lapFiguresOf(const MeasuredObject& measured, const FigureDescription& lap, json& figures) {
  const size_t field = stateFieldIndex(measured.description, lap.stateField);
  Level copy = measured.level;
  copy.frames = kMaxFrames;
  std::optional<Point> first;
  std::vector<Point> path;
  double length = 0.0;
  bool closed = false;
  playFresh(copy, [&](const LevelRun& run) {
    const HostObject& obj = run.object(measured.index);
    const Point now{run.frameNumber(), obj.x, obj.y, obj.dir};
    if (!first) {
      if (run.state(measured.index).at(field).get<double>() != lap.stateValue) return true;
      first = now;
    } else {
      length += std::hypot(now.x - path.back().x, now.y - path.back().y);
    }
    path.push_back(now);
    closed = path.size() > 1 && now.x == first->x && now.y == first->y && now.dir == first->dir;
    return !closed;
  });
  json& lines = figures["lines"];
  if (!first) {
    lines.push_back("touches no surface within " + framesText(kMaxFrames) + ", so it has no lap");
    return;
  }
  const int32_t frames = path.back().frame - first->frame;
  if (frames > 0) lines.push_back("crawls " + speedText(length / frames));
  const std::string lapText = closed ? "a lap of the outline it follows: " + framesText(frames) + ", " +
                                           std::to_string(std::lround(length)) + " px"
                                     : "is not back where it first touched within " + framesText(kMaxFrames);
  lines.push_back(lapText);
  const size_t step = path.size() / kMostPathPoints + 1;
  json points = json::array();
  for (size_t k = 0; k < path.size(); k += step) points.push_back({path[k].x, path[k].y});
  points.push_back({path.back().x, path.back().y});
  figures["shows"].push_back(
      {{"from", 0},
       {"to", nullptr},
       {"title", closed ? "its lap" : "its way round, unfinished"},
       {"lines", {"starts following the surface at (" + std::to_string(first->x) + ", " + std::to_string(first->y) +
                  ") at frame " + std::to_string(first->frame)}},
       {"relative", false},
       {"paths", {{{"points", std::move(points)}, {"closed", closed}}}},
       {"marks", {{{"name", "lapStart"}, {"x", first->x}, {"y", first->y}, {"frame", first->frame}, {"label", closed ? "lap: " + framesText(frames) : lapText}}}},
       {"circles", json::array()},
       {"plot", nullptr}});
}
