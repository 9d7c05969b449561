// A bad level gets one message naming the file, the key or line, and what is wrong; nothing else happens.

#include <gtest/gtest.h>

#include "level.h"
#include "level_error.h"
#include "level_run.h"

namespace {

struct BadLevel {
  const char* text;
  const char* message;  // after "bad.json: "
};

// A valid level whose one object gets these further members.
std::string withObject(const std::string& members) {
  return R"({"frames": 10, "scenery": {"art": ["....", "####"]}, "objects": [{"plugin": "Wanderer", "x": 1, "y": 0,
             "box": {"width": 1, "height": 1})" + members + "}]}";
}

class BadLevelTest : public testing::TestWithParam<BadLevel> {};

TEST_P(BadLevelTest, NamesTheFileThePlaceAndTheFault) {
  try {
    parseLevel(GetParam().text, "levels/bad.json");
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    EXPECT_EQ(error.what(), std::string("levels/bad.json: ") + GetParam().message);
  }
}

const std::string kUnknownParameter = withObject(R"(, "params": {"movespeed": 3})");
const std::string kSwitchForNumber = withObject(R"(, "params": {"moveSpeed": true})");
const std::string kDirectionOutOfRange = withObject(R"(, "params": {"moveDir": [0, 32]})");
const std::string kWordTooBig = withObject(R"(, "params": {"waitTime": 4294967296})");
const std::string kBadAction = withObject(R"(, "events": [{"on": "collision", "do": "explode"}])");
const std::string kBothTriggers = withObject(R"(, "events": [{"on": "collision", "at": 3, "do": "stop"}])");
const std::string kFrameAfterEnd = withObject(R"(, "events": [{"at": 11, "do": "start"}])");
const std::string kMissingValue = withObject(R"(, "events": [{"at": 2, "do": "setSpeed"}])");
const std::string kStrayBackOut = withObject(R"(, "events": [{"at": 2, "do": "reverse", "backOut": true}])");
const std::string kUnknownEvent = withObject(R"(, "events": [{"on": "landing", "do": "stop"}])");
const std::string kStrayKey = withObject(R"(, "colour": "red")");
const std::string kNoParametersKnown =
    R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "Other", "x": 0, "y": 0,
        "box": {"width": 1, "height": 1}, "params": {"speed": 1}}]})";

