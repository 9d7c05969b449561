#pragma once
// The command line's options. One table says which options there are, which take a value and what that value
// must be, so that every option is held to the same rules: a value is given, it is not empty, and no option is
// given twice.

#include <cstdint>
#include <string>

#include "tuning_search.h"

struct Options {
  bool help = false;
  std::string level;
  std::string pluginDir;  // empty: the build's plug-in folder, or the one beside playground.exe
  std::string replay;
  std::string page;  // the live page --replay starts from; empty: the one found beside the playground or the wasm build's
  std::string data;
  std::string pictures;
  int32_t scale = 2;
  int32_t every = 1;
  std::string tune;  // the object or group to tune; empty: play the level
  std::string out;
  int32_t maxTries = static_cast<int32_t>(kDefaultMaxTries);
  int32_t maxSeconds = kDefaultMaxSeconds;
  int32_t threads = 0;
  std::string jumpTarget;  // the object to find a jump's settings for
  int32_t rise = 0, gap = 0, airtime = 0;  // 0: not asked for
  std::string settings;  // the object whose settings to print
};

// Reads argv[1..argc) into `options`; answers what is wrong with the command line, or nothing. `--help` (or `-h`)
// anywhere stops the reading with `options.help` set.
std::string parseOptions(int argc, char** argv, Options& options);
