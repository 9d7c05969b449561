// A jumper's figures: its walking speed and a jump on flat ground, the widest gap and the highest wall its
// settings get it over (each found by letting it walk at one, on flat ground), and every jump it takes in a
// scratch copy of the level, or one started where it first stands when it takes none.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "figure_kinds.h"
#include "figure_measures.h"
#include "figure_words.h"
#include "jumper_measures.h"
#include "scenery.h"
#include "scratch_level.h"

using nlohmann::json;

namespace {

constexpr int32_t kGroundDepth = 64;
constexpr int32_t kGroundTop = kMaxSceneryPixels - kGroundDepth;  // far below 0: y truncates toward zero
constexpr int32_t kSettleFrames = 4;
constexpr int32_t kTakeOff = kSettleFrames + 8;
// The walk is measured over this long, or until it has gone kWalkReach pixels, so that its speed comes out to
// within a thousandth of a pixel a frame.
constexpr int32_t kWalkFrames = 1200;
constexpr int32_t kWalkReach = 2048;
constexpr int32_t kMostAhead = 1024;     // a look-ahead beyond it is taken as this far
constexpr int32_t kMostPlacements = 32;  // of an obstacle, a pixel apart, within a walker's steps
constexpr size_t kMostJumpsDrawn = 32;
constexpr size_t kMostArcPoints = 2000;

struct Sample {
  int32_t frame, x, y, dir;
  double state, verticalSpeed;
};

struct Fields {
  size_t state, verticalSpeed;
};

Fields fieldsOf(const MeasuredObject& measured, const FigureDescription& jump) {
  return {stateFieldIndex(measured.description, jump.stateField),
          stateFieldIndex(measured.description, jump.verticalSpeedField)};
}

Sample sampleOf(const LevelRun& run, size_t i, const Fields& fields) {
  const HostObject& obj = run.object(i);
  const json state = run.state(i);
  return {run.frameNumber(), obj.x, obj.y, obj.dir, state.at(fields.state).get<double>(),
          state.at(fields.verticalSpeed).get<double>()};
}

// Differences of coordinates, which a stored value may take to the ends of 32 bits.
int64_t difference(int32_t a, int32_t b) { return static_cast<int64_t>(a) - b; }

// Facing as the walker reads its direction: +1 right, -1 left, 0 any other way.
int32_t facingOf(int32_t dir) { return dir == 0 ? 1 : dir == 16 ? -1 : 0; }

ScratchObject facingRight(const MeasuredObject& measured, const FigureDescription& jump, int32_t x, int32_t y) {
  ScratchObject scratch{&measured.object, measured.params, x, y};
  scratch.params[jump.directionKey] = json::array({0});
  return scratch;
}

CollisionMap flatGround(int32_t width) {
  CollisionMap ground(width, kMaxSceneryPixels);
  ground.fill(0, kGroundTop, width, kGroundDepth);
  return ground;
}

// As wide as a scenery may be, made once: with its levels it takes 27 MB, which every walk and jump on flat ground
// would otherwise fill again, and the plays only share its bits.
const CollisionMap& widestFlatGround() {
  static const CollisionMap ground = flatGround(kMaxSceneryPixels);
  return ground;
}

// A walk whose steps take a frame's fraction of a pixel meets an edge at another point of its steps as the edge
// moves by a pixel, until the steps come round to a whole pixel again: after 9 px for 1.125 px a frame (8 frames),
// after 1 px for 1 or 0.5 px a frame. The pixels of the shortest run of frames that every step repeats after, as many
// as kMostPlacements when there is none within the walk seen.
int32_t placementsOf(const std::vector<int32_t>& xs) {
  for (size_t period = 1; 2 * period <= xs.size(); ++period) {
    const int64_t advance = difference(xs[period], xs[0]);
    bool repeats = true;
    for (size_t n = 1; repeats && n + period < xs.size(); ++n) repeats = difference(xs[n + period], xs[n]) == advance;
    if (repeats) return static_cast<int32_t>(std::clamp<int64_t>(std::abs(advance), 1, kMostPlacements));
  }
  return kMostPlacements;
}

struct Walk {
  double speed = 0.0;  // pixels a frame
  int32_t placements = kMostPlacements;
};

Walk walkingSpeed(const MeasuredObject& measured, const FigureDescription& jump, const Fields& fields) {
  const ScratchObject scratch = facingRight(measured, jump, measured.object.setup.width + 1, kGroundTop);
  const Level level = scratchLevel(measured.level, scratch, widestFlatGround(), kSettleFrames + kWalkFrames);
  std::optional<Sample> from;
  std::vector<int32_t> xs;
  Walk walk;
  playFresh(level, measured.pluginDir, [&](const LevelRun& run) {
    const Sample now = sampleOf(run, 0, fields);
    if (now.frame == kSettleFrames) from = now;
    if (now.frame < kSettleFrames) return true;
    xs.push_back(now.x);
    if (now.frame == kSettleFrames) return true;
    walk.speed = static_cast<double>(difference(now.x, from->x)) / (now.frame - from->frame);
    return std::abs(difference(now.x, from->x)) < kWalkReach;
  });
  walk.placements = placementsOf(xs);
  return walk;
}

FlatJump flatJump(const MeasuredObject& measured, const FigureDescription& jump, const Fields& fields) {
  ScratchObject scratch = facingRight(measured, jump, measured.object.setup.width + 1, kGroundTop);
  scratch.events = json::array({{{"at", kTakeOff}, {"do", "start"}}});
  const Level level = scratchLevel(measured.level, scratch, widestFlatGround(), kMaxFrames);
  FlatJump flat;
  const Walk walk = walkingSpeed(measured, jump, fields);
  flat.walk = walk.speed;
  flat.placements = walk.placements;
  std::optional<Sample> before;
  int32_t highest = 0;
  playFresh(level, measured.pluginDir, [&](const LevelRun& run) {
    const Sample now = sampleOf(run, 0, fields);
    if (now.frame == kTakeOff - 1) {
      before = now;
      highest = now.y;
    }
    if (now.frame < kTakeOff) return true;
    highest = std::min(highest, now.y);
    if (now.x >= kMaxSceneryPixels) return false;
    if (now.state != jump.stateValue) return true;
    flat.landed = true;
    flat.height = difference(before->y, highest);
    flat.distance = difference(now.x, before->x);
    flat.frames = now.frame - kTakeOff;
    return false;
  });
  return flat;
}

enum class Obstacle { Gap, Wall };

// An obstacle of one size placed beyond the jumper's look-ahead, on flat ground, and whether the jumper walking
// right at it gets past. A walker that covers several pixels a frame takes off at a place that depends on where
// the obstacle begins within its steps, and so gets over more or less by up to a step: each placement starts it a
// pixel farther back on the same ground, so that it meets the obstacle at another point of its steps.
class ObstacleCourse {
 public:
  static constexpr int32_t kWallWidth = 16;

