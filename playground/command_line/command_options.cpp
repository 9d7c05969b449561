/*
 * Turns the command line into an Options record, or into a message saying what is wrong with it. A
 * table pairs each option name with a description of its value and a reader that stores the value
 * in one field. parseOptions looks for a help request first, then walks the arguments, takes the
 * level and hands each value to its reader. Only when all arguments have been read does combine
 * judge whether they fit together and choose a default output. An empty string means success
 * throughout.
 */
#include "command_options.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "jump_targets.h"
#include "tune_command.h"

namespace {

constexpr int32_t kMaxScale = 8;
constexpr int32_t kMaxEvery = 10000;

struct Option;
// Stores the value; answers what is wrong with it, or nothing.
using ValueReader = std::string (*)(const Option& option, const std::string& value, Options& options);

// One table row. needs is worded to complete several messages, as in "--scale takes a whole number
// from 1 to 8, not "9"", so it must read well after "takes", "needs" and a colon.
struct Option {
  std::string name;
  std::string needs;  // what the value must be, in the words of the messages
  ValueReader read;
};

// The field is a template argument, so each instance is an ordinary function that fits the plain
// pointer ValueReader.
template <std::string Options::*field>
std::string text(const Option&, const std::string& value, Options& options) {
  options.*field = value;
  return {};
}

template <int32_t Options::*field, int32_t maximum>
std::string wholeNumber(const Option& option, const std::string& value, Options& options) {
  char* end = nullptr;
  const long number = std::strtol(value.c_str(), &end, 10);
  // Trailing characters are refused, so "4x" fails at the x. A number too large for long comes
  // back clamped and fails the maximum. Zero is refused too, which lets combine read a nonzero
  // field as given.
  if (*end != '\0' || number < 1 || number > maximum) return option.name + " takes " + option.needs + ", not \"" + value + "\"";
  options.*field = static_cast<int32_t>(number);
  return {};
}

std::string upTo(int32_t maximum) { return "a whole number from 1 to " + std::to_string(maximum); }

// Built on the first call and never changed afterwards, so pointers to its rows stay valid. A
// numeric row states its maximum twice, for the message and for the reader; change both together.
const std::vector<Option>& options() {
  static const std::vector<Option> table{
      {"--plugins", "DIR, the folder the plug-ins are in", text<&Options::pluginDir>},
      {"--replay", "FILE.html, the file to write the live page with the level into", text<&Options::replay>},
      {"--page", "PAGE.html, the live page to write the level into", text<&Options::page>},
      {"--data", "FILE.json, the file to write every frame into", text<&Options::data>},
      {"--png", "DIR, the folder to write the frame pictures into", text<&Options::pictures>},
      {"--scale", upTo(kMaxScale), wholeNumber<&Options::scale, kMaxScale>},
      {"--every", upTo(kMaxEvery), wholeNumber<&Options::every, kMaxEvery>},
      {"--tune", "OBJECT, the name or the index of the object, or the name of the group, whose settings are searched",
       text<&Options::tune>},
      {"--out", "FILE.json, the file to write the search's report into", text<&Options::out>},
      {"--max-tries", upTo(static_cast<int32_t>(kMostTries)),
       wholeNumber<&Options::maxTries, static_cast<int32_t>(kMostTries)>},
      {"--max-seconds", upTo(kMostSeconds), wholeNumber<&Options::maxSeconds, kMostSeconds>},
      {"--threads", upTo(kMostThreads), wholeNumber<&Options::threads, kMostThreads>},
      {"--jump-target", "OBJECT, the name or the index of the object whose jump settings are found",
       text<&Options::jumpTarget>},
      {"--rise", upTo(kMaxJumpTarget), wholeNumber<&Options::rise, kMaxJumpTarget>},
      {"--gap", upTo(kMaxJumpGap), wholeNumber<&Options::gap, kMaxJumpGap>},
      {"--airtime", upTo(kMaxJumpTarget), wholeNumber<&Options::airtime, kMaxJumpTarget>},
      {"--settings", "OBJECT, the name or the index of the object whose settings are printed", text<&Options::settings>},
  };
  return table;
}

bool isHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

const Option* optionNamed(const std::string& name) {
  for (const Option& option : options()) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

std::string stem(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  // Only the last extension goes: "levels/cave.v2.json" gives "cave.v2". A name whose only dot
  // comes first, such as ".json", is kept whole.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// What the options given ask for together, or what is wrong with that.
std::string combine(Options& options) {
  if (options.level.empty()) return "give a level file";
  if (!options.settings.empty()) {
    const bool alone = options.tune.empty() && options.jumpTarget.empty() && options.replay.empty() &&
                       options.data.empty() && options.pictures.empty() && options.out.empty();
    return alone ? "" : "--settings prints the settings; ask for anything else apart";
  }
  const bool jumpAsked = options.rise || options.gap || options.airtime;
  if (jumpAsked && options.jumpTarget.empty()) return "--rise, --gap and --airtime go with --jump-target";
  if (!options.jumpTarget.empty()) {
    if (!jumpAsked) return "--jump-target needs --rise, --gap or --airtime";
    if (!options.tune.empty()) return "--jump-target and --tune are two questions: ask one at a time";
    if (!options.replay.empty() || !options.data.empty() || !options.pictures.empty()) {
      return "--jump-target measures; play the level apart for --replay, --data or --png";
    }
    return {};
  }
  // A jump target has already returned above, so only --tune remains to justify --out here.
  if (!options.out.empty() && options.tune.empty()) return "--out goes with --tune or --jump-target";
  if (!options.tune.empty()) {
    if (!options.replay.empty() || !options.data.empty() || !options.pictures.empty()) {
      return "--tune searches; play the level apart for --replay, --data or --png";
    }
    return {};
  }
  if (options.replay.empty() && options.data.empty() && options.pictures.empty()) {
    // The folder was dropped with the stem, so the page lands in the current directory, not beside
    // the level. --page alone does not count as an output and still gets this default.
    options.replay = stem(options.level) + ".html";
  }
  return {};
}

}  // namespace

// Expects options.level to be empty on entry. After a fault, options keeps whatever was stored
// before it.
std::string parseOptions(int argc, char** argv, Options& options) {
  // Help wins over every fault, even when it stands where a value should be. It returns before
  // combine, so the level may still be empty and the caller must test help first.
  for (int i = 1; i < argc; ++i) {
    if (isHelp(argv[i])) {
      options.help = true;
      return {};
    }
  }
  std::map<std::string, std::string> given;  // each option given, with its value
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.empty()) return "the level is given as an empty name; give a level file";
    if (argument.rfind("-", 0) != 0) {
      if (!options.level.empty()) return "one level at a time (" + options.level + " and " + argument + ")";
      options.level = argument;
      continue;
    }
    const Option* option = optionNamed(argument);
    if (!option) return "unknown option " + argument;
    // An option where its value should be is a value forgotten, not a file named like an option.
    if (i + 1 >= argc || optionNamed(argv[i + 1])) return argument + " needs a value: " + option->needs;
    const std::string value = argv[++i];
    if (value.empty()) return argument + " is given an empty value; it needs " + option->needs;
    // Checked before the reader runs, so a repeat never overwrites the stored value. emplace
    // leaves the earlier entry in place, which gives the message both values; repeating the same
    // value is refused as well.
    if (const auto [first, added] = given.emplace(argument, value); !added) {
      return argument + " is given twice (\"" + first->second + "\" and \"" + value + "\"); give it once";
    }
    if (std::string fault = option->read(*option, value, options); !fault.empty()) return fault;
  }
  return combine(options);
}
