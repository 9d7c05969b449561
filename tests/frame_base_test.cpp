// The host's base classes as the frame declares them, and the processor-exact arithmetic the movements use.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "arithmetic.h"
#include "host_records.h"
#include "mvt.h"
#include "run_mvt.h"

namespace {

// Checks what the host's base classes answer when a plug-in overrides nothing, and the integer
// helpers that must match the processor. The empty subclasses let the base classes be created with
// new, and the tests end them through Destroy rather than delete. The arithmetic tests compare
// truncation, wrapping and narrowing with fixed results at the edges of the 32-bit range.
struct BareRunMvt : CRunMvt {};
struct BareMvt : CMvt {};

TEST(BaseClasses, RuntimeDefaultsAreTrivial) {
  CRunMvt* run = new BareRunMvt;
  HostObject obj{};
  // A non-zero x and a zero speed show afterwards that SetPosition and SetSpeed wrote nothing into
  // the object.
  obj.x = 4;
  EXPECT_EQ(run->GetKindCode(), 2);
  EXPECT_EQ(run->Move(&obj), 0);
  run->Init(nullptr, &obj);
  run->SetPosition(&obj, 1, 2);
  run->Stop(&obj, 1);
  run->Bounce(&obj, 1);
  run->SetSpeed(&obj, 9);
  EXPECT_EQ(run->GetSpeed(&obj), 0);
  EXPECT_EQ(run->GetGravity(&obj), 0);
  EXPECT_EQ(obj.x, 4);
  EXPECT_EQ(obj.speed, 0);
  run->Destroy();
}

TEST(BaseClasses, DefinitionDefaults) {
  CMvt* definition = new BareMvt;
  EXPECT_EQ(definition->GetModule(), nullptr);
  EXPECT_EQ(definition->Clone(), nullptr);
  // The base class answers 0 even for the object itself, so a real comparison has to come from an
  // override.
  EXPECT_EQ(definition->Equals(definition), 0);
  EXPECT_EQ(definition->AcceptsAction(0x12345678), 1) << "the base class accepts every code";
  EXPECT_EQ(definition->ReservedProbeG(), 1);
  EXPECT_EQ(definition->GetDirMask(), 0u);
  EXPECT_EQ(definition->LoadParams("x", 1, 0), 0);
  EXPECT_EQ(definition->SaveParams(nullptr, nullptr, 0), 0);
  EXPECT_EQ(definition->CreateRunMovement(), nullptr);
  definition->Destroy();
}

TEST(Arithmetic, TruncGoesTowardZeroAndGivesIntMinOutOfRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    int32_t result;
  } cases[] = {{-3.2, -3}, {96.8, 96}, {96.92, 96}, {-0.99, 0}, {2147483647.9, INT32_MAX}, {-2147483648.9, INT32_MIN},
               {2147483648.0, INT32_MIN}, {-2147483649.0, INT32_MIN}, {1e300, INT32_MIN}, {-INFINITY, INT32_MIN},
               {nan, INT32_MIN}};
  // The fraction is dropped before the range counts: 2147483647.9 still gives INT32_MAX, while
  // 2147483648.0 is out of range and gives INT32_MIN.
  for (const Case& c : cases) EXPECT_EQ(truncToInt32(c.value), c.result) << c.value;
}

TEST(Arithmetic, TruncOfSinglePrecisionAgreesWithItsDoubleValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float value;
    int32_t result;
  } cases[] = {{-3.2f, -3}, {96.8f, 96}, {-0.99f, 0}, {2147483520.0f, 2147483520}, {-2147483648.0f, INT32_MIN},
               {2147483648.0f, INT32_MIN}, {-2147483904.0f, INT32_MIN}, {1e30f, INT32_MIN}, {INFINITY, INT32_MIN},
               {nan, INT32_MIN}};
  // Near the limit floats are far apart: 2147483520 is the last one below 2^31, and the next,
  // 2147483648, is already out of range.
  for (const Case& c : cases) {
    EXPECT_EQ(truncToInt32(c.value), c.result) << c.value;
    EXPECT_EQ(truncToInt32(c.value), truncToInt32(static_cast<double>(c.value))) << c.value;
  }
}

TEST(Arithmetic, WrappingAndNarrowing) {
  EXPECT_EQ(wrappingAdd(INT32_MAX, 1), INT32_MIN);
  // Adds 16, half of the 32 directions, with wrap-around and without reducing the result to 0 to
  // 31.
  EXPECT_EQ(reversedDirection(INT32_MAX), INT32_MIN + 15);
  EXPECT_EQ(lowHalfSigned(0x0001FFFF), -1);
  EXPECT_EQ(lowHalfSigned(INT32_MIN), 0);
  // The direction counts modulo 32: -1 becomes bit 31 and 40 becomes bit 8.
  EXPECT_EQ(directionBit(-1), 0x80000000u);
  EXPECT_EQ(directionBit(40), 1u << 8);
}

}  // namespace
