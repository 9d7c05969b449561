/*
 * Gives the Wallhugger's expected identity, default block, property rows and texts as one literal
 * record, built afresh on each call.
 */
#include "plugin_under_test.h"
#include "property_editor.h"

PluginUnderTest expectedWallhugger() {
  // The block is one zero byte, then five little-endian words: 8, 0x01010101, 1, 0x01010101,
  // 0x01010101, as 08 00 00 00 reads 8. Rows 1, 3 and 4 share {1, 4, 0x12}; 1004 to 1010 have no
  // text.
  return {"Wallhugger",
          0x47554857,
          {0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01,
           0x01, 0x01, 0x01},
          {
              {0x52000, 1001, 1002, PropTypeSpinEdit, 4, {0, 100}, 0, 0},
              {0x52001, 1003, 1004, PropTypeDirSelector, 4, {1, 4, 0x12}, 1, 0},
              {0x52002, 1005, 1006, PropTypeDirSelector, 4, {0, 2, 2}, 2, 0},
              {0x52003, 1007, 1008, PropTypeDirSelector, 4, {1, 4, 0x12}, 3, 0},
              {0x52004, 1009, 1010, PropTypeDirSelector, 4, {1, 4, 0x12}, 4, 0},
          },
          {{1, 3, 4}},
          {{1000, "Wallhugger"}, {1001, "Speed"}, {1002, "..."}, {1003, "Init dir"}, {1005, "Rotate dir"},
           {1007, "WallTurn(dir)"}, {1009, "SkyTurn(dir)"}},
          {1004, 1006, 1008, 1010},
          {0x0400, 0x0500, 0x0600, 0x0900, 0x0A00, 0x2D00, 0x2F00},
          1,
          {.bounce = Form::Own}};
}
