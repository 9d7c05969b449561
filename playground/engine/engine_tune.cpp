/*
 * Runs one worker's share of a parameter search and merges the workers' results, with JSON text in
 * and out. A TunerHandle reads the options, then builds the level, the search and the worker in
 * that order. step() plays a batch of tries, part() gives the results so far, and merge() or
 * mergeTuning() turns a list of parts into a report. When that report's "finishing" is not null,
 * its "found" and the report's "layersDone" go to finish(), and the parts are merged again
 * afterwards. Exceptions become an "error" answer; one thrown during construction is kept in
 * error_ for later calls.
 */
#include "engine_tune.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "c_runtime_rand.h"
#include "level_error.h"
#include "linked_plugins.h"
#include "try_player.h"
#include "tuning_results.h"

using nlohmann::json;

namespace {

// As the command line: the name the loader gives the level in its messages.
const std::string kLevelPath = "level.json";
constexpr int64_t kMostWorkers = 256;
constexpr int64_t kLevelObjects = 64;

// A missing key and a null both give the fallback, which is not checked against the range. Both
// bounds are allowed, and 3.0 is refused because it parses as a floating-point number. An integer
// too large for int64_t turns negative in get and still fails, since no caller's lowest is below
// 0.
int64_t option(const json& options, const char* key, int64_t fallback, int64_t lowest, int64_t highest) {
  if (!options.contains(key) || options[key].is_null()) return fallback;
  const json& value = options[key];
  if (!value.is_number_integer() || value.get<int64_t>() < lowest || value.get<int64_t>() > highest) {
    throw std::invalid_argument(std::string("options.") + key + ": expected a whole number from " +
                                std::to_string(lowest) + " to " + std::to_string(highest) + ", found " + value.dump());
  }
  return value.get<int64_t>();
}

json optionsFrom(const std::string& text) {
  json options = json::parse(text);
  // Without this check a list or a number would pass as options with nothing set, because
  // contains() answers false for them.
  if (!options.is_object()) throw std::invalid_argument("options: expected an object");
  return options;
}

std::unique_ptr<Level> levelFrom(const std::string& text, const json& options) {
  const int64_t maxObjects = option(options, "maxObjects", kLevelObjects, 1, 100000);
  return std::make_unique<Level>(parseLevel(text, kLevelPath, static_cast<size_t>(maxObjects)));
}

std::unique_ptr<TuningSearch> searchFor(const Level& level, const std::string& object, const json& options) {
  const uint64_t maxTries = static_cast<uint64_t>(
      option(options, "maxTries", static_cast<int64_t>(kDefaultMaxTries), 1, static_cast<int64_t>(kMostTries)));
  return std::make_unique<TuningSearch>(level, searchTarget(level, object), kLinkedPluginDir, maxTries);
}

json failure(const std::exception& error) { return {{"error", error.what()}}; }

// The engine's other runs share the C library's generator: a try starts it afresh, and it is put back after.
class GeneratorKept {
 public:
  GeneratorKept() : state_(cRuntimeRandState()) {}
  // Runs on a throw as well, so a failed call leaves the generator as it found it.
  ~GeneratorKept() { std::srand(state_); }

 private:
  unsigned int state_;
};

// The search's report from the workers' parts (a JSON list of TunerHandle::part()'s), as mergeTuning answers it.
json mergedReport(const TuningSearch& search, const std::string& parts) {
  const json list = json::parse(parts);
  // An empty list would leave the starting values below untouched and so count as all layers done
  // and finished.
  if (!list.is_array() || list.empty()) throw std::invalid_argument("parts: expected a list of the workers' parts");
  TuningResults merged(search);
  // Only layers that all the parts have done count: parts with 5, 3 and 4 layers done give 3. It
  // starts at the plan's full number so that the first part can only lower it.
  size_t layersDone = search.plan().layers().size();
  bool finished = true;
  for (const json& part : list) {
    // The parser stores whole numbers from 0 up as unsigned, so a negative layersDone is refused
    // here.
    if (!part.is_object() || !part.contains("layersDone") || !part["layersDone"].is_number_unsigned() ||
        !part.contains("finished") || !part["finished"].is_boolean()) {
      throw std::invalid_argument("parts: not a part of this search");
    }
    merged.merge(TuningResults::fromPart(search, part));
    layersDone = std::min(layersDone, part["layersDone"].get<size_t>());
    finished = finished && part["finished"].get<bool>();
  }
  const bool over = searchIsOver(merged, layersDone, search.plan());
  // Plays left to finish are counted only once the search is over; until then the report gives
  // "finishing" as null.
  const size_t plays = over ? merged.finishing(layersDone).size() : 0;
  json report = merged.report(layersDone, over && (finished || plays == 0));
  report["over"] = over;
  report["layersDone"] = layersDone;
  // "found" is the merged part, from which finish() works out the list of plays again, so each
  // worker given it with the same layersDone starts from the same list.
  report["finishing"] = over && !finished && plays > 0 ? json{{"plays", plays}, {"found", merged.part()}} : json();
  return report;
}

}  // namespace

TunerHandle::TunerHandle(const std::string& levelText, const std::string& object, const std::string& options) {
  try {
    const json settings = optionsFrom(options);
    level_ = levelFrom(levelText, settings);
    start(object, settings);
  } catch (const std::exception& error) {
    error_ = error.what();
  }
}

