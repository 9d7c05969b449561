#include "movement.h"

inline namespace wallhugger {

namespace {
constexpr SpinEditRange kSpeedRange{0, 100};
// The three direction sets share one selector record.
constexpr DirSelectorSetup kFourDirectionSet{1, 4, 0x12};
// "Rotate dir" picks one of two directions; the chosen one travels in word 0 of the value.
constexpr DirSelectorSetup kRotationSense{0, 2, 2};
}  // namespace

namespace movement {

const PropDesc kPropertyTable[] = {
    {PropIdBase + 0, 1001, 1002, PropTypeSpinEdit, 4, &kSpeedRange},
    {PropIdBase + 1, 1003, 1004, PropTypeDirSelector, 4, &kFourDirectionSet},
    {PropIdBase + 2, 1005, 1006, PropTypeDirSelector, 4, &kRotationSense},
    {PropIdBase + 3, 1007, 1008, PropTypeDirSelector, 4, &kFourDirectionSet},
    {PropIdBase + 4, 1009, 1010, PropTypeDirSelector, 4, &kFourDirectionSet},
    {0, 0, 0, 0, 0, nullptr},
};

}  // namespace movement

}  // namespace wallhugger
