#pragma once
// A search's answer checked from the outside: each run a report says a setting was proven under is played again
// as a plain level (its seed in place of the level's own, a start set of one direction in place of an object's),
// every object moved, and every goal of every object and the rule on solid scenery are judged frame by frame
// here, without the search's own trackers.

#include <string>

#include <nlohmann/json.hpp>

#include "level.h"

// The level with the entry's settings (report: the search's; entry: a proposal, a "sometimes" entry or the
// closest try) for its object or every member of its group.
Level withSettings(const Level& level, const nlohmann::json& report, const nlohmann::json& entry);

// What the level misses when played plainly: " objects[0].goals[1]", " objects[2] inside solid at frame 77", ...;
// empty when it meets everything. solidFor: the objects kept out of solid (the search's tuned ones that are no
// ghosts).
std::string missedWhenPlayed(const Level& level, const std::vector<size_t>& solidFor);

// Run `run` of the entry's proof, as a level of its own.
Level runOf(const Level& settled, const nlohmann::json& entry, size_t run);

// The tuned objects of the report that must keep out of solid.
std::vector<size_t> keptOutOfSolid(const Level& level, const nlohmann::json& report);

// For every run of the entry's proof, what it misses; "" when every run meets everything. Fails the calling test
// when the runs do not cover the random picks the level can make for its watched objects (coverage).
std::string missedUnderEveryRun(const Level& level, const nlohmann::json& report, const nlohmann::json& entry);

// How many of the entry's runs meet everything.
int heldRuns(const Level& level, const nlohmann::json& report, const nlohmann::json& entry);
