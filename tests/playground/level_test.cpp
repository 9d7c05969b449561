// What a good level file turns into.

#include <gtest/gtest.h>

#include "level.h"
#include "stb_image_write.h"

namespace {

TEST(LevelTest, ArtCellsBecomeSquaresOfSolidPixels) {
  // The longest row sets the width: 3 cells of 3 pixels give 9, and 2 rows give 6. The first #
  // fills pixels 0 to 2 both ways, the second 3 to 5, so the corners checked below catch a cell
  // that is one pixel off.
  const Level level = parseLevel(
      R"({"frames": 5, "scenery": {"cell": 3, "art": ["#..", ".#"]}, "objects": [{"plugin": "Wanderer", "x": 1,
          "y": 2, "box": {"width": 4, "height": 5}}]})",
      "art.json");
  ASSERT_EQ(level.scenery.width(), 9);
  ASSERT_EQ(level.scenery.height(), 6);
  EXPECT_TRUE(level.scenery.isSolid(0, 0));
  EXPECT_TRUE(level.scenery.isSolid(2, 2));
  EXPECT_FALSE(level.scenery.isSolid(3, 0));
  EXPECT_TRUE(level.scenery.isSolid(3, 3));
  EXPECT_TRUE(level.scenery.isSolid(5, 5));
  EXPECT_FALSE(level.scenery.isSolid(6, 3));  // past the shorter row
  // Members left out of the file take defaults: the title is the file's name, the object's name is
  // its plug-in, the hot spot is 0, and seed and timer coefficient stay unset.
  EXPECT_EQ(level.title, "art.json");
  EXPECT_FALSE(level.seed);
  EXPECT_FALSE(level.timerCoef);
  const LevelObject& object = level.objects.at(0);
  EXPECT_EQ(object.name, "Wanderer");
  EXPECT_EQ(object.setup.x, 1);
  EXPECT_EQ(object.setup.y, 2);
  EXPECT_EQ(object.setup.width, 4);
  EXPECT_EQ(object.setup.height, 5);
  EXPECT_EQ(object.setup.hotX, 0);
}

TEST(LevelTest, PictureIsSolidWhereOpaque) {
  // Alpha 0, 127, 128 and 255 in the first row; an opaque grey, then clear white and black in the second.
  const uint8_t rgba[] = {255, 0, 0, 0,   0,   255, 0,   127, 0, 0, 255, 128, 0, 0, 0, 255,
                          9,   9, 9, 255, 255, 255, 255, 0,   0, 0, 0,   0,   0, 0, 0, 0};
  // The picture is written to the folder named in the level's path below, since the level gives
  // only a bare file name that is looked up beside it. The level file itself need not exist, as
  // its text is passed in.
  const std::string picture = testing::TempDir() + "collision.png";
  // The last argument is the row stride: 4 pixels of 4 bytes make 16. Without the picture the rest
  // of the test has no meaning, hence the assertion.
  ASSERT_TRUE(stbi_write_png(picture.c_str(), 4, 2, 4, rgba, 16));
  const Level level = parseLevel(
      R"({"frames": 1, "scenery": {"picture": "collision.png"}, "objects": [{"plugin": "Wanderer", "x": 0, "y": 0,
          "box": {"width": 1, "height": 1}}]})",
      testing::TempDir() + "level.json");
  ASSERT_EQ(level.scenery.width(), 4);
  ASSERT_EQ(level.scenery.height(), 2);
  // Indexed by row, then column. Alpha alone decides, and the limit lies between 127, free, and
  // 128, solid; the colour plays no part, so clear white is free and opaque grey is solid.
  const bool expected[2][4] = {{false, false, true, true}, {true, false, false, false}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(level.scenery.isSolid(x, y), expected[y][x]) << x << ", " << y;
  }
}

