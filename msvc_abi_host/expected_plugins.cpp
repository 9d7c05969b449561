#include "expected.h"
#include "movement_list.h"

#define MVX_DECLARE_EXPECTED(name) extern const ExpectedPlugin kExpected##name;
MVX_MOVEMENTS(MVX_DECLARE_EXPECTED)
#undef MVX_DECLARE_EXPECTED

// Addresses only: constant data, as this host has nothing to construct before it starts.
#define MVX_EXPECTED_ADDRESS(name) &kExpected##name,
const ExpectedPlugin* const kExpectedPlugins[] = {MVX_MOVEMENTS(MVX_EXPECTED_ADDRESS)};
#undef MVX_EXPECTED_ADDRESS
const int32_t kExpectedPluginCount = countOf(kExpectedPlugins);
