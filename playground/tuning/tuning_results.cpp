/*
 * Sorts the outcomes of tries into settings that met the goals, settings that met them under some
 * runs, and the single closest miss, then carries them between workers as JSON and writes the
 * report. Everything enters through add, also when parts are merged or read back, so the same
 * order and limits hold wherever a try was played. The finishing round is not stored as a list:
 * finishing and report each derive it from met_ and layersDone, and probes_ and measured_ are
 * keyed by position in it. Their entries therefore fit only as long as met_ and layersDone stay as
 * they were when the plays were handed out.
 */
#include "tuning_results.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "level_words.h"

using nlohmann::json;

namespace {

// Paths as hexadecimal text: JavaScript's numbers would round them.
std::string pathText(uint64_t path) {
  // Sixteen digits and the terminating zero. Each half is padded to eight digits, so 0x1f becomes
  // fifteen zeros short of two: "000000000000001f".
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", static_cast<unsigned>(path >> 32), static_cast<unsigned>(path));
  return text;
}

// Accepts exactly what pathText writes. The check comes before stoull because that would also take
// leading blanks, a sign or an "0x"; sixteen hexadecimal digits always fit 64 bits, so it cannot
// overflow.
uint64_t pathFrom(const json& entry) {
  const std::string text = entry.get<std::string>();
  if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos) {
    throw std::invalid_argument("not a path");
  }
  return std::stoull(text, nullptr, 16);
}

// Compared as signed 64-bit numbers, so a negative object read from a part matches nothing instead
// of wrapping round. Null when the object is not watched.
const Watch* watchOf(const TuningSearch& search, int64_t object) {
  for (const Watch& watch : search.watches()) {
    if (static_cast<int64_t>(watch.object) == object) return &watch;
  }
  return nullptr;
}

// The rule on solid scenery counts as a goal only where the watch has it; other numbers index the
// watch's joined list, its own goals and then its group's.
bool isGoalOf(const TuningSearch& search, int64_t object, int64_t goal) {
  const Watch* watch = watchOf(search, object);
  return watch && (goal == kSolidRule ? watch->solid : goal >= 0 && goal < static_cast<int64_t>(watch->goals.size()));
}

// Bounds the index before it reaches the plan, since the ranking and the report look up the
// candidate by it.
uint64_t indexFrom(const TuningSearch& search, const json& entry) {
  const uint64_t index = entry.get<uint64_t>();
  if (index >= search.plan().size()) throw std::invalid_argument("not a try of this search");
  return index;
}

// What run `run` of a setting played, in words: "as the level plays", "seed 12345, walker starting left".
std::string runWords(const TuningSearch& search, const RandomPicks& picks, size_t run) {
  // A run number read from a part is checked only against the count in that same part, so one past
  // this setting's scenarios falls back to these words too.
  if (run == 0 || run >= picks.scenarios.size()) return "as the level plays";
  const Scenario& scenario = picks.scenarios[run];
  std::string words = scenario.seed ? "seed " + std::to_string(*scenario.seed) : "";
  for (const auto& [object, dir] : scenario.startDirections) {
    words += (words.empty() ? "" : ", ") + search.level().objects[object].name + " starting " + directionName(dir);
  }
  return words;
}

// Under what a setting was proven: in words, and each run as the level it plays (a seed in place of the level's
// own, or none; a start set of one direction in place of an object's own), so that anyone can play it again.
json proofOf(const TuningSearch& search, const RandomPicks& picks) {
  // Two different lists: starts holds the sets of directions that were covered, once for the
  // setting, while each run holds the one direction it forces on an object.
  json starts = json::array(), runs = json::array();
  for (const auto& [object, key, directions] : picks.startDirections) {
    starts.push_back({{"object", object}, {"key", key}, {"directions", directions}});
  }
  for (const Scenario& scenario : picks.scenarios) {
    json forced = json::array();
    for (const auto& [object, dir] : scenario.startDirections) forced.push_back({{"object", object}, {"direction", dir}});
    // A run without a seed of its own is written with a null seed, which keeps it apart from seed
    // 0.
    runs.push_back({{"seed", scenario.seed ? json(*scenario.seed) : json()}, {"starts", std::move(forced)}});
  }
  return {{"text", proofText(picks, search.level())}, {"seeds", picks.seeds},
          {"startDirections", std::move(starts)}, {"runs", std::move(runs)}};
}