TEST(LevelTest, ParametersAreKeptWithTheirPlacesForThePlugIn) {
  // The parser passes plug-in parameters on unjudged: the negative walkSpeed and the mixed list of
  // a name and a number come out as written.
  const Level level = parseLevel(
      R"({"frames": 1, "seed": 7, "timerCoef": 0.5, "scenery": {"art": ["."]}, "objects": [
          {"name": "w", "plugin": "Vaulter", "x": 0, "y": 0, "box": {"width": 1, "height": 1, "hotX": -2, "hotY": 3},
           "params": {"walkSpeed": -5, "Init dir": ["right", 16]}}]})",
      "params.json");
  EXPECT_EQ(level.seed, 7u);
  EXPECT_EQ(level.timerCoef, 0.5);
  const LevelObject& object = level.objects.at(0);
  EXPECT_EQ(object.setup.hotX, -2);
  EXPECT_EQ(object.setup.hotY, 3);
  // nlohmann keeps an object's members in key order.
  ASSERT_EQ(object.parameters.size(), 2u);
  // A capital letter sorts before a small one, so "Init dir" comes first although the file has it
  // second.
  EXPECT_EQ(object.parameters[0].key, "Init dir");
  // The path uses the object's index, not its name "w", and keeps the key's space.
  EXPECT_EQ(object.parameters[0].path, "objects[0].params.Init dir");
  EXPECT_EQ(object.parameters[0].value, nlohmann::json({"right", 16}));
  EXPECT_EQ(object.parameters[1].key, "walkSpeed");
  EXPECT_EQ(object.parameters[1].value, -5);
}

TEST(LevelTest, ArtMayUseSpacesForFreeCellsAndEventsNameDirections) {
  const Level level = parseLevel(
      R"({"frames": 9, "scenery": {"art": ["# .#"]}, "objects": [{"plugin": "Wanderer", "x": 0, "y": 0,
          "box": {"width": 1, "height": 1}, "events": [{"at": 2, "do": "setDirection", "value": "down-left"},
          {"at": 3, "do": "setDirection", "value": 7}]}]})",
      "spaces.json");
  EXPECT_TRUE(level.scenery.isSolid(0, 0));
  EXPECT_FALSE(level.scenery.isSolid(1, 0));
  EXPECT_FALSE(level.scenery.isSolid(2, 0));
  EXPECT_TRUE(level.scenery.isSolid(3, 0));
  // Direction names become numbers at parsing: with left at 16 and down at 24, down-left is 20. A
  // number such as 7 is taken as it is.
  EXPECT_EQ(level.objects.at(0).events.at(0).value, 20);
  EXPECT_EQ(level.objects.at(0).events.at(1).value, 7);
}

TEST(LevelTest, EventsKeepTheirTriggerActionAndValue) {
  const Level level = parseLevel(
      R"({"frames": 50, "scenery": {"art": ["."]}, "objects": [{"plugin": "Wanderer", "x": 0, "y": 0,
          "box": {"width": 1, "height": 1}, "events": [{"on": "collision", "do": "bounce", "backOut": true},
          {"at": 50, "do": "setGravity", "value": -3}, {"at": 1, "do": "stop"}]}]})",
      "events.json");
  // Events stay in file order and are not sorted by frame: the one at 50 precedes the one at 1.
  // Frame 50 is also the level's last and still a valid trigger.
  const std::vector<LevelEvent>& events = level.objects.at(0).events;
  ASSERT_EQ(events.size(), 3u);
  // A collision event has no frame, and this is what tells it from a frame event.
  EXPECT_FALSE(events[0].atFrame);
  EXPECT_EQ(events[0].action, EventAction::Bounce);
  EXPECT_TRUE(events[0].backOut);
  EXPECT_EQ(events[1].atFrame, 50);
  EXPECT_EQ(events[1].action, EventAction::SetGravity);
  EXPECT_EQ(events[1].value, -3);
  EXPECT_EQ(events[2].action, EventAction::Stop);
  // backOut is false unless the event asks for it.
  EXPECT_FALSE(events[2].backOut);
}

}  // namespace