  ObstacleCourse(const MeasuredObject& measured, const FigureDescription& jump, const Fields& fields,
                 const FlatJump& flat, Obstacle obstacle, int32_t size, int32_t ahead)
      : measured_(measured), jump_(jump), fields_(fields) {
    const int32_t box = measured.object.setup.width;
    nearest_ = box + 32 + kMostPlacements;
    const int32_t edge = nearest_ + ahead + box + 16;
    beyond_ = edge + size + box + (obstacle == Obstacle::Wall ? kWallWidth : 0);
    // Ground as far as its jump can take it from the edge: a walker that lands beyond the scenery falls.
    const int64_t landing = static_cast<int64_t>(beyond_) + std::max<int64_t>(0, flat.distance) + 256;
    ground_ = flatGround(static_cast<int32_t>(std::min<int64_t>(kMaxSceneryPixels, landing)));
    if (obstacle == Obstacle::Gap) ground_.fill(edge, kGroundTop, size, kGroundDepth, false);
    else ground_.fill(edge, kGroundTop - size, kWallWidth, size);
    const double walkFrames = (beyond_ - nearest_ + kMostPlacements + 16) / flat.walk;
    frames_ = static_cast<int32_t>(std::min<double>(kMaxFrames, walkFrames + 3.0 * flat.frames + 120));
    // The host moves an object without looking at the scenery: a walker that enters the wall went through it.
    if (obstacle == Obstacle::Wall) {
      wall_ = CollisionMap(ground_.width(), kMaxSceneryPixels);
      wall_.fill(edge, kGroundTop - size, kWallWidth, size);
    }
  }

