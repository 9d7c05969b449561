#include "tuning_results.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

using nlohmann::json;

void TuningResults::add(uint64_t index, const TryOutcome& outcome) {
  ++tried_;
  const TryRecord record{index, outcome};
  if (outcome.met) {
    const RankKey key = search_->rank(index);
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
  if (a.outcome.distance != b.outcome.distance) return a.outcome.distance < b.outcome.distance;
  return search_->rank(a.index) < search_->rank(b.index);
}

void TuningResults::merge(const TuningResults& other) {
  const uint64_t tried = tried_ + other.tried_;
  for (const TryRecord& record : other.proposals_) add(record.index, record.outcome);
  if (other.closest_) add(other.closest_->index, other.closest_->outcome);
  tried_ = tried;
}

namespace {

json recordJson(const TryRecord& record) {
  return {record.index, record.outcome.met, record.outcome.goal, record.outcome.frame, record.outcome.distance};
}

TryRecord recordFrom(const json& entry, uint64_t planSize) {
  if (!entry.is_array() || entry.size() != 5 || !entry[0].is_number_unsigned() || entry[0].get<uint64_t>() >= planSize) {
    throw std::invalid_argument("not a try of this search");
  }
  return {entry[0].get<uint64_t>(),
          {entry[1].get<bool>(), entry[2].get<int32_t>(), entry[3].get<int32_t>(), entry[4].get<double>()}};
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
      const TryRecord record = recordFrom(entry, search.plan().size());
      results.add(record.index, record.outcome);
    }
    if (!part.at("closest").is_null()) {
      const TryRecord record = recordFrom(part.at("closest"), search.plan().size());
      results.add(record.index, record.outcome);
    }
    results.tried_ = part.at("tried").get<uint64_t>();
  } catch (const json::exception&) {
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
    const Goal& goal = object.goals[static_cast<size_t>(outcome.goal)];
    closest = {{"params", search_->params(closest_->index)},
               {"changed", search_->changed(closest_->index)},
               {"goal", outcome.goal},
               {"kind", goalKindName(goal.kind)},
               {"frame", outcome.frame}};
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
