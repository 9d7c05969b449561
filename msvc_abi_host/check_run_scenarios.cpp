/*
 * Runs one movement's own scenario on a definition and a runtime object from the plug-in, over the
 * map and start position the scenario gives, then disposes of both, the runtime object first
 * because it reads the definition's parameters.
 */
#include "plugin_under_check.h"
#include "run_scenario.h"

void setWord(CMvt* definition, uint32_t id, uint32_t word) {
  CPropDWordValue value(word);
  definition->SetPropertyValue(nullptr, id, &value);
}

void setSelector(CMvt* definition, uint32_t id, DirSelectorValue words) {
  CPropDataValue value(sizeof words, &words);
  definition->SetPropertyValue(nullptr, id, &value);
}

void checkRunScenario(PluginUnderCheck& plugin) {
  Report& report = plugin.report;
  const RunScenario& scenario = plugin.expected.scenario;
  CMvt* definition = createDefinition(plugin);
  if (!definition) return;
  CRunMvt* run = createRunObject(plugin, definition);
  if (!run) return;
  HostRun host;
  initHostRun(host);
  MovingObject object;
  placeObject(object, host, scenario.scenery, scenario.x, scenario.y, scenario.width, scenario.height, scenario.hotX,
              scenario.hotY);
  scenario.run(report, definition, run, object);
  beginCallGroup();
  // Disposal here goes through the virtual destructor, vtable slot 0; checkRuntimeOperations uses
  // Destroy instead.
  delete run;
  report.expectStackKept(endCallGroup(), "delete of a runtime object");
  destroyDefinition(plugin, definition);
}
