/*
 * Puts one run object of a plug-in through the CRunMvt operations other than Move and
 * DeletingDestructor, against a small host with a single wall, and reports results that differ
 * from the expected ones. What may vary between movements comes from plugin.expected.runtime; the
 * rest is fixed here. The steps share one host object, so a step either sets the fields it depends
 * on or builds on what the step before left. Plug-in calls run between beginCallGroup and
 * endCallGroup, and their results are checked once the group is closed.
 */
#include "collision_map.h"
#include "plugin_under_check.h"
#include "stack_check.h"

namespace {

// A solid wall at x 100 to 139; an object box of 8 x 8 around its bottom centre.
constexpr Solid kWall[] = {{100, 0, 140, 200}};
// MovingObject keeps only a pointer to its scenery, so both constants must outlast the object
// placed over them.
constexpr Scenery kWallScenery = {kWall, 1};

// Upper halves of 16-bit coordinate slots: noise that the movement must ignore.
constexpr uint32_t kNoise = 0xABCD0000u;

// Writes the record directly, without the plug-in. The previous position matters as much as the
// position: a back-out searches from the one towards the other.
void putAt(MovingObject& object, int32_t x, int32_t y, int32_t prevX, int32_t prevY) {
  object.record.x = x;
  object.record.y = y;
  object.record.prevX = prevX;
  object.record.prevY = prevY;
}

}  // namespace

