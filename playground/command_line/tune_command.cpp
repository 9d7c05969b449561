/*
 * Runs one settings search from the command-line options and prints what came of it. tune loads
 * the level, builds the search, begins the report file and announces the plan, so that bad input
 * ends the command before the long part. searchOnThreads then does the work and calls back with
 * its progress, from which a time estimate is printed. The answer becomes one JSON report, which
 * printReport words with the help of changes, goalText and roomText, and which the file receives
 * unchanged.
 */
#include "tune_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "level.h"
#include "level_error.h"
#include "report_file.h"
#include "parallel_search.h"
#include "try_player.h"
#include "tuning_results.h"
#include "tuning_search.h"

using nlohmann::json;

namespace {

// An object holding jumpPower 27 and walkSpeed 9 gives "jumpPower 27, walkSpeed 9"; an empty one
// gives the fixed words, so the table shows no blank entry.
std::string changes(const json& changed) {
  std::string text;
  for (const auto& [key, value] : changed.items()) text += (text.empty() ? "" : ", ") + key + " " + value.dump();
  return text.empty() ? "(its own settings)" : text;
}

// Text beyond 63 characters is cut to fit the buffer; number(1234.567, 2) gives 1234.57.
std::string number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// "goal 0 of walker", "goal 1 of the group herd, for wanderer 3", "solid scenery, for walker".
std::string goalText(const json& goal) {
  // A const json must not be asked with [] for a key it lacks, so name and goal have to be
  // present, goal even if null; group may be missing and is tested first.
  const std::string name = goal["name"].get<std::string>();
  if (goal["goal"].is_null()) return "solid scenery, for " + name;
  const std::string which = "goal " + goal["goal"].dump() + " (" + goal["kind"].get<std::string>() + ")";
  return goal.contains("group") ? which + " of the group " + goal["group"].get<std::string>() + ", for " + name
                                : which + " of " + name;
}

// "walkSpeed 9 to 20, jumpPower 27 to 33; 3 px to spare at goal 0 (reach) of walker"
std::string roomText(const json& proposal) {
  std::string text;
  if (proposal["margin"].is_object()) {
    for (const auto& [key, range] : proposal["margin"].items()) {
      text += (text.empty() ? "" : ", ") + key + " " + range[0].dump() + " to " + range[1].dump();
    }
  }
  const json& clearance = proposal["clearance"];
  if (clearance.is_object()) {
    const bool frames = clearance.contains("frames");
    text += (text.empty() ? "" : "; ") + clearance[frames ? "frames" : "pixels"].dump() + (frames ? " frames" : " px") +
            " to spare at " + goalText(clearance);
  }
  // The leading separator lets printReport append this straight after the proof text; with neither
  // margin nor clearance nothing is added.
  return text.empty() ? "" : "; " + text;
}

// The C library's printf on Windows does not know every length modifier: whole numbers go as text.
void printReport(const json& report, double seconds) {
  const uint64_t tried = report["tried"].get<uint64_t>();
  // 500 tries in 2 s print as 250 a second; a time of zero prints 0 instead of dividing by it.
  std::string text = report["name"].get<std::string>() + " (object " + report["object"].dump() + ", " +
                     report["plugin"].get<std::string>() + "): " + std::to_string(tried) + " of " +
                     report["space"].dump() + " settings tried (" + report["search"].get<std::string>() + ") in " +
                     number(seconds, 2) + " s, " + number(seconds > 0 ? tried / seconds : 0.0, 0) +
                     " tries a second" + (report["complete"].get<bool>() ? "" : ", cut short by the time bound") + "\n";
  const json& proposals = report["proposals"];
  const json& closest = report["closest"];
  if (!proposals.empty()) {
    text += "  #  changes (proven under; what may change and still hold)\n";
    for (size_t i = 0; i < proposals.size(); ++i) {
      text += "  " + std::to_string(i + 1) + "  " + changes(proposals[i]["changed"]) + " (" +
              proposals[i]["proof"]["text"].get<std::string>() + roomText(proposals[i]) + ")\n";
    }
  } else if (!closest.is_null()) {
    text += "No setting tried meets every goal. Closest: ";
    text += closest["goal"].is_null() ? "into solid scenery" : "goal " + closest["goal"].dump() + " (" +
                                                                  closest["kind"].get<std::string>() + ")";
    // A miss by the tuned object itself needs no name, as the first line gives it; a group's goal
    // names the member that missed.
    if (closest["object"] != report["object"] || closest.contains("group")) text += " of " + closest["name"].get<std::string>();
    text += closest.contains("distance")
                ? " missed by " + closest["distance"].dump() + " px by frame " + closest["frame"].dump()
                : " failed at frame " + closest["frame"].dump();
    text += " (" + closest["under"].get<std::string>() + "), with " + changes(closest["changed"]) + "\n";
  }
  const json& sometimes = report["sometimes"];
  if (!sometimes.empty()) {
    text += "Not proposed, as they hold only sometimes:\n";
    for (const json& entry : sometimes) {
      text += "     " + changes(entry["changed"]) + " (" + entry["proof"]["text"].get<std::string>() + ")\n";
    }
  }
  // Names from the level may hold a percent sign, which printf would read as a format if this text
  // were passed as one.
  std::fputs(text.c_str(), stdout);
}

// Every core natively. On Windows, measured under Wine, more threads only make the tries wait on one another (on
// the gap test level: 1 thread 1,217 tries a second, 4 threads 376, 15 threads 25): one unless asked.
unsigned defaultThreads() {
#if defined(_WIN32)
  return 1;
#else
  // hardware_concurrency may return 0 when the number is unknown, so at least one thread is asked
  // for.
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}

}  // namespace

