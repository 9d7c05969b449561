#include "expected.h"

namespace {

constexpr uint8_t kVaulterBlock[] = {0x00, 0x08, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x01,
                                     0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00,
                                     0x00, 0x20, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00};
constexpr ExpectedRow kVaulterRows[] = {
    {0x52000, 1001, 1002, PropTypeSpinEdit, 4, {0, 50}, 0, 0},
    {0x52001, 1003, 1004, PropTypeSpinEdit, 4, {0, 50}, 1, 0},
    {0x52002, 1005, 1006, PropTypeDirSelector, 4, {1, 2, 0x12}, 2, 0},
    {0x52003, 1007, 1008, PropTypeCheckbox, 1, {}, -1, 0x01},
    {0x52007, 1015, 1017, PropTypeCheckbox, 1, {}, -1, 0x04},
    {0x52004, 1011, 1012, PropTypeSpinEdit, 4, {0, 100}, 4, 0},
    {0x52005, 1009, 1010, PropTypeCheckbox, 1, {}, -1, 0x02},
    {0x52008, 1016, 1018, PropTypeCheckbox, 1, {}, -1, 0x08},
    {0x52006, 1013, 1014, PropTypeSpinEdit, 4, {0, 100}, 5, 0},
    {0x5200A, 1021, 1022, PropTypeCheckbox, 1, {}, -1, 0x10},
    {0x52009, 1019, 1020, PropTypeSpinEdit, 4, {0, 100}, 6, 0},
};
constexpr uint16_t kWalkerActions[] = {0x0400, 0x0500, 0x0600, 0x0900, 0x0A00, 0x2D00, 0x2F00};

constexpr uint8_t kWallhuggerBlock[] = {0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00,
                                        0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01};
constexpr ExpectedRow kWallhuggerRows[] = {
    {0x52000, 1001, 1002, PropTypeSpinEdit, 4, {0, 100}, 0, 0},
    {0x52001, 1003, 1004, PropTypeDirSelector, 4, {1, 4, 0x12}, 1, 0},
    {0x52002, 1005, 1006, PropTypeDirSelector, 4, {0, 2, 2}, 2, 0},
    {0x52003, 1007, 1008, PropTypeDirSelector, 4, {1, 4, 0x12}, 3, 0},
    {0x52004, 1009, 1010, PropTypeDirSelector, 4, {1, 4, 0x12}, 4, 0},
};

constexpr uint8_t kWandererBlock[] = {0x00, 0x04, 0x00, 0x00, 0x00, 0x5A, 0x00, 0x00, 0x00, 0x78, 0x00,
                                      0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x1E, 0x00, 0x00, 0x00};
constexpr ExpectedRow kWandererRows[] = {
    {0x52000, 1001, 1002, PropTypeSpinEdit, 4, {0, 100}, 0, 0},
    {0x52001, 1003, 1004, PropTypeSpinEdit, 4, {0, 60}, 1, 0},
    {0x52002, 1005, 1006, PropTypeSpinEdit, 4, {0, 300}, 2, 0},
    {0x52003, 1007, 1008, PropTypeDirSelector, 4, {1, 8, 0x12}, 3, 0},
    {0x52004, 1009, 1010, PropTypeSpinEdit, 4, {0, 300}, 4, 0},
};
constexpr uint16_t kWandererActions[] = {0x0400, 0x0500, 0x0600, 0x0900, 0x0A00, 0x2D00};

template <typename T, int32_t N>
constexpr int32_t countOf(const T (&)[N]) {
  return N;
}

}  // namespace

const ExpectedPlugin kVaulter = {Movement::Vaulter, "Vaulter.mvx", L"Vaulter",    0x52544C56,
                                 kVaulterBlock, countOf(kVaulterBlock), kVaulterRows,
                                 countOf(kVaulterRows), kWalkerActions, countOf(kWalkerActions),
                                 0x00010001};
const ExpectedPlugin kWallhugger = {Movement::Wallhugger, "Wallhugger.mvx", L"Wallhugger",    0x47554857,
                                    kWallhuggerBlock, countOf(kWallhuggerBlock), kWallhuggerRows,
                                    countOf(kWallhuggerRows), kWalkerActions, countOf(kWalkerActions),
                                    0x01010101};
const ExpectedPlugin kWanderer = {Movement::Wanderer, "Wanderer.mvx", L"Wanderer",    0x52444E57,
                                  kWandererBlock, countOf(kWandererBlock), kWandererRows,
                                  countOf(kWandererRows), kWandererActions, countOf(kWandererActions),
                                  0xFFFFFFFF};
