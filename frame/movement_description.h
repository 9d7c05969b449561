#pragma once
// A movement described once, in its own folder (<folder>/description.h): its ID and name, its parameters with
// their level keys, units, defaults and property-grid rows, its run object's state fields and how they are put in
// words, the host actions it accepts and a new object's box. The plug-in derives what the host reads from it
// (movement_tables.h); the playground, the tests, the fuzzers and the tools read the rest. Plain constant data:
// nothing here runs in the plug-in.

#include <cstddef>
#include <cstdint>

#include "property_editor.h"

// A constant array's items and count, usable in constant expressions.
template <typename T>
struct ConstList {
  const T* items = nullptr;
  size_t count = 0;

  constexpr const T* begin() const { return items; }
  constexpr const T* end() const { return items + count; }
  constexpr size_t size() const { return count; }
  constexpr const T& operator[](size_t i) const { return items[i]; }
};

template <typename T, size_t N>
constexpr ConstList<T> listOf(const T (&items)[N]) {
  return {items, N};
}

// What a number means. Speeds and durations follow the game's clock under timer-based movement.
enum class Unit : uint8_t {
  HostSpeed,             // the host's speed: 8 is one pixel a frame
  // These four are unsigned words: a negative number a level stores reaches the movement as 2^32 less it.
  Pixels,
  TenthsPerFrame,        // tenths of a pixel a frame: a speed
  HundredthsPerFrame,    // hundredths of a pixel a frame gained each frame: an acceleration
  TimerUnits,            // frames at the normal rate, timer units under timer-based movement
  Directions,            // a direction set, bit n for direction n
  NamedValue,            // one of the values the parameter names (see ParameterDescription::values)
  Switch,                // on or off: the parameter's bits
  Switches,              // a word of switches, each a parameter of its own
  Count,                 // a plain number
};

// A value a parameter or a state field names, such as the rotation sense "right" for 0.
struct ValueName {
  int32_t value;
  const char* name;
};

// One parameter: a word of MvtParams, or some bits of one (a switch). `row` is its row in the property grid, in
// grid order; a parameter with row.id 0 is not in the grid (a whole word of switches).
struct ParameterDescription {
  const char* key;     // the level key, lower camel case, as the field is named
  size_t fieldOffset;  // offsetof(MvtParams, field)
  uint32_t bits;       // a switch's bit; 0 for a whole word
  Unit unit;
  uint32_t defaultWord;  // the word a new definition object holds; a switch: 1 on, 0 off; a word of switches: 0
  PropDesc row;
  const char* summary;           // what it does, in a game maker's words
  ConstList<ValueName> values{};  // NamedValue: the values that have names; any other is given as its number
};

enum class StateType : uint8_t { Int32, Double };

// How a state field's value is put in words.
enum class StateWording : uint8_t {
  Names,          // the value's name from `values`, or `otherwise`
  VerticalSpeed,  // tenths of a pixel a frame, positive downwards: "rising" / "falling" ... px a frame
  Acceleration,   // hundredths of a pixel a frame gained each frame
  TimerUnits,     // timer units into the current phase
  Pixels,         // a distance in whole pixels
  FrameTime,      // a part of a normal frame's time
};

// One field of the run object's own state, published for readers outside the plug-in; the host never reads it.
struct StateField {
  const char* name;  // as the run object's member is named
  size_t offset;     // from the start of the run object, its vtable pointer included
  StateType type;
  StateWording wording;
  ConstList<ValueName> values{};
  const char* otherwise = nullptr;
};

// The host's movement actions, as the simulated host names their codes (the low 16 bits of AcceptsAction's code);
// what each code stands for is the host's own business.
enum class HostAction : uint16_t {
  Stop = 0x0400,
  Bounce = 0x0500,
  Reverse = 0x0600,
  Start = 0x0900,
  SetSpeed = 0x0A00,
  SetPosition = 0x2D00,
  SetDirection = 0x2F00,
};

// A new object's box in the playground: width x height pixels hanging from the hot spot at (hotX, hotY).
struct BoxDescription {
  int32_t width, height, hotX, hotY;
};

// A parameter a new object in the playground starts with instead of the plug-in's default (which is the host's,
// and stays as it is), so that the object does what its movement's name promises.
struct NewObjectSetting {
  const char* key;
  int32_t value;
};

// A new object in the playground: its box, its settings, and whether its movement tests no scenery itself (it asks
// the host neither TestPosition nor Approach in Move), so that walls stop it only through the host's collision
// events: one added to a level with scenery then gets the event that bounces it off, backing out.
// towardsSurface: a direction-set parameter that a new object gets as the one direction its selector offers in
// which its box, from where it is dropped, meets the scenery soonest (kept as its settings give it when no direction
// meets any), for a movement that follows surfaces and so does its work once it touches one.
struct NewObjectDescription {
  BoxDescription box;
  ConstList<NewObjectSetting> params{};
  bool testsNoScenery = false;
  const char* towardsSurface = nullptr;
};

