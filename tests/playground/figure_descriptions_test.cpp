// The figures a movement's description offers name its own state fields and parameters, of the units the
// engine's measurement reads them in: a name misspelt there would make the engine measure nothing.

#include <gtest/gtest.h>

#include "movement_list.h"
#include "movement_parameters.h"
#include "plugin_library.h"

namespace {

// Opens every plug-in in kMovementNames, takes its movement description through MovementParameters
// and checks each figure in it. The helpers look up a name and give a pointer into the
// description, or null when the name is unknown. Each figure needs a valid state field and
// direction parameter, and its kind decides which further keys must exist and in which unit.
const StateField* stateField(const MovementDescription& movement, const char* name) {
  const size_t at = description::stateIndex(movement, name);
  return at < movement.state.size() ? &movement.state[at] : nullptr;
}

// An unknown key gives an index past the end, which becomes null here. The pointer is good only as
// long as the description it points into.
const ParameterDescription* parameter(const MovementDescription& movement, const char* key) {
  const size_t at = description::parameterIndex(movement, key);
  return at < movement.parameters.size() ? &movement.parameters[at] : nullptr;
}

void expectParameter(const MovementDescription& movement, const char* key, Unit unit, const char* role) {
  // A fatal failure leaves this helper only, so the caller goes on to its next key. The null check
  // comes first because the lookup needs a name.
  ASSERT_NE(key, nullptr) << movement.name << ": " << role;
  const ParameterDescription* found = parameter(movement, key);
  ASSERT_NE(found, nullptr) << movement.name << ": " << role << " " << key << " is no parameter";
  EXPECT_EQ(found->unit, unit) << movement.name << ": " << role << " " << key;
}

TEST(FigureDescriptionsTest, NameTheMovementsOwnFieldsAndParameters) {
  for (const char* plugin : kMovementNames) {
    std::string error;
    // Declared before the parameters built on its exports, so the library is released after them.
    std::unique_ptr<PluginLibrary> library = PluginLibrary::open(pluginPath(MVX_PLUGIN_DIR, plugin), error);
    ASSERT_TRUE(library) << error;
    const MovementParameters parameters(plugin, library->exports());
    ASSERT_NE(parameters.description(), nullptr) << plugin;
    const MovementDescription& movement = *parameters.description();
    for (const FigureDescription& figure : movement.figures) {
      // Adds the plug-in's name to failures whose own message lacks it.
      SCOPED_TRACE(plugin);
      ASSERT_NE(stateField(movement, figure.stateField), nullptr) << figure.stateField << " is no state field";
      expectParameter(movement, figure.directionKey, Unit::Directions, "directionKey");
      switch (figure.kind) {
        case FigureKind::Jump: {
          const StateField* speed = stateField(movement, figure.verticalSpeedField);
          ASSERT_NE(speed, nullptr) << "the vertical speed field";
          EXPECT_EQ(speed->wording, StateWording::VerticalSpeed);
          EXPECT_NE(figure.jumpingValue, figure.stateValue) << "jumping and on the ground are told apart";
          expectParameter(movement, figure.wallAheadKey, Unit::Pixels, "wallAheadKey");
          expectParameter(movement, figure.holeAheadKey, Unit::Pixels, "holeAheadKey");
          break;
        }
        // A lap uses nothing beyond the state field and direction checked above.
        case FigureKind::Lap: break;
        case FigureKind::Phases:
          expectParameter(movement, figure.durationKey, Unit::TimerUnits, "durationKey");
          expectParameter(movement, figure.shareKey, Unit::TimerUnits, "shareKey");
          break;
      }
    }
  }
}

}  // namespace