// The goal a miss or a clearance names, in the report's words: {object, goal, kind} with "group" for a group's
// goal, and goal null for the rule on solid scenery.
json goalWords(const TuningSearch& search, int32_t object, int32_t goal) {
  // Dereferenced without a test, so the object must be a watched one; fromPart checks this with
  // isGoalOf before it keeps a miss or a clearance.
  const Watch& watch = *watchOf(search, object);
  json words = {{"object", object}, {"name", search.level().objects[static_cast<size_t>(object)].name}};
  if (goal == kSolidRule) {
    words["goal"] = nullptr;
    words["kind"] = "insideSolid";
    return words;
  }
  const size_t g = static_cast<size_t>(goal);
  // Numbers from ownGoals on belong to the group and are counted from 0 again: with 2 own goals,
  // goal 3 is the group's goal 1.
  if (g < watch.ownGoals) {
    words["goal"] = goal;
  } else {
    words["group"] = search.level().objects[watch.object].group;
    words["goal"] = g - watch.ownGoals;
  }
  words["kind"] = goalKindName(watch.goals[g].kind);
  return words;
}

}  // namespace

// Margins are not known while tries come in, so all rank with margin 0 and the order falls to the
// number of changes, their size and the index.
RankKey TuningResults::rankOf(uint64_t index) const {
  return search_->rank(search_->plan().candidate(index), index, 0.0);
}

// Keeps one record for each path, so that settings which move the target alike take a single place
// in the short list. Held under more runs is better, then the better rank.
void TuningResults::keepSometimes(const TryRecord& record) {
  const auto better = [&](const TryRecord& a, const TryRecord& b) {
    if (a.outcome.held != b.outcome.held) return a.outcome.held > b.outcome.held;
    return rankOf(a.index) < rankOf(b.index);
  };
  const auto same = std::find_if(sometimes_.begin(), sometimes_.end(),
                                 [&](const TryRecord& kept) { return kept.outcome.path == record.outcome.path; });
  // The old record is taken out before the new one is placed, because a better record may belong
  // further up the list.
  if (same != sometimes_.end()) {
    if (!better(record, *same)) return;
    sometimes_.erase(same);
  }
  sometimes_.insert(std::upper_bound(sometimes_.begin(), sometimes_.end(), record, better), record);
  // The list is sorted best first, so the one dropped is the worst, which may be the record just
  // added.
  if (sometimes_.size() > kMaxProposals) sometimes_.pop_back();
}

// Files an outcome by how far it got: met under every run, met at least as the level plays (held
// above 0), or missed there. Every call counts as a try, also for an index that is already kept.
void TuningResults::add(uint64_t index, const TryOutcome& outcome) {
  ++tried_;
  const TryRecord record{index, outcome};
  if (outcome.met) {
    const MetRecord met{index, outcome.path};
    const auto at = std::lower_bound(met_.begin(), met_.end(), index,
                                     [](const MetRecord& kept, uint64_t i) { return kept.index < i; });
    // A setting already kept is not entered twice, as happens when merged parts overlap.
    if (at != met_.end() && at->index == index) return;
    met_.insert(at, met);
    // Ascending by index, so the last is the latest in the plan: the lowest indexes stay, in
    // whatever order they arrive.
    if (met_.size() > kMostMetKept) met_.pop_back();
  } else if (outcome.held > 0) {
    keepSometimes(record);
  } else if (!closest_ || closer(record, *closest_)) {
    closest_ = record;
  }
}

// A later miss wins before distance is looked at: missing at frame 300 by 50 beats missing at
// frame 200 by 1.
bool TuningResults::closer(const TryRecord& a, const TryRecord& b) const {
  if (a.outcome.miss.frame != b.outcome.miss.frame) return a.outcome.miss.frame > b.outcome.miss.frame;
  if (a.outcome.miss.distance != b.outcome.miss.distance) return a.outcome.miss.distance < b.outcome.miss.distance;
  return rankOf(a.index) < rankOf(b.index);
}

