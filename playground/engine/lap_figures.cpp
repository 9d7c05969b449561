// A crawler's lap: in a scratch copy of the level, played on past its end, once it follows a surface, the way from
// the first place it comes back to, facing the same way, until it is back there.
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "figure_kinds.h"
#include "figure_measures.h"
#include "figure_words.h"
#include "scratch_level.h"

using nlohmann::json;

namespace {

// Caps what is drawn, not what is measured: the lap's length and time are taken from the full path
// before it is thinned.
constexpr size_t kMostPathPoints = 4000;

struct Point {
  int32_t frame, x, y, dir;
};

}  // namespace

// Works in three passes: play until a place and heading recur, cut the path down to the loop, then
// word, measure and draw what is left. A path that never closes still gives a crawl speed, but no
// lap measures.
void lapFiguresOf(const MeasuredObject& measured, const FigureDescription& lap, json& figures) {
  const size_t field = stateFieldIndex(measured.description, lap.stateField);
  Level copy = measured.level;
  copy.frames = kMaxFrames;
  std::vector<Point> path;
  std::map<std::tuple<int32_t, int32_t, int32_t>, size_t> seen;  // where on the path each place and heading was
  bool closed = false;
  size_t from = 0;
  playFresh(copy, measured.pluginDir, [&](const LevelRun& run) {
    const HostObject& obj = run.object(measured.index);
    const Point now{run.frameNumber(), obj.x, obj.y, obj.dir};
    // Recording waits for the first frame in the followed state. Once the path has a point the
    // state is not looked at again, so later frames count whatever state they are in.
    if (path.empty() && run.state(measured.index).at(field).get<double>() != lap.stateValue) return true;
    // A frame that leaves it where it was (a slow crawler's) is the same visit, not a return.
    if (!path.empty() && now.x == path.back().x && now.y == path.back().y && now.dir == path.back().dir) return true;
    // The index is taken before the push below, so it is the one this point gets. For a place
    // already seen, try_emplace leaves the first visit's index in place, and that is where the lap
    // starts.
    const auto [at, fresh] = seen.try_emplace({now.x, now.y, now.dir}, path.size());
    path.push_back(now);
    if (fresh) return true;
    closed = true;
    from = at->second;
    return false;
  });
  if (!closed) from = 0;
  // A copy, taken before the erase below shifts the indices.
  const std::optional<Point> first = path.empty() ? std::nullopt : std::optional<Point>(path[from]);
  // Drops the way that led to the loop. For places A, B, C, D, B the loop starts at index 1 and B,
  // C, D, B stay, so the last side back to B counts in the length too.
  path.erase(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(from));
  double length = 0.0;
  for (size_t k = 1; k < path.size(); ++k) {
    length += std::hypot(static_cast<double>(path[k].x) - path[k - 1].x, static_cast<double>(path[k].y) - path[k - 1].y);
  }
  json& lines = figures["lines"];
  json& measures = figures["measures"];
  const double second = measured.secondsPerFrame;
  if (!first) {
    lines.push_back("follows no surface within " + framesText(kMaxFrames, second) + ", so it has no lap");
    measures.push_back(framesMeasure("lapTime", "a lap lasts", std::nullopt, second, "follows no surface"));
    measures.push_back(pixelsMeasure("lapLength", "a lap is", std::nullopt, "follows no surface"));
    return;
  }
  // Zero when the path holds a single point, as when it never moves after reaching the surface;
  // the speed is then given as 0 instead of dividing by zero.
  const int32_t frames = path.back().frame - first->frame;
  if (frames > 0) lines.push_back("crawls " + speedText(length / frames, second));
  measures.push_back(speedMeasure("crawl", "crawls", frames > 0 ? length / frames : 0.0, second));
  const std::string lapText = closed ? "a lap of the outline it follows: " + framesText(frames, second) + ", " +
                                           std::to_string(std::lround(length)) + " px"
                                     : "does not come round to a place it was at within " + framesText(kMaxFrames, second);
  lines.push_back(lapText);
  const auto ifClosed = [&](int64_t value) { return closed ? std::optional<int64_t>(value) : std::nullopt; };
  measures.push_back(framesMeasure("lapTime", "a lap lasts", ifClosed(frames), second, "no lap"));
  measures.push_back(pixelsMeasure("lapLength", "a lap is", ifClosed(std::lround(length)), "no lap"));
  if (!measured.shows) return;
  // A whole stride that keeps the drawing within the cap: 3999 points give 1 and all stay, 9000
  // give 3 and 3000 stay.
  const size_t step = path.size() / kMostPathPoints + 1;
  json points = json::array();
  for (size_t k = 0; k < path.size(); k += step) points.push_back({path[k].x, path[k].y});
  // The stride can step over the last point, which a closed lap needs to end where it began.
  points.push_back({path.back().x, path.back().y});
  figures["shows"].push_back(
      {{"from", 0},
       {"to", nullptr},
       {"title", closed ? "its lap" : "its way round, unfinished"},
       {"lines", {"from (" + std::to_string(first->x) + ", " + std::to_string(first->y) + ") at frame " +
                  std::to_string(first->frame) + (closed ? " round to it again" : "")}},
       {"relative", false},
       {"paths", {{{"points", std::move(points)}, {"closed", closed}}}},
       {"marks", {{{"name", "lapStart"}, {"x", first->x}, {"y", first->y}, {"frame", first->frame},
                   {"label", closed ? "lap: " + framesText(frames, second) : lapText}}}},
       {"circles", json::array()},
       {"plot", nullptr}});
}
