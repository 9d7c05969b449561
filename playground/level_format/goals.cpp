/*
 * Reads an object's goals and tunable names from a level, answers where a point lies relative to a
 * goal's region, and writes goals back as JSON. readGoals checks the count and passes each item to
 * readGoal, which finds the kind and then reads its region. goalKindName supplies the keys for
 * reading and for writing, which keeps goalsJson and readGoals in step.
 */
#include "goals.h"

#include <algorithm>
#include <cmath>

#include "json_node.h"

namespace {

constexpr GoalKind kKinds[] = {GoalKind::Reach, GoalKind::Avoid, GoalKind::StayIn};

Region readRegion(const JsonNode& node) {
  node.requireObject({"x", "y", "width", "height"});
  Region region;
  region.x = static_cast<int32_t>(node["x"].integer(INT16_MIN, INT16_MAX));
  region.y = static_cast<int32_t>(node["y"].integer(INT16_MIN, INT16_MAX));
  // Sides of at least 1 mean that a region read here is never empty; the clamps in distanceFrom
  // rely on that, as their upper bound must not fall below the lower.
  region.width = static_cast<int32_t>(node["width"].integer(1, kMaxRegionSide));
  region.height = static_cast<int32_t>(node["height"].integer(1, kMaxRegionSide));
  return region;
}

Goal readGoal(const JsonNode& node, int32_t frames) {
  node.requireObject({"reach", "avoid", "stayIn", "by"});
  Goal goal;
  int kinds = 0;
  for (const GoalKind kind : kKinds) {
    if (!node.has(goalKindName(kind))) continue;
    goal.kind = kind;
    ++kinds;
  }
  // Must come before the region is read: goal.kind holds the last kind found and is meaningful
  // only when exactly one was given.
  if (kinds != 1) node.fail("give one of \"reach\", \"avoid\" or \"stayIn\", with its region");
  goal.region = readRegion(node[goalKindName(goal.kind)]);
  goal.by = frames;
  if (node.has("by")) {
    if (goal.kind != GoalKind::Reach) node["by"].fail("only a \"reach\" goal takes \"by\"");
    goal.by = static_cast<int32_t>(node["by"].integer(0, frames));
  }
  return goal;
}

}  // namespace

bool Region::contains(int32_t px, int32_t py) const {
  // The far edges are outside: x 10 with width 5 covers 10 to 14. The sums are 64-bit so that they
  // cannot overflow.
  return int64_t{px} >= x && int64_t{px} < int64_t{x} + width && int64_t{py} >= y && int64_t{py} < int64_t{y} + height;
}

double Region::distanceFrom(int32_t px, int32_t py) const {
  // For x 10, width 5 and a point at 20 the nearest column is 14, so dx is 6; with dy 8 the
  // distance is 10.
  const int64_t nearestX = std::clamp<int64_t>(px, x, int64_t{x} + width - 1);
  const int64_t nearestY = std::clamp<int64_t>(py, y, int64_t{y} + height - 1);
  const int64_t dx = px - nearestX, dy = py - nearestY;
  // sqrt is correctly rounded on every platform, hypot is not: the same distance natively and on Windows.
  return std::sqrt(static_cast<double>(dx * dx + dy * dy));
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
  if (items.empty()) node.fail("name at least one parameter, or leave \"tune\" out to let the search change them all");
  std::vector<TuneName> names;
  // The path travels with the name, so a later complaint about it can still point to its place.
  for (const JsonNode& item : items) names.push_back({item.text(), item.path()});
  return names;
}

const char* goalKindName(GoalKind kind) {
  switch (kind) {
    case GoalKind::Reach: return "reach";
    case GoalKind::Avoid: return "avoid";
    case GoalKind::StayIn: return "stayIn";
  }
  return "reach";
}

nlohmann::json goalsJson(const std::vector<Goal>& goals) {
  nlohmann::json list = nlohmann::json::array();
  for (const Goal& goal : goals) {
    const Region& r = goal.region;
    nlohmann::json entry = {
        {goalKindName(goal.kind), {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}}};
    // Written for reach goals only, because readGoal refuses "by" on the other kinds and could not
    // read the result back.
    if (goal.kind == GoalKind::Reach) entry["by"] = goal.by;
    list.push_back(std::move(entry));
  }
  return list;
}