// add counts each record it is given, though a part holds far fewer records than tries, so the
// true sum is taken first and put back at the end.
void TuningResults::merge(const TuningResults& other) {
  const uint64_t tried = tried_ + other.tried_;
  // A met record keeps only its index and path, which is all add reads of a met outcome; the run
  // counts are filler.
  for (const MetRecord& record : other.met_) add(record.index, TryOutcome{true, {}, 0, 1, 1, record.path});
  for (const TryRecord& record : other.sometimes_) add(record.index, record.outcome);
  if (other.closest_) add(other.closest_->index, other.closest_->outcome);
  for (const auto& [k, held] : other.probes_) probes_[k] = held;
  for (const auto& [k, measured] : other.measured_) measured_[k] = measured;
  tried_ = tried;
}

// Entries are plain arrays read back by position in fromPart, so the two must change together. The
// miss of a "sometimes" record is left out, as neither its ranking nor the report uses it.
json TuningResults::part() const {
  json met = json::array(), sometimes = json::array(), probes = json::array(), measured = json::array();
  for (const MetRecord& record : met_) met.push_back({record.index, pathText(record.path)});
  for (const TryRecord& record : sometimes_) {
    sometimes.push_back({record.index, record.outcome.held, record.outcome.runs, pathText(record.outcome.path)});
  }
  json closest;
  if (closest_) {
    const TryOutcome& o = closest_->outcome;
    closest = {closest_->index, o.miss.object, o.miss.goal, o.miss.frame, o.miss.distance, o.run, o.runs, pathText(o.path)};
  }
  for (const auto& [k, held] : probes_) probes.push_back({k, held});
  for (const auto& [k, measurement] : measured_) {
    // Stays null when a run of the measured proposal missed; an empty array means it was measured
    // and had no clearances.
    json list;
    if (measurement) {
      list = json::array();
      for (const Clearance& c : *measurement) list.push_back({c.object, c.goal, c.room, c.inFrames});
    }
    measured.push_back({k, std::move(list)});
  }
  return {{"tried", tried_}, {"met", std::move(met)}, {"sometimes", std::move(sometimes)}, {"closest", std::move(closest)},
          {"probes", std::move(probes)}, {"measured", std::move(measured)}};
}

// Reads what part writes, checking the tries and goals it names against this search, because they
// are later used to look up candidates and watches.
TuningResults TuningResults::fromPart(const TuningSearch& search, const json& part) {
  TuningResults results(search);
  try {
    for (const json& entry : part.at("met")) {
      if (entry.size() != 2) throw std::invalid_argument("not a try of this search");
      results.add(indexFrom(search, entry.at(0)), TryOutcome{true, {}, 0, 1, 1, pathFrom(entry.at(1))});
    }
    for (const json& entry : part.at("sometimes")) {
      // at throws on an entry that is too short, so the size test below is there for entries that
      // are too long.
      const int32_t held = entry.at(1).get<int32_t>(), runs = entry.at(2).get<int32_t>();
      // Held under at least one run but not all: 16 of 16 would be a met setting, and 0 a
      // candidate for the closest.
      if (entry.size() != 4 || held < 1 || runs <= held || runs > 1024) throw std::invalid_argument("not a try of this search");
      TryOutcome outcome{false, {}, 0, runs, held, pathFrom(entry.at(3))};
      results.add(indexFrom(search, entry.at(0)), outcome);
    }
    if (const json& entry = part.at("closest"); !entry.is_null()) {
      const int32_t object = entry.at(1).get<int32_t>(), goal = entry.at(2).get<int32_t>();
      const int32_t run = entry.at(5).get<int32_t>(), runs = entry.at(6).get<int32_t>();
      if (entry.size() != 8 || !isGoalOf(search, object, goal) || run < 0 || run >= runs || runs > 1024) {
        throw std::invalid_argument("no goal of this search");
      }
      const Miss miss{object, goal, entry.at(3).get<int32_t>(), entry.at(4).get<double>()};
      results.add(indexFrom(search, entry.at(0)), TryOutcome{false, miss, run, runs, 0, pathFrom(entry.at(7))});
    }
    for (const json& entry : part.at("probes")) results.probes_[entry.at(0).get<size_t>()] = entry.at(1).get<bool>();
    for (const json& entry : part.at("measured")) {
      std::optional<Measurement> measurement;
      if (!entry.at(1).is_null()) {
        measurement.emplace();
        for (const json& c : entry.at(1)) {
          const int32_t object = c.at(0).get<int32_t>(), goal = c.at(1).get<int32_t>();
          // The rule on solid scenery can be missed but has no clearance, so it is accepted above
          // and refused here.
          if (!isGoalOf(search, object, goal) || goal == kSolidRule) throw std::invalid_argument("no goal of this search");
          measurement->push_back({object, goal, c.at(2).get<int32_t>(), c.at(3).get<bool>()});
        }
      }
      results.measured_[entry.at(0).get<size_t>()] = std::move(measurement);
    }
    // Set last, because the calls to add above have counted only the records in the part.
    results.tried_ = part.at("tried").get<uint64_t>();
  } catch (const json::exception&) {
    // Missing keys and wrong types surface as the JSON library's own exceptions; they are turned
    // into the one type callers are promised. The invalid_argument errors thrown above pass
    // through unchanged.
    throw std::invalid_argument("not a part of this search");
  }
  return results;
}

