#include "movement.h"

inline namespace vaulter {

namespace {
// The two look-ahead distances share one range record; every other row has its own, as the editor expects.
constexpr SpinEditRange kSpeedRange{0, 50};
constexpr SpinEditRange kGravityRange{0, 50};
constexpr DirSelectorSetup kInitDirSelector{1, 2, 0x12};
constexpr SpinEditRange kDistanceRange{0, 100};
constexpr SpinEditRange kJumpPowerRange{0, 100};
}  // namespace

namespace movement {

// Grouped for the property grid, so the IDs do not run in row order.
const PropDesc kPropertyTable[] = {
    {PropIdBase + 0, 1001, 1002, PropTypeSpinEdit, 4, &kSpeedRange},
    {PropIdBase + 1, 1003, 1004, PropTypeSpinEdit, 4, &kGravityRange},
    {PropIdBase + 2, 1005, 1006, PropTypeDirSelector, 4, &kInitDirSelector},
    {PropIdBase + 3, 1007, 1008, PropTypeCheckbox, 1, nullptr},
    {PropIdBase + 7, 1015, 1017, PropTypeCheckbox, 1, nullptr},
    {PropIdBase + 4, 1011, 1012, PropTypeSpinEdit, 4, &kDistanceRange},
    {PropIdBase + 5, 1009, 1010, PropTypeCheckbox, 1, nullptr},
    {PropIdBase + 8, 1016, 1018, PropTypeCheckbox, 1, nullptr},
    {PropIdBase + 6, 1013, 1014, PropTypeSpinEdit, 4, &kDistanceRange},
    {PropIdBase + 10, 1021, 1022, PropTypeCheckbox, 1, nullptr},
    {PropIdBase + 9, 1019, 1020, PropTypeSpinEdit, 4, &kJumpPowerRange},
    {0, 0, 0, 0, 0, nullptr},
};

}  // namespace movement

}  // namespace vaulter
