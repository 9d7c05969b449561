#include "tune_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "level.h"
#include "level_error.h"
#include "report_file.h"
#include "parallel_search.h"
#include "tuning_results.h"
#include "tuning_search.h"

using nlohmann::json;

namespace {

std::string changes(const json& changed) {
  std::string text;
  for (const auto& [key, value] : changed.items()) text += (text.empty() ? "" : ", ") + key + " " + value.dump();
  return text.empty() ? "(its own settings)" : text;
}

std::string number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The C library's printf on Windows does not know every length modifier: whole numbers go as text.
void printReport(const json& report, double seconds) {
  const uint64_t tried = report["tried"].get<uint64_t>();
  std::string text = report["name"].get<std::string>() + " (object " + report["object"].dump() + ", " +
                     report["plugin"].get<std::string>() + "): " + std::to_string(tried) + " of " +
                     report["space"].dump() + " settings tried (" + report["search"].get<std::string>() + ") in " +
                     number(seconds, 2) + " s, " + number(seconds > 0 ? tried / seconds : 0.0, 0) +
                     " tries a second\n";
  const json& proposals = report["proposals"];
  const json& closest = report["closest"];
  if (!proposals.empty()) {
    text += "  #  changes\n";
    for (size_t i = 0; i < proposals.size(); ++i) {
      text += "  " + std::to_string(i + 1) + "  " + changes(proposals[i]["changed"]) + "\n";
    }
  } else if (!closest.is_null()) {
    text += "No setting tried meets every goal. Closest: goal " + closest["goal"].dump() + " (" +
            closest["kind"].get<std::string>() + ") ";
    text += closest.contains("distance")
                ? "missed by " + closest["distance"].dump() + " px by frame " + closest["frame"].dump()
                : "failed at frame " + closest["frame"].dump();
    text += ", with " + changes(closest["changed"]) + "\n";
  }
  std::fputs(text.c_str(), stdout);
}

// Every core natively. On Windows, measured under Wine, more threads only make the tries wait on one another (on
// the gap test level: 1 thread 1,217 tries a second, 4 threads 376, 15 threads 25): one unless asked.
unsigned defaultThreads() {
#if defined(_WIN32)
  return 1;
#else
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}

}  // namespace

void tune(const TuneOptions& options) {
  const Level level = loadLevel(options.level);
  const size_t object = objectNamed(level, options.object);
  const TuningSearch search(level, object, options.pluginDir, options.maxTries);
  ReportFile file(options.out, level, options.level);
  const unsigned threads = options.threads ? options.threads : defaultThreads();
  const auto start = std::chrono::steady_clock::now();
  const TuningResults results = searchOnThreads(search, threads);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const json report = results.report();
  printReport(report, seconds);
  file.write(report);
}