void tune(const TuneOptions& options) {
  const Level level = loadLevel(options.level);
  const TuningSearch search(level, searchTarget(level, options.object), options.pluginDir, options.maxTries);
  ReportFile file(options.out, level, options.level);
  const unsigned threads = options.threads ? options.threads : defaultThreads();
  const uint64_t planned = search.plan().size();
  // The first layer is the object's own setting, its runs side by side; later ones go a setting a thread, and
  // most of them stop at their first run's first missed goal.
  const size_t runs = TryPlayer(search).prepare(search.plan().candidate(0)).scenarios.size();
  std::printf("Searching: up to %s settings on %u threads, each in the runs its random picks need (its own "
              "settings: %s run%s, %s); at most %d s\n",
              std::to_string(planned).c_str(), threads, std::to_string(runs).c_str(), runs == 1 ? "" : "s",
              proofText(TryPlayer(search).prepare(search.plan().candidate(0)), level).c_str(),
              options.maxSeconds);
  // Flushed so that the plan is seen before the long search, even when stdout is buffered into a
  // pipe.
  std::fflush(stdout);
  const auto estimate = [&](size_t layer, uint64_t tried, double seconds) {
    if (layer != 0 || tried >= planned) return;
    // Thread time for one setting: the first layer keeps no more threads busy than it has runs.
    // One try of 0.2 s with 8 runs on 4 threads costs 0.8 s, so 1000 planned settings take 0.8 *
    // 1000 / 4 = 200 s, capped below at maxSeconds.
    const double each = seconds / static_cast<double>(tried) * static_cast<double>(std::min<size_t>(threads, runs));
    std::printf("The first took %s ms: at most about %s s if every setting plays to the end\n",
                number(seconds * 1000.0, 0).c_str(),
                number(std::min<double>(each * static_cast<double>(planned) / threads, options.maxSeconds), 0).c_str());
    std::fflush(stdout);
  };
  const auto start = std::chrono::steady_clock::now();
  const SearchAnswer answer = searchOnThreads(search, threads, options.maxSeconds, estimate);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const json report = answer.report();
  // Printed before the file is written, so the answer is already out if the write throws.
  printReport(report, seconds);
  file.write(report);
}
