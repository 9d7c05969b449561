/*
 * Keeps a short ranked list of successes and the single best failure while tries come in. Merging
 * and reading a part back both go through the same insertion as a fresh try, so ranking and the
 * removal of repeated paths follow one rule; the count of tries is then set separately. The report
 * turns the kept indexes back into settings through the search.
 */
#include "tuning_results.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <tuple>

using nlohmann::json;

void TuningResults::add(uint64_t index, const TryOutcome& outcome) {
  ++tried_;
  const TryRecord record{index, outcome};
  if (outcome.met) {
    const RankKey key = search_->rank(index);
    const auto same = std::find_if(proposals_.begin(), proposals_.end(),
                                   [&](const TryRecord& kept) { return kept.outcome.path == outcome.path; });
    if (same != proposals_.end()) {
      // When two successes share a path, the better ranked one stays. A newcomer that wins removes
      // the old record first and then takes its own place by rank, which may be further up.
      if (search_->rank(same->index) < key) return;
      proposals_.erase(same);
    }
    // Finds the first kept record that the new one beats, so the list stays in rank order. With
    // five kept and none beaten, the position is 5 and the record is dropped.
    auto at = std::find_if(proposals_.begin(), proposals_.end(),
                           [&](const TryRecord& kept) { return key < search_->rank(kept.index); });
    if (at - proposals_.begin() < static_cast<std::ptrdiff_t>(kMaxProposals)) proposals_.insert(at, record);
    if (proposals_.size() > kMaxProposals) proposals_.pop_back();
  } else if (!closest_ || closer(record, *closest_)) {
    closest_ = record;
  }
}

bool TuningResults::closer(const TryRecord& a, const TryRecord& b) const {
  if (a.outcome.frame != b.outcome.frame) return a.outcome.frame > b.outcome.frame;
  // Misses of other goals carry distance 0, so at the same frame they come before a reach goal
  // missed by 3 pixels.
  if (a.outcome.distance != b.outcome.distance) return a.outcome.distance < b.outcome.distance;
  return search_->rank(a.index) < search_->rank(b.index);
}

void TuningResults::merge(const TuningResults& other) {
  // Worked out beforehand because each add below counts a try. With 100 tries here and 50 there,
  // five proposals and a closest would leave 106 instead of 150.
  const uint64_t tried = tried_ + other.tried_;
  for (const TryRecord& record : other.proposals_) add(record.index, record.outcome);
  if (other.closest_) add(other.closest_->index, other.closest_->outcome);
  tried_ = tried;
}

namespace {

// The path as hexadecimal text: JavaScript's numbers would round it.
json recordJson(const TryRecord& record) {
  char path[17];
  // Two zero-padded halves of eight digits make the 16 characters that reading back requires, plus
  // the terminator.
  std::snprintf(path, sizeof path, "%08x%08x", static_cast<unsigned>(record.outcome.path >> 32),
                static_cast<unsigned>(record.outcome.path));
  return {record.index, record.outcome.met, record.outcome.goal, record.outcome.frame, record.outcome.distance, path};
}

TryRecord recordFrom(const json& entry, const TuningSearch& search) {
  const uint64_t planSize = search.plan().size();
  const int64_t goals = static_cast<int64_t>(search.level().objects[search.object()].goals.size());
  // The size is tested before any element is read, and the index against the plan because ranking
  // looks the candidate up there.
  if (!entry.is_array() || entry.size() != 6 || !entry[0].is_number_unsigned() || entry[0].get<uint64_t>() >= planSize ||
      !entry[5].is_string() || entry[5].get<std::string>().size() != 16) {
    throw std::invalid_argument("not a try of this search");
  }
  const std::string path = entry[5].get<std::string>();
  // The conversion below would also accept a sign, leading spaces or an 0x prefix; 16 plain digits
  // always fit in 64 bits.
  if (path.find_first_not_of("0123456789abcdef") != std::string::npos) throw std::invalid_argument("not a path");
  const bool met = entry[1].get<bool>();
  const int64_t goal = entry[2].get<int64_t>();
  // A success must carry -1 and a failure a valid goal index, since the report uses it to look up
  // the goal.
  if (met ? goal != -1 : goal < 0 || goal >= goals) throw std::invalid_argument("no goal of this search");
  return {entry[0].get<uint64_t>(),
          {met, static_cast<int32_t>(goal), entry[3].get<int32_t>(), entry[4].get<double>(),
           std::stoull(path, nullptr, 16)}};
}

}  // namespace

json TuningResults::part() const {
  json proposals = json::array();
  for (const TryRecord& record : proposals_) proposals.push_back(recordJson(record));
  return {{"tried", tried_}, {"proposals", std::move(proposals)}, {"closest", closest_ ? recordJson(*closest_) : json()}};
}

TuningResults TuningResults::fromPart(const TuningSearch& search, const json& part) {
  TuningResults results(search);
  try {
    for (const json& entry : part.at("proposals")) {
      const TryRecord record = recordFrom(entry, search);
      results.add(record.index, record.outcome);
    }
    if (!part.at("closest").is_null()) {
      const TryRecord record = recordFrom(part.at("closest"), search);
      results.add(record.index, record.outcome);
    }
    // Set last, replacing the count that the adds above ran up.
    results.tried_ = part.at("tried").get<uint64_t>();
  } catch (const json::exception&) {
    // Missing keys and wrong types surface as JSON exceptions and become the one type callers are
    // told to expect.
    throw std::invalid_argument("not a part of this search");
  }
  return results;
}

json TuningResults::report() const {
  const LevelObject& object = search_->level().objects[search_->object()];
  json tuned = json::array();
  for (const TunedParameter& parameter : search_->space().parameters()) tuned.push_back(parameter.key);
  json proposals = json::array();
  for (const TryRecord& record : proposals_) {
    proposals.push_back({{"params", search_->params(record.index)}, {"changed", search_->changed(record.index)}});
  }
  json closest;
  if (proposals_.empty() && closest_) {
    const TryOutcome& outcome = closest_->outcome;
    // The index is valid because only failed tries become the closest.
    const Goal& goal = object.goals[static_cast<size_t>(outcome.goal)];
    closest = {{"params", search_->params(closest_->index)},
               {"changed", search_->changed(closest_->index)},
               {"goal", outcome.goal},
               {"kind", goalKindName(goal.kind)},
               {"frame", outcome.frame}};
    // Rounded to two decimals: 12.3456 is reported as 12.35.
    if (goal.kind == GoalKind::Reach) closest["distance"] = std::round(outcome.distance * 100.0) / 100.0;
  }
  return {{"object", search_->object()},
          {"name", object.name},
          {"plugin", object.plugin},
          {"tuned", std::move(tuned)},
          {"space", search_->space().size()},
          {"tried", tried_},
          {"search", search_->exhaustive() ? "exhaustive" : "sampled"},
          {"proposals", std::move(proposals)},
          {"closest", std::move(closest)}};
}

bool searchIsOver(const TuningResults& results, size_t layersDone, const CandidatePlan& plan) {
  return results.proposals().size() >= kMaxProposals || layersDone >= plan.layers().size();
}
