#pragma once
// One moving object on a simulated host, with its definition and runtime objects from a plug-in.

#include <string>

#include "plugin_under_test.h"
#include "simulated_host.h"

struct RunFixture {
  explicit RunFixture(const std::string& pluginName, const ObjectSetup& setup = {}, CollisionMap scenery = {})
      : host(std::move(scenery)), definition(createDefinition(pluginName)), obj(host.addObject(setup)) {
    run.reset(definition->CreateRunMovement());
  }

  void init() { run->Init(definition.get(), obj); }

  // The host calls that act makes, recorded from an empty log.
  template <typename Act>
  const std::vector<HostCall>& callsDuring(Act act) {
    host.clearCalls();
    host.record(true);
    act();
    host.record(false);
    return host.calls();
  }

  // The same as text.
  template <typename Act>
  std::vector<std::string> callTextsDuring(Act act) {
    callsDuring(act);
    return host.callTexts();
  }

  // The host calls of one Move, as text.
  std::vector<std::string> movedCalls() {
    return callTextsDuring([&] { run->Move(obj); });
  }

  SimulatedHost host;
  DefinitionPtr definition;
  RunPtr run;
  HostObject* obj;
};
