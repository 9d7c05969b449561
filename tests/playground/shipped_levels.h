#pragma once
// The level files the repository ships, for the tests that play every one of them.

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "level.h"
#include "listed_movements.h"

// The .json files in the folders, and with `recursive` in their subfolders too, sorted.
inline std::vector<std::string> levelFilesIn(std::initializer_list<const char*> folders, bool recursive = false) {
  std::vector<std::string> paths;
  const auto keep = [&](const std::filesystem::directory_entry& entry) {
    if (entry.path().extension() == ".json") paths.push_back(entry.path().string());
  };
  for (const char* folder : folders) {
    if (recursive) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) keep(entry);
    } else {
      for (const auto& entry : std::filesystem::directory_iterator(folder)) keep(entry);
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// True when every object of the level is a movement of the build's list; otherwise says which it is not and false.
inline bool usesOnlyListedMovements(const Level& level) {
  std::vector<std::string> plugins;
  for (const LevelObject& object : level.objects) plugins.push_back(object.plugin);
  const std::string missing = firstUnlistedMovement(plugins);
  if (missing.empty()) return true;
  std::cout << level.path << ": skipped, it uses the " << missing << ", which the build's list does not hold\n";
  return false;
}