INSTANTIATE_TEST_SUITE_P(
    Table, BadLevelTest,
    testing::Values(
        BadLevel{"{\"frames\": 10,\n  \"objects\": [}",
                 "parse error at line 2, column 15: syntax error while parsing value - unexpected '}'; expected '[', "
                 "'{', or a literal"},
        BadLevel{"", "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
                     "expected '[', '{', or a literal"},
        BadLevel{"[1, 2]", "expected an object, found a list"},
        BadLevel{R"({"scenery": {"art": ["#"]}, "objects": []})", "the key \"frames\" is missing"},
        BadLevel{R"({"frames": 0, "scenery": {"art": ["#"]}, "objects": []})", "frames: out of range (1 to 20000)"},
        BadLevel{R"({"frames": "ten", "scenery": {"art": ["#"]}, "objects": []})",
                 "frames: expected an integer, found a string"},
        BadLevel{R"({"frames": 1, "timerCoef": -1, "scenery": {"art": ["#"]}, "objects": []})",
                 "timerCoef: out of range (0 to 100)"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [], "tittle": "x"})",
                 "tittle: unknown key (expected title, frames, seed, timerCoef, scenery, objects)"},
        BadLevel{R"({"frames": 1, "scenery": {}, "objects": []})", "scenery: give either \"art\" or \"picture\""},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#", 7]}, "objects": []})",
                 "scenery.art[1]: expected a string, found an integer"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"], "cell": 65}, "objects": []})",
                 "scenery.cell: out of range (1 to 64)"},
        BadLevel{R"({"frames": 1, "scenery": {"art": []}, "objects": []})",
                 "scenery.art: the scenery is 0 x 0 pixels; each side must be 1 to 4096"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": []})",
                 "objects: a level needs at least one object"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "../Wanderer"}]})",
                 "objects[0].plugin: a plug-in name, such as Wanderer, without a path or extension"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "Wanderer", "x": 0}]})",
                 "objects[0]: the key \"y\" is missing"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "Wanderer", "x": 40000, "y": 0}]})",
                 "objects[0].x: out of range (-32768 to 32767)"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "Wanderer", "x": 0, "y": 0,
                     "box": {"width": 0, "height": 1}}]})",
                 "objects[0].box.width: out of range (1 to 1024)"},
        BadLevel{kUnknownParameter.c_str(),
                 "objects[0].params.movespeed: Wanderer has no parameter movespeed (it has moveSpeed, moveTime, "
                 "waitTime, moveDir, waitRandom)"},
        BadLevel{kSwitchForNumber.c_str(), "objects[0].params.moveSpeed: expected an integer, found true or false"},
        BadLevel{kDirectionOutOfRange.c_str(), "objects[0].params.moveDir[1]: out of range (0 to 31)"},
        BadLevel{kWordTooBig.c_str(), "objects[0].params.waitTime: out of range (-2147483648 to 4294967295)"},
        BadLevel{kBadAction.c_str(),
                 "objects[0].events[0].do: unknown action \"explode\" (expected stop, bounce, reverse, start, "
                 "setSpeed, setDirection, setGravity)"},
        BadLevel{kBothTriggers.c_str(),
                 "objects[0].events[0]: give either \"on\": \"collision\" or \"at\": a frame number"},
        BadLevel{kFrameAfterEnd.c_str(), "objects[0].events[0].at: out of range (1 to 10)"},
        BadLevel{kMissingValue.c_str(), "objects[0].events[0]: the key \"value\" is missing"},
        BadLevel{kStrayBackOut.c_str(), "objects[0].events[0].backOut: reverse takes no backOut"},
        BadLevel{kUnknownEvent.c_str(), "objects[0].events[0].on: the only event is \"collision\""},
        BadLevel{kStrayKey.c_str(),
                 "objects[0].colour: unknown key (expected name, plugin, x, y, box, params, events)"},
        BadLevel{kNoParametersKnown.c_str(), "objects[0].params.speed: the playground knows no parameters of Other"}));

TEST(LevelFileTest, AMissingFileIsNamed) {
  try {
    loadLevel("no/such/level.json");
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    EXPECT_STREQ(error.what(), "no/such/level.json: cannot open the level file");
  }
}

TEST(LevelFileTest, AMissingPictureIsNamedWithItsKey) {
  try {
    parseLevel(R"({"frames": 1, "scenery": {"picture": "gone.png"}, "objects": []})", "levels/bad.json");
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    EXPECT_STREQ(error.what(), "levels/bad.json: scenery.picture: cannot open the picture levels/gone.png");
  }
}

TEST(LevelFileTest, APictureThatIsNoPngIsRefused) {
  const std::string path = testing::TempDir() + "not_a_picture.png";
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("GIF89a and then nothing", file);
  std::fclose(file);
  const std::string level = R"({"frames": 1, "scenery": {"picture": "not_a_picture.png"}, "objects": []})";
  try {
    parseLevel(level, testing::TempDir() + "level.json");
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    EXPECT_NE(std::string(error.what()).find("scenery.picture: " + path + " is not a picture stb_image can read"),
              std::string::npos)
        << error.what();
  }
}

TEST(LevelFileTest, APlugInThatDoesNotLoadIsNamedWithItsKey) {
  const Level level = parseLevel(
      R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "Wanderer", "x": 0, "y": 0,
          "box": {"width": 1, "height": 1}}, {"plugin": "Nowhere", "x": 0, "y": 0, "box": {"width": 1, "height": 1}}]})",
      "levels/two.json");
  try {
    LevelRun run(level, MVX_PLUGIN_DIR);
    FAIL() << "ran";
  } catch (const LevelError& error) {
    const std::string expected = "levels/two.json: objects[1].plugin: cannot load the plug-in Nowhere from " +
                                 pluginPath(MVX_PLUGIN_DIR, "Nowhere") + ": ";
    EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u)
        << error.what();
  }
}

}  // namespace