void checkRuntimeOperations(PluginUnderCheck& plugin) {
  Report& report = plugin.report;
  const ExpectedRuntime& expected = plugin.expected.runtime;
  CMvt* definition = createDefinition(plugin);
  if (!definition) return;
  CRunMvt* run = createRunObject(plugin, definition);
  if (!run) return;
  HostRun host;
  initHostRun(host);
  MovingObject object;
  // With the hot spot at (4, 8) the box covers x 56 to 63 and y 42 to 49, clear of the wall.
  placeObject(object, host, kWallScenery, 60, 50, 8, 8, 4, 8);
  HostObject* obj = &object.record;

  beginCallGroup();
  run->Init(definition, obj);
  const int32_t kind = run->GetKindCode();
  report.expectStackKept(endCallGroup(), "Init, GetKindCode");
  report.expectEqual(kind, 1, "GetKindCode()");
  // The log counts from the object's placement, so this has to be read before later operations can
  // add picks.
  report.expectEqual(object.log.dirFromMask, expected.initDirectionPicks, "DirFromMask calls by Init");

  beginCallGroup();
  // Only the low 16 bits count, widened with their sign: 0xABCDFFFF gives -1 and 0xABCD0064 gives
  // 100.
  run->SetPosition(obj, static_cast<int32_t>(kNoise | 0xFFFF), static_cast<int32_t>(kNoise | 100));
  report.expectStackKept(endCallGroup(), "SetPosition");
  report.check(obj->x == -1 && obj->y == 100, Text() << "SetPosition(-1, 100) in noisy slots gives (" << obj->x
                                                     << ", " << obj->y << ")");
  beginCallGroup();
  run->SetX(obj, static_cast<int32_t>(kNoise | 0xFFFE));
  run->SetY(obj, static_cast<int32_t>(kNoise | 0x8000));
  report.expectStackKept(endCallGroup(), "SetX, SetY");
  report.check(obj->x == -2 && obj->y == -32768, Text() << "SetX(-2), SetY(-32768) give (" << obj->x << ", "
                                                        << obj->y << ")");

  beginCallGroup();
  run->SetSpeed(obj, 37);
  report.expectStackKept(endCallGroup(), "SetSpeed");
  beginCallGroup();
  const int32_t speed = run->GetSpeed(obj);
  report.expectStackKept(endCallGroup(), "GetSpeed");
  report.check(obj->speed == 37 && speed == 37, "SetSpeed(37), then GetSpeed() answers 37");

  // A known start tells the two kinds of movement apart. One that takes the direction holds 40
  // unreduced, and Reverse gives (40 + 16) mod 32 = 24; one that ignores it keeps 5 and reverses
  // to 21.
  obj->dir = 5;
  beginCallGroup();
  run->SetDirection(obj, 40);
  const int32_t setDir = obj->dir;
  run->Reverse(obj);
  report.expectStackKept(endCallGroup(), "SetDirection, Reverse");
  report.check(setDir == (expected.takesDirection ? 40 : 5) && obj->dir == (expected.takesDirection ? 24 : 21),
               Text() << "SetDirection(40) gives " << setDir << ", Reverse then " << obj->dir);
  struct Reversal {
    int32_t from, to;
  };
  // Half a turn is 16 of 32 directions; 16 and 31 must wrap, as in 31 + 16 = 47, less 32 = 15.
  const Reversal reversals[] = {{16, 0}, {0, 16}, {31, 15}};
  for (Reversal r : reversals) {
    obj->dir = r.from;
    beginCallGroup();
    run->Reverse(obj);
    report.expectStackKept(endCallGroup(), "Reverse");
    report.check(obj->dir == r.to, Text() << "Reverse of direction " << r.from << " gives " << obj->dir);
  }

  // Stop and Bounce, with the object inside the wall and its previous position free: Approach finds (96, 50).
  putAt(object, 104, 50, 80, 50);
  obj->speed = 21;
  beginCallGroup();
  run->Stop(obj, 0);
  report.expectStackKept(endCallGroup(), "Stop");
  report.check(obj->speed == 0 && obj->x == 104 && obj->y == 50, "Stop(0) sets the speed to 0 and nothing else");
  obj->speed = 21;
  // Cleared so that the count below covers this one Stop alone.
  object.log.approach = 0;
  beginCallGroup();
  run->Stop(obj, 1);
  report.expectStackKept(endCallGroup(), "Stop with back-out");
  const ServiceLog& log = object.log;
  report.check(log.approach == 1 && log.approachFrom[0] == 104 && log.approachFrom[1] == 50 &&
                   log.approachTo[0] == 80 && log.approachTo[1] == 50 && log.wrongConstants == 0,
               "Stop(1) asks Approach from the position towards the previous one");
  // At x 97 the box still covers pixel 100, the wall's first; at 96 it covers 92 to 99 and is
  // free. The speed ends at 0 only for movements whose stop stands after a back-out; for others it
  // is still 21.
  report.check(obj->x == 96 && obj->y == 50 && obj->speed == (expected.stopWithBackOutStands ? 0 : 21),
               Text() << "Stop(1) backs out to Approach's answer: (" << obj->x << ", " << obj->y << "), speed "
                      << obj->speed);
  // Nothing free on the way back, and this host writes no outs then: they start at the object's own position, so
  // it stays where it is.
  putAt(object, 104, 50, 110, 60);
  // Stop leaves the direction alone, so the 16 checked below comes from Bounce's single reversal.
  obj->dir = 0;
  beginCallGroup();
  run->Stop(obj, 1);
  run->Bounce(obj, 1);
  report.expectStackKept(endCallGroup(), "Stop and Bounce with back-out");
  report.check(obj->x == 104 && obj->y == 50 && obj->dir == 16,
               Text() << "Stop(1) and Bounce(1) with nowhere free leave the object at (" << obj->x << ", " << obj->y
                      << ")");

  putAt(object, 104, 50, 80, 50);
  obj->dir = 0;
  beginCallGroup();
  run->Bounce(obj, 0);
  report.expectStackKept(endCallGroup(), "Bounce");
  report.check(obj->dir == 16 && obj->x == 104, "Bounce(0) reverses and stays in place");
  beginCallGroup();
  // Starts from what Bounce(0) left, x 104 and direction 16, so the second reversal returns to 0.
  run->Bounce(obj, 1);
  report.expectStackKept(endCallGroup(), "Bounce with back-out");
  report.check(obj->dir == 0 && obj->x == 96 && obj->y == 50,
               Text() << "Bounce(1) backs out to (" << obj->x << ", " << obj->y << ") and reverses to " << obj->dir);

  // Clear of the wall, with speed and animation zeroed, so that a value found after Start is not
  // left over from the steps above.
  putAt(object, 60, 50, 60, 50);
  obj->speed = 0;
  obj->anim = 0;
  HostObject before = *obj;
  beginCallGroup();
  run->Start(obj);
  report.expectStackKept(endCallGroup(), "Start");
  switch (expected.start) {
    case StartEffect::Nothing: report.check(sameBytes(&before, obj, sizeof before), expected.startCheck); break;
    case StartEffect::SetsAnimation: report.expectEqual(obj->anim, expected.startValue, expected.startCheck); break;
    case StartEffect::SetsSpeed: report.expectEqual(obj->speed, expected.startValue, expected.startCheck); break;
  }

  before = *obj;
  beginCallGroup();
  // A negative value also shows that the sign survives; a movement without gravity answers 0.
  run->SetGravity(obj, -5);
  const int32_t gravity = run->GetGravity(obj);
  report.expectStackKept(endCallGroup(), "SetGravity, GetGravity");
  report.expectEqual(gravity, expected.keepsGravity ? -5 : 0, "SetGravity(-5), then GetGravity()");

  before = *obj;
  // The six answers are ORed together, so a nonzero bit in one of them survives to the single test
  // against 0.
  int32_t answers = 0;
  beginCallGroup();
  run->ReservedSetA(obj, 9);
  run->ReservedSetB(obj, 9);
  run->ReservedSetC(obj, 9);
  run->ReservedSetD(obj, 9);
  run->ReservedSetE(obj, 9);
  answers |= run->ReservedCallA(obj, 1, 2);
  answers |= run->ReservedCallB(obj, 1, 2);
  answers |= run->ReservedGetA(obj);
  answers |= run->ReservedGetB(obj);
  answers |= run->ReservedGetC(obj);
  answers |= run->ReservedQuery();
  run->ReservedSetF(obj, 9);
  run->ReservedAction(obj);
  report.expectStackKept(endCallGroup(), "CRunMvt's reserved slots");
  report.check(answers == 0 && sameBytes(&before, obj, sizeof before),
               "the reserved operations answer 0 and leave the object alone");

  // The run object goes first, because it points to the definition, which must stay alive as long
  // as it does.
  beginCallGroup();
  run->Destroy();
  report.expectStackKept(endCallGroup(), "CRunMvt::Destroy");
  destroyDefinition(plugin, definition);
}