// A figure the playground measures by running the movement's own code, in the level's conditions.
// Jump: facing right, the movement jumps on Start; `stateField` holds `stateValue` on the ground and `jumpingValue`
// from take-off until it lands; `verticalSpeedField` is its vertical speed; `wallAheadKey` and `holeAheadKey` are
// how far ahead it looks for a wall and for a hole. Lap: it follows the outline of the scenery once `stateField`
// holds `stateValue`. Phases: it alternates moving phases and waiting phases, `stateField` holding `stateValue`
// while it waits; a moving phase takes a direction from `directionKey`, a waiting phase lasts `durationKey` less a
// random share of 0 to `shareKey` - 1 drawn from the C library's generator.
enum class FigureKind : uint8_t { Jump, Lap, Phases };

struct FigureDescription {
  FigureKind kind;
  const char* stateField;
  int32_t stateValue;
  const char* directionKey;  // the parameter that sets its starting directions (Phases: each phase's)
  int32_t jumpingValue = 0;
  const char* verticalSpeedField = nullptr;
  const char* wallAheadKey = nullptr;
  const char* holeAheadKey = nullptr;
  const char* durationKey = nullptr;
  const char* shareKey = nullptr;
};

// What a run of the movement leaves to chance: what it asks of the host's DirFromMask and of the C library's
// generator. AtStart: Init picks its direction from `startDirectionsKey`, and nothing after is drawn (neither
// Move nor any runtime operation draws). WhilePlaying: Move goes on drawing from both, each moving phase's
// direction from `phaseDirectionsKey` and a share from 0 to `shareKey` - 1 from the C library's generator.
enum class DrawnWhen : uint8_t { Unstated, AtStart, WhilePlaying };

struct RandomDraws {
  DrawnWhen when = DrawnWhen::Unstated;
  const char* startDirectionsKey = nullptr;
  const char* phaseDirectionsKey = nullptr;
  const char* shareKey = nullptr;
};

struct MovementDescription {
  const char* name;
  uint32_t id;  // the four characters in memory order
  ConstList<ParameterDescription> parameters;
  const char* dirMaskKey;  // the parameter GetDirMask answers
  ConstList<HostAction> actions;
  ConstList<StateField> state;
  NewObjectDescription newObject;
  ConstList<FigureDescription> figures{};
  RandomDraws draws{};
};

namespace description {

constexpr bool sameText(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

// Where a parameter or a state field of that name is in the movement's list; the list's size when there is none.
// (Indexes, not pointers: compilers do not all take a pointer's comparison with null as a constant expression.)
constexpr size_t parameterIndex(const MovementDescription& movement, const char* key) {
  size_t at = 0;
  while (at < movement.parameters.size() && !sameText(movement.parameters[at].key, key)) ++at;
  return at;
}

constexpr size_t stateIndex(const MovementDescription& movement, const char* name) {
  size_t at = 0;
  while (at < movement.state.size() && !sameText(movement.state[at].name, name)) ++at;
  return at;
}

constexpr uint32_t wordIndex(const ParameterDescription& parameter) {
  return static_cast<uint32_t>(parameter.fieldOffset / 4);
}

// Whether every setting of a new object names a parameter of the movement.
constexpr bool settingsNameParameters(const MovementDescription& movement) {
  for (const NewObjectSetting& setting : movement.newObject.params) {
    if (parameterIndex(movement, setting.key) == movement.parameters.size()) return false;
  }
  return true;
}

constexpr bool inGrid(const ParameterDescription& parameter) { return parameter.row.id != 0; }

// Whether a new object's start towards the scenery, if it has one, names a direction set of the property grid.
constexpr bool towardsSurfaceIsDirectionSet(const MovementDescription& movement) {
  const char* key = movement.newObject.towardsSurface;
  if (key == nullptr) return true;
  const size_t at = parameterIndex(movement, key);
  return at < movement.parameters.size() && movement.parameters[at].unit == Unit::Directions && inGrid(movement.parameters[at]);
}

// Whether the description says what the movement draws, naming its parameters.
constexpr bool drawsAreStated(const MovementDescription& movement) {
  const RandomDraws& draws = movement.draws;
  const size_t none = movement.parameters.size();
  if (draws.when == DrawnWhen::Unstated || parameterIndex(movement, draws.startDirectionsKey) == none) return false;
  return draws.when == DrawnWhen::AtStart ||
         (parameterIndex(movement, draws.phaseDirectionsKey) < none && parameterIndex(movement, draws.shareKey) < none);
}

// The stored block's words after the version byte.
constexpr uint32_t wordCount(const MovementDescription& movement) {
  uint32_t count = 0;
  for (const ParameterDescription& candidate : movement.parameters) {
    if (wordIndex(candidate) + 1 > count) count = wordIndex(candidate) + 1;
  }
  return count;
}

constexpr uint32_t defaultWord(const MovementDescription& movement, uint32_t word) {
  uint32_t value = 0;
  for (const ParameterDescription& candidate : movement.parameters) {
    if (wordIndex(candidate) != word) continue;
    if (candidate.bits == 0) value = candidate.defaultWord;
    else if (candidate.defaultWord) value |= candidate.bits;
  }
  return value;
}

// The directions a direction selector of that many offers: 0 and 16, the four axes, or every eighth of a turn.
constexpr uint32_t selectorChoices(uint32_t directionCount) {
  const uint32_t step = directionCount == 2 ? 16 : directionCount == 4 ? 8 : 4;
  uint32_t mask = 0;
  for (uint32_t dir = 0; dir < 32; dir += step) mask |= 1u << dir;
  return mask;
}

}  // namespace description