  // placement from 0 to kMostPlacements - 1.
  bool getsPast(int32_t placement) const {
    const int32_t start = nearest_ - placement;
    const ObjectSetup& setup = measured_.object.setup;
    const Level level = scratchLevel(measured_.level, facingRight(measured_, jump_, start, kGroundTop), ground_, frames_);
    bool past = false;
    playFresh(level, measured_.pluginDir, [&](const LevelRun& run) {
      const Sample now = sampleOf(run, 0, fields_);
      if (now.frame <= kSettleFrames) return true;
      if (wall_.anySolid(static_cast<int64_t>(now.x) - setup.hotX, static_cast<int64_t>(now.y) - setup.hotY,
                         setup.width, setup.height)) {
        return false;
      }
      // Past it standing on the top of the ground, not caught on the gap's far side below it.
      if (now.x >= beyond_ && now.state == jump_.stateValue && now.y < kGroundTop) past = true;
      return !past && now.x >= start - 32 && now.y <= kGroundTop + 16;
    });
    return past;
  }

 private:
  const MeasuredObject& measured_;
  const FigureDescription& jump_;
  const Fields& fields_;
  int32_t nearest_ = 0, beyond_ = 0, frames_ = 0;
  CollisionMap ground_, wall_;
};

// The largest size from 0 to `most` it gets past wherever it meets it: the largest at the first placement, found by
// halving (taking the sizes it gets past there to run from 0 up), then less until it gets past at every other that
// its steps tell apart.
int32_t largestPast(const MeasuredObject& measured, const FigureDescription& jump, const Fields& fields,
                    const FlatJump& flat, Obstacle obstacle, int32_t most, int32_t ahead) {
  const auto course = [&](int32_t size) { return ObstacleCourse(measured, jump, fields, flat, obstacle, size, ahead); };
  int32_t past = 0, fails = most + 1;
  while (fails - past > 1) {
    const int32_t middle = past + (fails - past) / 2;
    (course(middle).getsPast(0) ? past : fails) = middle;
  }
  for (int32_t placement = 1; past > 0 && placement < flat.placements; --past) {
    const ObstacleCourse sized = course(past);
    while (placement < flat.placements && sized.getsPast(placement)) ++placement;
    if (placement == flat.placements) break;
  }
  return past;
}

// How far ahead the parameter makes it look, as its probes are drawn.
int32_t aheadOf(const MeasuredObject& measured, const char* key) {
  return key ? static_cast<int32_t>(std::min<uint32_t>(parameterWord(measured.params, key), kMostAhead)) : 0;
}

struct Arc {
  Sample takeOff;
  std::vector<Sample> points;  // from take-off, the landing frame last when it lands
  bool landed = false;
};

// Every jump the object takes in the level (at most kMostJumpsDrawn), and the first frame it stands on the ground.
std::vector<Arc> jumpsIn(const Level& level, const std::string& pluginDir, size_t i, const FigureDescription& jump,
                         const Fields& fields, std::optional<Sample>& firstStanding) {
  std::vector<Arc> arcs;
  std::optional<Sample> previous;
  bool inAir = false;
  playFresh(level, pluginDir, [&](const LevelRun& run) {
    const Sample now = sampleOf(run, i, fields);
    if (!firstStanding && now.state == jump.stateValue) firstStanding = now;
    if (!inAir && previous && now.state == jump.jumpingValue && previous->state != jump.jumpingValue) {
      if (arcs.size() == kMostJumpsDrawn) return false;
      arcs.push_back({*previous, {*previous}});
      inAir = true;
    }
    if (inAir) {
      Arc& arc = arcs.back();
      if (arc.points.size() < kMostArcPoints) arc.points.push_back(now);
      if (now.state == jump.stateValue) {
        arc.landed = true;
        inAir = false;
      } else if (now.state != jump.jumpingValue || now.y > level.scenery.height() + kGroundDepth) {
        inAir = false;  // it fell, or fell out of the scenery
      }
    }
    previous = now;
    return true;
  });
  return arcs;
}

const GridRow* rowOf(const MeasuredObject& measured, const char* key) {
  const size_t at = description::parameterIndex(measured.description, key);
  if (at == measured.description.parameters.size()) return nullptr;
  return measured.movement.grid().row(measured.description.parameters[at].row.id);
}

std::string pointText(const Sample& sample) {
  return "(" + std::to_string(sample.x) + ", " + std::to_string(sample.y) + ") at frame " + std::to_string(sample.frame);
}

json arcShow(const MeasuredObject& measured, const FigureDescription& jump, const Arc& arc, bool started,
             const std::string& clears) {
  const Sample& from = arc.takeOff;
  const Sample& last = arc.points.back();
  json points = json::array(), heights = json::array(), speeds = json::array();
  int32_t highest = from.y;
  for (const Sample& point : arc.points) {
    points.push_back({point.x, point.y});
    heights.push_back(difference(from.y, point.y));
    speeds.push_back(point.state == jump.stateValue ? 0.0 : -point.verticalSpeed / 10.0);
    highest = std::min(highest, point.y);
  }
  json marks = json::array();
  marks.push_back({{"name", "takeOff"}, {"x", from.x}, {"y", from.y}, {"frame", from.frame},
                   {"label", "takes off, frame " + std::to_string(from.frame)}});
  if (arc.landed) {
    marks.push_back({{"name", "landing"}, {"x", last.x}, {"y", last.y}, {"frame", last.frame},
                     {"label", "lands, frame " + std::to_string(last.frame)}});
  }
  const int32_t facing = facingOf(from.dir);
  // Where the movement probes from the take-off point: a hole there makes it jump, as does a wall.
  for (const auto& [name, key, drop] : {std::tuple{"holeAhead", jump.holeAheadKey, 10}, std::tuple{"wallAhead", jump.wallAheadKey, 0}}) {
    const GridRow* row = key ? rowOf(measured, key) : nullptr;
    if (!row) continue;
    const int64_t ahead = std::min<int64_t>(parameterWord(measured.params, key), kMostAhead);
    marks.push_back({{"name", name}, {"x", from.x + facing * ahead}, {"y", static_cast<int64_t>(from.y) + drop},
                     {"label", row->name + " " + std::to_string(ahead) + " px"}});
  }
  marks.push_back({{"name", "clears"}, {"x", from.x}, {"y", highest}, {"label", clears}});
  const int64_t across = difference(last.x, from.x);
  const std::string landing = arc.landed ? "lands at " + pointText(last) + ", " + std::to_string(std::abs(across)) +
                                               " px to the " + (across < 0 ? "left" : "right") + ", after " +
                                               framesText(last.frame - from.frame, measured.secondsPerFrame)
                                         : "does not land by frame " + std::to_string(last.frame);
  return {{"from", from.frame},
          {"to", arc.landed ? json(last.frame) : json()},
          {"title", started ? "a jump started where it first stands (it takes none by itself here)" : "its next jump"},
          {"lines", {"takes off at " + pointText(from) + ", rises " + std::to_string(difference(from.y, highest)) + " px, " +
                     landing}},
          {"relative", false},
          {"paths", {{{"points", std::move(points)}, {"closed", false}}}},
          {"marks", std::move(marks)},
          {"circles", json::array()},
          {"plot", {{"frames", arc.points.size() - 1},
                    {"time", framesText(static_cast<int64_t>(arc.points.size() - 1), measured.secondsPerFrame)},
                    {"series", {{{"name", "height"}, {"unit", "px above take-off"}, {"values", std::move(heights)}},
                                {{"name", "vertical speed"}, {"unit", "px a frame, up"}, {"values", std::move(speeds)}}}}}}};
}

}  // namespace