TunerHandle::TunerHandle(Level level, const std::string& object, const std::string& options) {
  try {
    level_ = std::make_unique<Level>(std::move(level));
    start(object, optionsFrom(options));
  } catch (const std::exception& error) {
    error_ = error.what();
  }
}

// Neither the search nor the worker is built, so the handle's calls answer with this reason.
std::unique_ptr<TunerHandle> TunerHandle::refused(std::string why) {
  std::unique_ptr<TunerHandle> handle(new TunerHandle());
  handle->error_ = std::move(why);
  return handle;
}

void TunerHandle::start(const std::string& object, const json& options) {
  const GeneratorKept kept;
  const int64_t workers = option(options, "workers", 1, 1, kMostWorkers);
  // The range depends on the number of workers, which is why that is read first: 4 workers allow 0
  // to 3, and the default of 1 allows only 0.
  const int64_t worker = option(options, "worker", 0, 0, workers - 1);
  search_ = searchFor(*level_, object, options);
  // The worker is built over the search, so the search has to exist first and stay in place.
  worker_ = std::make_unique<TuningWorker>(*search_, static_cast<uint32_t>(worker), static_cast<uint32_t>(workers));
}

TunerHandle::~TunerHandle() = default;

std::string TunerHandle::plan() const {
  if (!search_) return json{{"error", error_}}.dump();
  const LevelObject& object = level_->objects[search_->object()];
  json tuned = json::array(), layers = json::array();
  for (const TunedParameter& parameter : search_->space().parameters()) tuned.push_back(parameter.key);
  for (const PlanLayer& layer : search_->plan().layers()) {
    layers.push_back({{"changed", layer.changed}, {"tries", layer.count}, {"whole", layer.whole()}});
  }
  const GeneratorKept kept;
  // "runs" is the number of scenarios prepared for the plan's first candidate. Preparing happens
  // under the guard above, so asking for the plan does not disturb other runs.
  const size_t runs = TryPlayer(*search_).prepare(search_->plan().candidate(0)).scenarios.size();
  json plan = {{"object", search_->object()},     {"name", object.name},
               {"plugin", object.plugin},         {"members", search_->target().members},
               {"tuned", std::move(tuned)},       {"space", search_->space().size()},
               {"planned", search_->plan().size()}, {"exhaustive", search_->exhaustive()},
               {"runs", runs},                     {"layers", std::move(layers)},
               {"maxSeconds", kDefaultMaxSeconds}};
  if (!search_->target().group.empty()) plan["group"] = search_->target().group;
  return plan.dump();
}

std::string TunerHandle::step(uint32_t maxTries) {
  if (!worker_) return json{{"error", error_}}.dump();
  try {
    const GeneratorKept kept;
    const WorkerProgress progress = worker_->step(maxTries);
    // "done" looks at this worker's layers alone; whether the whole search is over is decided in
    // mergedReport() from all the parts.
    return json{{"tried", progress.tried},
                {"layer", progress.layer},
                {"layerDone", progress.layerDone},
                {"layersDone", worker_->layersDone()},
                {"done", worker_->layersDone() >= search_->plan().layers().size()},
                {"finished", progress.finished}}
        .dump();
  } catch (const std::exception& error) {
    return failure(error).dump();
  }
}

std::string TunerHandle::finish(const std::string& found, uint32_t layersDone) {
  if (!worker_) return json{{"error", error_}}.dump();
  try {
    const GeneratorKept kept;
    std::vector<FinishingPlay> plays = TuningResults::fromPart(*search_, json::parse(found)).finishing(layersDone);
    // Counted before the move below, which gives the list away.
    const size_t count = plays.size();
    worker_->finish(std::move(plays));
    // Set only after the worker has taken the list, so a throw above leaves it as it was.
    finishing_ = true;
    return json{{"plays", count}}.dump();
  } catch (const std::exception& error) {
    return failure(error).dump();
  }
}

std::string TunerHandle::part() const {
  if (!worker_) return json{{"error", error_}}.dump();
  json part = worker_->results().part();
  // mergedReport() refuses a part without these two fields, which the results do not take from the
  // handle by themselves.
  part["layersDone"] = worker_->layersDone();
  part["finished"] = finishing_;
  return part.dump();
}

// Only the parts in the list are merged: this handle's own results count only if its part() is
// among them.
std::string TunerHandle::merge(const std::string& parts) const {
  if (!search_) return json{{"error", error_}}.dump();
  try {
    const GeneratorKept kept;
    return mergedReport(*search_, parts).dump();
  } catch (const std::exception& error) {
    return failure(error).dump();
  }
}

// Does the work of merge() without a handle, rebuilding the search from the texts. They have to be
// the ones the workers were given, since the parts are read against this search and its plan.
std::string mergeTuning(const std::string& levelText, const std::string& object, const std::string& options,
                        const std::string& parts) {
  try {
    const GeneratorKept kept;
    const json settings = optionsFrom(options);
    const std::unique_ptr<Level> level = levelFrom(levelText, settings);
    return mergedReport(*searchFor(*level, object, settings), parts).dump();
  } catch (const std::exception& error) {
    return failure(error).dump();
  }
}
