/*
 * Builds the record of what the Wanderer is expected to expose: its id, default parameter block,
 * property rows, numbered texts and accepted actions. The values are written out as literals
 * instead of being taken from movement.h, so a change there has to be repeated here by hand.
 */
#include "plugin_under_test.h"
#include "property_editor.h"

PluginUnderTest expectedWanderer() {
  return {"Wanderer",
          0x52444E57,
          {0x00, 0x04, 0x00, 0x00, 0x00, 0x5A, 0x00, 0x00, 0x00, 0x78, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x1E,
           0x00, 0x00, 0x00},
          {
              {0x52000, 1001, 1002, PropTypeSpinEdit, 4, {0, 100}, 0, 0},
              {0x52001, 1003, 1004, PropTypeSpinEdit, 4, {0, 60}, 1, 0},
              {0x52002, 1005, 1006, PropTypeSpinEdit, 4, {0, 300}, 2, 0},
              {0x52003, 1007, 1008, PropTypeDirSelector, 4, {1, 8, 0x12}, 3, 0},
              {0x52004, 1009, 1010, PropTypeSpinEdit, 4, {0, 300}, 4, 0},
          },
          {},
          {{1000, "Wanderer"}, {1001, "Speed"}, {1002, "..."}, {1003, "move time"}, {1005, "wait"}, {1007, "move dir"},
           {1009, "random"}},
          {1004, 1006, 1008, 1010},
          {0x0400, 0x0500, 0x0600, 0x0900, 0x0A00, 0x2D00},
          3,
          {.stop = Form::Own, .setDirection = Form::Default}};
}
