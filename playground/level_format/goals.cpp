/*
 * Reads goals, tunable parameters and groups from a level's JSON, writes goals back, and does the
 * geometry of regions. readGroups relies on readGoals and readTune, which handle their lists entry
 * by entry. Numbers are range-checked as they are read, and a value that does not suit fails at
 * its own node, so the error names its place. Reading and writing both take a goal's key from
 * goalKindName, which keeps the two directions in step.
 */
#include "goals.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "json_node.h"

namespace {

// A new kind must be added here as well as to goalKindName and to the keys readGoal admits; if it
// is missing here, readGoal counts it as no kind at all.
constexpr GoalKind kKinds[] = {GoalKind::Reach,    GoalKind::Avoid,      GoalKind::StayIn,
                               GoalKind::OnGround, GoalKind::KeepMoving, GoalKind::StayInLevel};

Region readRegion(const JsonNode& node) {
  node.requireObject({"x", "y", "width", "height"});
  Region region;
  // Corners keep to 16 bits while sides may be longer: from x -32768, the greatest width, 65536,
  // ends at pixel 32767 and so spans every 16-bit position.
  region.x = static_cast<int32_t>(node["x"].integer(INT16_MIN, INT16_MAX));
  region.y = static_cast<int32_t>(node["y"].integer(INT16_MIN, INT16_MAX));
  region.width = static_cast<int32_t>(node["width"].integer(1, kMaxRegionSide));
  region.height = static_cast<int32_t>(node["height"].integer(1, kMaxRegionSide));
  return region;
}

// A frame, or [first, last] with first <= last.
std::pair<int32_t, int32_t> readFrames(const JsonNode& node, int32_t frames) {
  if (!node.isList()) {
    const int32_t frame = static_cast<int32_t>(node.integer(0, frames));
    return {frame, frame};
  }
  const std::vector<JsonNode> ends = node.items();
  if (ends.size() != 2) node.fail("expected a frame, or [first, last] frames, found a list of " + std::to_string(ends.size()));
  const int32_t first = static_cast<int32_t>(ends[0].integer(0, frames));
  // The first frame is the lower bound of the last, so [30, 10] fails at its second number.
  const int32_t last = static_cast<int32_t>(ends[1].integer(first, frames));
  return {first, last};
}

Goal readGoal(const JsonNode& node, int32_t frames) {
  node.requireObject({"reach", "avoid", "stayIn", "onGround", "keepMoving", "stayInLevel", "from", "by"});
  Goal goal;
  int kinds = 0;
  // Counting the matches, rather than stopping at the first, lets one check refuse both a goal
  // without a kind and a goal with two.
  for (const GoalKind kind : kKinds) {
    if (!node.has(goalKindName(kind))) continue;
    goal.kind = kind;
    ++kinds;
  }
  if (kinds != 1) {
    node.fail("give one of \"reach\", \"avoid\", \"stayIn\" (each with its region), \"onGround\" (a frame or "
              "[first, last]), \"keepMoving\" (the most frames it may stand still) or \"stayInLevel\": true");
  }
  const JsonNode value = node[goalKindName(goal.kind)];
  // The default deadline is the level's last frame. OnGround overwrites it with its own frames,
  // and a "by" on a Reach goal may bring it forward.
  goal.until = frames;
  switch (goal.kind) {
    case GoalKind::Reach:
    case GoalKind::Avoid:
    case GoalKind::StayIn: goal.region = readRegion(value); break;
    case GoalKind::OnGround: std::tie(goal.from, goal.until) = readFrames(value, frames); break;
    case GoalKind::KeepMoving: goal.mostStill = static_cast<int32_t>(value.integer(1, frames)); break;
    case GoalKind::StayInLevel:
      // A false is refused instead of being read as a goal that is switched off.
      if (!value.boolean()) value.fail("give true, or leave the goal out");
      break;
  }
  // requireObject admits these two keys for every kind, so the restriction to Reach is made here.
  for (const char* key : {"from", "by"}) {
    if (node.has(key) && goal.kind != GoalKind::Reach) node[key].fail(std::string("only a \"reach\" goal takes \"") + key + "\"");
  }
  // "by" has to be read before "from", because the deadline bounds the start: with "by" 50, a
  // "from" of 60 fails.
  if (node.has("by")) goal.until = static_cast<int32_t>(node["by"].integer(0, frames));
  if (node.has("from")) goal.from = static_cast<int32_t>(node["from"].integer(0, goal.until));
  return goal;
}

TuneName readTuneEntry(const JsonNode& item) {
  // A bare name carries no range, which leaves the optional empty.
  if (item.isText()) return {item.text(), item.path(), std::nullopt};
  const char* const expected = "expected a parameter's name, or {\"name\": [lowest, highest]}";
  if (!item.value().is_object()) item.fail(std::string(expected) + ", found " + item.found());
  const std::vector<std::pair<std::string, JsonNode>> members = item.members();
  if (members.size() != 1) item.fail(expected);
  const auto& [key, range] = members[0];
  const std::vector<JsonNode> ends = range.items();
  if (ends.size() != 2) range.fail("expected [lowest, highest], found a list of " + std::to_string(ends.size()));
  const int64_t lowest = ends[0].integer(INT32_MIN, INT32_MAX);
  const int64_t highest = ends[1].integer(lowest, INT32_MAX);
  // Both ends count as values, hence >= here and + 1 in the message: 0 to 65535 holds 65536 values
  // and passes, 0 to 65536 holds one too many. The ends are 64-bit, so even the full 32-bit span
  // is subtracted without overflow.
  if (highest - lowest >= kMaxTuneRange) {
    range.fail("a range of at most " + std::to_string(kMaxTuneRange) + " values, found " +
               std::to_string(highest - lowest + 1));
  }
  return {key, range.path(), std::make_pair(lowest, highest)};
}

}  // namespace

