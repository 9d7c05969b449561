#include "settings_command.h"

#include <cstdio>

#include "host_settings.h"
#include "level.h"
#include "level_run.h"
#include "tuning_search.h"

void printHostSettings(const std::string& levelPath, const std::string& object, const std::string& pluginDir) {
  const Level level = loadLevel(levelPath);
  const size_t index = objectNamed(level, object);
  // The definition object the host's editor would hold for it: the plug-in's own, with the level's params applied.
  const LevelRun run(level, pluginDir);
  const std::string text = hostSettingsText(level.objects[index].name, run.parametersOf(index), run.definitionOf(index));
  std::fputs(text.c_str(), stdout);
}