// A play's position in the returned list is the k that addProbe and addMeasurement expect.
std::vector<FinishingPlay> TuningResults::finishing(size_t layersDone) const {
  return finishingPlays(*search_, chooseProposals(*search_, met_), KnownSettings(*search_, met_, layersDone));
}

// Writes a report at any point of the search. Margins and clearances appear only when every
// finishing play has its result; otherwise finished is dropped and they stay null.
json TuningResults::report(size_t layersDone, bool finished) const {
  const TuningSearch& search = *search_;
  const LevelObject& object = search.level().objects[search.object()];
  const std::vector<Proposal> chosen = chooseProposals(search, met_);
  KnownSettings known(search, met_, layersDone);
  // Listed before any probe is added to known, as in finishing, so that position k means the same
  // play in both.
  const std::vector<FinishingPlay> plays = finishingPlays(search, chosen, known);
  std::vector<std::optional<Measurement>> measured(chosen.size());
  // Ends at the first play without a result. A measurement that is there but empty, because a run
  // missed, still counts as played.
  for (size_t k = 0; k < plays.size() && finished; ++k) {
    if (plays[k].measure) {
      const auto found = measured_.find(k);
      finished = found != measured_.end();
      if (finished) measured[plays[k].proposal] = found->second;
    } else {
      const auto found = probes_.find(k);
      finished = found != probes_.end();
      if (finished) known.add(plays[k].setting, found->second);
    }
  }
  json tuned = json::array();
  for (const TunedParameter& parameter : search.space().parameters()) tuned.push_back(parameter.key);
  // Used only for prepare, which says under which runs a setting is covered; playRun is not called
  // on it.
  TryPlayer player(search);
  // Adds the setting's parameters to the fields the caller has put in entry. For a group each
  // member is listed as well, since members share the tuned values but may differ in the rest.
  const auto settingJson = [&](const Setting& setting, json entry) {
    entry["params"] = search.params(setting, search.object());
    entry["changed"] = search.changed(setting);
    if (!search.target().group.empty()) {
      json members = json::array();
      for (const size_t member : search.target().members) {
        members.push_back({{"object", member}, {"name", search.level().objects[member].name},
                           {"params", search.params(setting, member)}});
      }
      entry["members"] = std::move(members);
    }
    return entry;
  };

  std::vector<std::pair<RankKey, json>> ranked;
  for (size_t k = 0; k < chosen.size(); ++k) {
    const Setting setting = search.plan().candidate(chosen[k].index);
    json entry = settingJson(setting, json::object());
    entry["proof"] = proofOf(search, player.prepare(setting));
    double margin = chosen[k].margin;
    entry["margin"] = nullptr;
    entry["clearance"] = nullptr;
    if (finished) {
      // Worked out again now that known holds the probes; the margin chosen earlier is replaced,
      // which can change the order of the proposals.
      const auto margins = marginsOf(search, setting, known);
      margin = roomOf(search, setting, margins);
      json named = json::object();
      for (size_t p = 0; p < margins.size(); ++p) {
        if (!margins[p]) continue;
        const TunedParameter& parameter = search.space().parameters()[p];
        // Values are stored unsigned but spins are signed, so 0xFFFFFFFB must be shown as -5.
        named[parameter.key] = {static_cast<int32_t>(parameter.values[margins[p]->first]),
                                static_cast<int32_t>(parameter.values[margins[p]->second])};
      }
      entry["margin"] = std::move(named);
      if (measured[k] && !measured[k]->empty()) {
        // Rooms are compared as bare numbers whatever their unit, so 3 frames come before 5
        // pixels; the unit only decides the key written.
        const Clearance& least = *std::min_element(measured[k]->begin(), measured[k]->end(),
                                                   [](const Clearance& a, const Clearance& b) { return a.room < b.room; });
        json words = goalWords(search, least.object, least.goal);
        words[least.inFrames ? "frames" : "pixels"] = least.room;
        entry["clearance"] = std::move(words);
      }
    }
    ranked.push_back({search.rank(setting, chosen[k].index, margin), std::move(entry)});
  }
  // Compares the keys alone, so the JSON entries take no part in the order.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  json proposals = json::array();
  for (auto& [key, entry] : ranked) proposals.push_back(std::move(entry));

  json sometimes = json::array();
  for (const TryRecord& record : sometimes_) {
    const Setting setting = search.plan().candidate(record.index);
    json entry = settingJson(setting, {{"held", record.outcome.held}, {"runs", record.outcome.runs}});
    entry["proof"] = proofOf(search, player.prepare(setting));
    // Wraps the text proofOf has just written, giving for example "holds under 11 of 16 runs
    // (...)".
    entry["proof"]["text"] = "holds under " + std::to_string(record.outcome.held) + " of " +
                             std::to_string(record.outcome.runs) + " runs (" + entry["proof"]["text"].get<std::string>() + ")";
    sometimes.push_back(std::move(entry));
  }

  json closest;
  // Settings listed under "sometimes" do not suppress it; a proposal does.
  if (proposals.empty() && closest_) {
    const TryOutcome& outcome = closest_->outcome;
    const Setting setting = search.plan().candidate(closest_->index);
    closest = settingJson(setting, goalWords(search, outcome.miss.object, outcome.miss.goal));
    closest["frame"] = outcome.miss.frame;
    closest["under"] = runWords(search, player.prepare(setting), static_cast<size_t>(outcome.run));
    // Only a reach goal has a distance to tell, rounded to hundredths: 12.3456 becomes 12.35.
    if (closest["kind"] == "reach") closest["distance"] = std::round(outcome.miss.distance * 100.0) / 100.0;
  }
  json report = {{"object", search.object()},
                 {"name", object.name},
                 {"plugin", object.plugin},
                 {"tuned", std::move(tuned)},
                 {"space", search.space().size()},
                 {"tried", tried_},
                 {"search", search.exhaustive() ? "exhaustive" : "sampled"},
                 {"complete", finished && searchIsOver(*this, layersDone, search.plan())},
                 {"proposals", std::move(proposals)},
                 {"sometimes", std::move(sometimes)},
                 {"closest", std::move(closest)}};
  if (!search.target().group.empty()) report["group"] = search.target().group;
  return report;
}

// Counts the proposals that would be chosen, not the settings that met the goals, so many met
// settings alone need not end the search.
bool searchIsOver(const TuningResults& results, size_t layersDone, const CandidatePlan& plan) {
  return layersDone >= plan.layers().size() ||
         chooseProposals(results.search(), results.met()).size() >= kMaxProposals;
}