bool Region::contains(int32_t px, int32_t py) const {
  // The sums are made in 64 bits because x + width may pass the 32-bit limit. The right and bottom
  // ends are exclusive.
  return int64_t{px} >= x && int64_t{px} < int64_t{x} + width && int64_t{py} >= y && int64_t{py} < int64_t{y} + height;
}

// Clamps the point to the region's first and last pixels and measures from there. With x 10 and
// width 5 the last column is 14, so a point at x 20 is 6 away across; if it is also 8 away down,
// the distance is 10. The clamp needs a width and height of at least 1, which readRegion enforces.
double Region::distanceFrom(int32_t px, int32_t py) const {
  const int64_t nearestX = std::clamp<int64_t>(px, x, int64_t{x} + width - 1);
  const int64_t nearestY = std::clamp<int64_t>(py, y, int64_t{y} + height - 1);
  const int64_t dx = px - nearestX, dy = py - nearestY;
  // sqrt is correctly rounded on every platform, hypot is not: the same distance natively and on Windows.
  return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

// Takes the smallest distance to the four edge pixels and adds 1, so that an edge pixel gives 1
// and 0 is left for points outside. In a 5 x 5 region at 0, 0, the point 2, 2 has depth 3.
int32_t Region::depthOf(int32_t px, int32_t py) const {
  if (!contains(px, py)) return 0;
  const int64_t right = int64_t{x} + width - 1 - px, bottom = int64_t{y} + height - 1 - py;
  return static_cast<int32_t>(std::min({int64_t{px} - x, right, int64_t{py} - y, bottom}) + 1);
}

std::vector<Goal> readGoals(const JsonNode& node, int32_t frames) {
  const std::vector<JsonNode> items = node.items();
  if (items.size() > static_cast<size_t>(kMaxGoals)) node.fail("at most " + std::to_string(kMaxGoals) + " goals");
  std::vector<Goal> goals;
  for (const JsonNode& item : items) goals.push_back(readGoal(item, frames));
  return goals;
}

std::vector<TuneName> readTune(const JsonNode& node) {
  const std::vector<JsonNode> items = node.items();
  // An empty list is refused because an empty tune vector already means that no choice was made,
  // as for a group without "tune".
  if (items.empty()) node.fail("name at least one parameter, or leave \"tune\" out to let the search change them all");
  std::vector<TuneName> names;
  for (const JsonNode& item : items) names.push_back(readTuneEntry(item));
  return names;
}

std::vector<ObjectGroup> readGroups(const JsonNode& node, int32_t frames) {
  std::vector<ObjectGroup> groups;
  for (const auto& [name, group] : node.members()) {
    group.requireObject({"goals", "tune"});
    if (name.empty()) group.fail("a group needs a name");
    ObjectGroup read{name, group.path(), {}, {}};
    if (group.has("goals")) read.goals = readGoals(group["goals"], frames);
    if (group.has("tune")) read.tune = readTune(group["tune"]);
    groups.push_back(std::move(read));
  }
  return groups;
}

// The switch has no default, so a compiler that checks enum switches can point out a kind without
// a name.
const char* goalKindName(GoalKind kind) {
  switch (kind) {
    case GoalKind::Reach: return "reach";
    case GoalKind::Avoid: return "avoid";
    case GoalKind::StayIn: return "stayIn";
    case GoalKind::OnGround: return "onGround";
    case GoalKind::KeepMoving: return "keepMoving";
    case GoalKind::StayInLevel: return "stayInLevel";
  }
  return "reach";
}

std::vector<GoalKind> goalKinds() { return {std::begin(kKinds), std::end(kKinds)}; }

nlohmann::json goalsJson(const std::vector<Goal>& goals) {
  nlohmann::json list = nlohmann::json::array();
  for (const Goal& goal : goals) {
    const Region& r = goal.region;
    nlohmann::json entry;
    const char* kind = goalKindName(goal.kind);
    switch (goal.kind) {
      case GoalKind::Reach:
      case GoalKind::Avoid:
      case GoalKind::StayIn:
        entry[kind] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
        break;
      case GoalKind::OnGround:
        // Two numbers in braces make a JSON array. A span of one frame is written as a plain
        // number, so [5, 5] comes back as 5, which readFrames takes as the same span.
        entry[kind] = goal.from == goal.until ? nlohmann::json(goal.from) : nlohmann::json{goal.from, goal.until};
        break;
      case GoalKind::KeepMoving: entry[kind] = goal.mostStill; break;
      case GoalKind::StayInLevel: entry[kind] = true; break;
    }
    if (goal.kind == GoalKind::Reach) {
      if (goal.from != 0) entry["from"] = goal.from;
      // The deadline is written even where the level gave none, so the entry keeps it when read
      // again; reading fails if the frame count is then smaller than it.
      entry["by"] = goal.until;
    }
    list.push_back(std::move(entry));
  }
  return list;
}
