#include "movement.h"

inline namespace wanderer {

namespace {
// Each row has a create parameter of its own, as the editor expects.
constexpr SpinEditRange kSpeedRange{0, 100};
constexpr SpinEditRange kMoveTimeRange{0, 60};
constexpr SpinEditRange kWaitRange{0, 300};
constexpr DirSelectorSetup kMoveDirSelector{1, 8, 0x12};
constexpr SpinEditRange kRandomRange{0, 300};
}  // namespace

namespace movement {

const PropDesc kPropertyTable[] = {
    {PropIdBase + 0, 1001, 1002, PropTypeSpinEdit, 4, &kSpeedRange},
    {PropIdBase + 1, 1003, 1004, PropTypeSpinEdit, 4, &kMoveTimeRange},
    {PropIdBase + 2, 1005, 1006, PropTypeSpinEdit, 4, &kWaitRange},
    {PropIdBase + 3, 1007, 1008, PropTypeDirSelector, 4, &kMoveDirSelector},
    {PropIdBase + 4, 1009, 1010, PropTypeSpinEdit, 4, &kRandomRange},
    {0, 0, 0, 0, 0, nullptr},
};

}  // namespace movement

}  // namespace wanderer