FlatJump flatJumpOf(const MeasuredObject& measured, const FigureDescription& jump) {
  return flatJump(measured, jump, fieldsOf(measured, jump));
}

int32_t widestGapOf(const MeasuredObject& measured, const FigureDescription& jump, const FlatJump& flat) {
  if (!(flat.walk > 0.0)) return 0;
  const int32_t most = flat.landed ? static_cast<int32_t>(std::clamp<int64_t>(
                                         flat.distance + 2 * measured.object.setup.width + 16, 0, kMostObstacle))
                                   : kMostObstacle;
  return largestPast(measured, jump, fieldsOf(measured, jump), flat, Obstacle::Gap, most,
                     aheadOf(measured, jump.holeAheadKey));
}

void jumpFiguresOf(const MeasuredObject& measured, const FigureDescription& jump, json& figures) {
  const Fields fields = fieldsOf(measured, jump);
  json& lines = figures["lines"];
  json& measures = figures["measures"];
  const double second = measured.secondsPerFrame;
  const FlatJump flat = flatJump(measured, jump, fields);
  lines.push_back("walks " + speedText(flat.walk, second));
  lines.push_back(flat.landed ? "a jump rises " + std::to_string(flat.height) + " px, covers " +
                                    std::to_string(flat.distance) + " px and lasts " + framesText(flat.frames, second) +
                                    ", on flat ground"
                              : "a jump never comes back down within " + framesText(kMaxFrames, second));
  const auto landed = [&](int64_t value) { return flat.landed ? std::optional<int64_t>(value) : std::nullopt; };
  measures.push_back(speedMeasure("walk", "walks", flat.walk, second));
  measures.push_back(pixelsMeasure("jumpHeight", "a jump rises", landed(flat.height), "never lands"));
  measures.push_back(pixelsMeasure("jumpDistance", "a jump covers", landed(flat.distance), "never lands"));
  measures.push_back(framesMeasure("jumpTime", "a jump lasts", landed(flat.frames), second, "never lands"));
  std::string clears = "does not walk the way it faces, so it gets over no gap and no wall";
  if (!(flat.walk > 0.0)) {
    lines.push_back(clears);
    measures.push_back(pixelsMeasure("gap", "widest gap it clears", std::nullopt, "walks no way"));
    measures.push_back(pixelsMeasure("wall", "highest wall it clears", std::nullopt, "walks no way"));
  } else {
    const int32_t gap = widestGapOf(measured, jump, flat);
    const int32_t wall = largestPast(measured, jump, fields, flat, Obstacle::Wall,
                                     flat.landed ? static_cast<int32_t>(std::clamp<int64_t>(
                                                       flat.height + measured.object.setup.height + 16, 0, kMostObstacle))
                                                 : kMostObstacle,
                                     aheadOf(measured, jump.wallAheadKey));
    // A wall it gets over none of is said so, not as a wall "up to 0 px high".
    const std::string gapText = "a gap up to " + std::to_string(gap) + " px wide";
    lines.push_back(wall > 0 ? "gets over " + gapText + " and a wall up to " + std::to_string(wall) +
                                   " px high, walking at them with these settings"
                             : "gets over " + gapText + ", walking at it with these settings, and over no wall");
    clears = "widest gap " + std::to_string(gap) + " px" +
             (wall > 0 ? ", highest wall " + std::to_string(wall) + " px" : "");
    measures.push_back(pixelsMeasure("gap", "widest gap it clears", gap, ""));
    measures.push_back(pixelsMeasure("wall", "highest wall it clears", wall, ""));
  }
  if (!measured.shows) return;
  std::optional<Sample> firstStanding;
  std::vector<Arc> arcs = jumpsIn(measured.level, measured.pluginDir, measured.index, jump, fields, firstStanding);
  bool started = false;
  if (arcs.empty() && firstStanding) {
    Level copy = measured.level;
    const int32_t at = firstStanding->frame + 1;
    copy.frames = std::min(kMaxFrames, at + static_cast<int32_t>(kMostArcPoints));
    copy.objects[measured.index].events.push_back(LevelEvent{at, EventAction::Start});
    std::optional<Sample> unused;
    arcs = jumpsIn(copy, measured.pluginDir, measured.index, jump, fields, unused);
    started = true;
  }
  for (const Arc& arc : arcs) figures["shows"].push_back(arcShow(measured, jump, arc, started, clears));
  if (arcs.empty()) {
    lines.push_back(firstStanding ? "takes no jump in this level, nor when one is started where it first stands"
                                  : "never stands on the ground in this level, so no jump is drawn");
  }
}
