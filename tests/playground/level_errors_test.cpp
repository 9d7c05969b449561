// A bad level gets one message naming the file, the key or line, and what is wrong; nothing else happens.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "level.h"
#include "level_error.h"
#include "level_run.h"
#include "listed_movements.h"
#include "stb_image_write.h"

namespace {

// The text and message are std::string so that they own what the helpers build and so that a text
// may hold NUL bytes. `uses` is a plain pointer that the test dereferences, so it must never be
// null.
struct BadLevel {
  std::string text;
  std::string message;    // after "bad.json: "
  const char* uses = "";  // the movement in whose parameters the fault lies, when there is one
};

// A valid level whose one object gets these further members.
std::string withObject(const std::string& members) {
  // The members are spliced in straight after the box's closing brace, so they must begin with a
  // comma, or be empty to leave the level valid. The 10 frames here are the limit that the `at` of
  // an event is checked against.
  return R"({"frames": 10, "scenery": {"art": ["....", "####"]}, "objects": [{"plugin": "Wanderer", "x": 1, "y": 0,
             "box": {"width": 1, "height": 1})" + members + "}]}";
}

class BadLevelTest : public testing::TestWithParam<BadLevel> {};

// Read and set up as the playground does before the first frame: the plug-ins load and take their parameters.
void loadAndPrepare(const std::string& text) {
  // Faults in the text itself throw here, before a plug-in is touched. The path names the file in
  // messages and gives the folder for a picture; the text is passed in, so no such file has to
  // exist.
  const Level level = parseLevel(text, "levels/bad.json");
  // Faults that need the plug-in, such as an unknown parameter or a library that is not there,
  // throw from this constructor. No frame is played.
  LevelRun run(level, MVX_PLUGIN_DIR);
}

// Runs once for each row of the table below. An exception of another type than LevelError is not
// caught here, so GoogleTest reports it as a failure.
TEST_P(BadLevelTest, NamesTheFileThePlaceAndTheFault) {
  // Tests the first character, so the macro is reached just by the rows that name a movement.
  if (*GetParam().uses) USES_MOVEMENT(GetParam().uses);
  try {
    loadAndPrepare(GetParam().text);
    // Reached when nothing was thrown: it records the failure and leaves the test.
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    // Compares the whole message, not a part of it, so a change of wording in the reader must be
    // made in the table too. One side is a std::string, so the characters are compared and not the
    // pointers.
    EXPECT_EQ(error.what(), std::string("levels/bad.json: ") + GetParam().message);
  }
}

// Differs from the field moveSpeed by the case of one letter: names are matched with their case.
const std::string kUnknownParameter = withObject(R"(, "params": {"movespeed": 3})");
// A switch is refused where a number belongs; it is not taken as 1.
const std::string kSwitchForNumber = withObject(R"(, "params": {"moveSpeed": true})");
// 32 is one past the last direction, 31. The good 0 before it shows that the message names the bad
// entry by its index, moveDir[1].
const std::string kDirectionOutOfRange = withObject(R"(, "params": {"moveDir": [0, 32]})");
// 4294967296 is 2^32, one more than a 32-bit word holds. The accepted range runs from the lowest
// signed to the highest unsigned value, so a word may be written either way.
const std::string kWordTooBig = withObject(R"(, "params": {"waitTime": 4294967296})");
const std::string kBadAction = withObject(R"(, "events": [{"on": "collision", "do": "explode"}])");
// An event has one trigger: a collision or a frame, not both.
const std::string kBothTriggers = withObject(R"(, "events": [{"on": "collision", "at": 3, "do": "stop"}])");
// The level has 10 frames, so 11 is the first frame number that is too late.
const std::string kFrameAfterEnd = withObject(R"(, "events": [{"at": 11, "do": "start"}])");
// setSpeed cannot do without a value, and a missing one is reported at the event, as there is no
// key to point to.
const std::string kMissingValue = withObject(R"(, "events": [{"at": 2, "do": "setSpeed"}])");
// A key that does not suit the action is refused and not silently dropped.
const std::string kStrayBackOut = withObject(R"(, "events": [{"at": 2, "do": "reverse", "backOut": true}])");
const std::string kUnknownEvent = withObject(R"(, "events": [{"on": "landing", "do": "stop"}])");
const std::string kStrayKey = withObject(R"(, "colour": "red")");
// Written out in full because withObject always names Wanderer. The object has parameters as well,
// yet the message is about the plug-in: without its library there is nothing to check them
// against.
const std::string kUnknownPlugInWithParameters =
    R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "Jumper", "x": 0, "y": 0,
        "box": {"width": 1, "height": 1}, "params": {"speed": 1}}]})";
// One parameter under its field name and under its name in the property grid. The message blames
// moveSpeed although it is written first, so the order of the text does not decide which of the
// two is named.
const std::string kSameParameterTwice = withObject(R"(, "params": {"moveSpeed": 3, "Speed": 4})");
// The same key twice is a fault of the JSON, reported for the object that holds it. No parameter
// has to be looked up for that, so the row names no movement.
const std::string kDuplicateKey = withObject(R"(, "params": {"moveSpeed": 3, "moveSpeed": 4})");
// The level, its object list, the object and params are 4 levels deep, so 28 of the 40 brackets
// still fit in the limit of 32. The 29th is refused, and its path therefore ends in 28 times [0].
const std::string kTooDeep =
    withObject(R"(, "params": {"moveSpeed": )" + std::string(40, '[') + std::string(40, ']') + "}");
// The lambda is called on the spot, so the text is built once. The outer object and the list count
// as values too, which makes the zero at index i value number i + 3; the first beyond 200000 is at
// index 199998, as the message says.
const std::string kTooManyValues = [] {
  std::string zeros = "0";
  // Starts at 1 because the text already holds one zero, for 200000 in all.
  for (int i = 1; i < 200000; ++i) zeros += ",0";
  return "{\"objects\": [" + zeros + "]}";
}();
// A valid number, but far beyond a 64-bit integer. Its range has to be checked before it is
// converted, since converting such a value to an integer type is undefined in C++.
const std::string kHugeX = R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "Wanderer",
    "x": 1e23, "y": 0, "box": {"width": 1, "height": 1}}]})";

// Texts with NUL bytes are given with their length, since a std::string made from a bare literal
// ends at the first NUL: "{\0}\0" with 4 keeps two UTF-16 characters. A wrong length would cut the
// text or read past the literal. The 1e400 row calls withObject("") twice, once to search and once
// to edit; both calls give the same text, so the position fits, and 6 is the length of `"x": 1`.
// Rows with a third member have a message that depends on that movement's own parameters.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLevelTest,
    testing::Values(
        BadLevel{"{\"frames\": 10,\n  \"objects\": [}",
                 "line 2, column 15: expected a value (an object, a list, a text in quotes, a number, true, false or "
                 "null), found \"}\""},
        BadLevel{"", "line 1, column 1: expected a value (an object, a list, a text in quotes, a number, true, false "
                     "or null), found the end of the file"},
        BadLevel{"[1, 2]", "expected an object, found a list"},
        BadLevel{R"({"scenery": {"art": ["#"]}, "objects": []})", "the key \"frames\" is missing"},
        BadLevel{R"({"frames": 0, "scenery": {"art": ["#"]}, "objects": []})",
                 "frames: expected an integer from 1 to 20000, found 0"},
        BadLevel{R"({"frames": "ten", "scenery": {"art": ["#"]}, "objects": []})",
                 "frames: expected an integer from 1 to 20000, found the text \"ten\""},
        BadLevel{R"({"frames": 1, "timerCoef": -1, "scenery": {"art": ["#"]}, "objects": []})",
                 "timerCoef: expected a number from 0 to 100, found -1"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [], "tittle": "x"})",
                 "tittle: unknown key (expected title, frames, seed, timerCoef, scenery, objects, groups)"},
        BadLevel{R"({"frames": 1, "scenery": {}, "objects": []})", "scenery: give either \"art\" or \"picture\""},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#", 7]}, "objects": []})",
                 "scenery.art[1]: expected a text in quotes, found 7"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"], "cell": 65}, "objects": []})",
                 "scenery.cell: expected an integer from 1 to 64, found 65"},
        BadLevel{R"({"frames": 1, "scenery": {"art": []}, "objects": []})",
                 "scenery.art: the scenery is 0 x 0 pixels; each side must be 1 to 4096"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": []})",
                 "objects: a level needs at least one object"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "../Wanderer"}]})",
                 "objects[0].plugin: a plug-in name: the name of its library file, without a path, extension or "
                 "control characters, "
                 "found the text \"../Wanderer\""},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "Wanderer", "x": 0}]})",
                 "objects[0]: the key \"y\" is missing"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "Wanderer", "x": 40000, "y": 0}]})",
                 "objects[0].x: expected an integer from -32768 to 32767, found 40000"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "Wanderer", "x": 0, "y": 0,
                     "box": {"width": 0, "height": 1}}]})",
                 "objects[0].box.width: expected an integer from 1 to 1024, found 0"},
        BadLevel{kUnknownParameter.c_str(),
                 "objects[0].params.movespeed: Wanderer has no parameter \"movespeed\" (fields moveSpeed, moveTime, "
                 "waitTime, moveDir, waitRandom; the property grid shows \"Speed\", \"move time\", \"wait\", "
                 "\"move dir\", \"random\")",
                 "Wanderer"},
        BadLevel{kSwitchForNumber.c_str(),
                 "objects[0].params.moveSpeed: expected an integer from -2147483648 to 4294967295, found true",
                 "Wanderer"},
        BadLevel{kDirectionOutOfRange.c_str(), "objects[0].params.moveDir[1]: expected an integer from 0 to 31, found 32",
                 "Wanderer"},
        BadLevel{kWordTooBig.c_str(),
                 "objects[0].params.waitTime: expected an integer from -2147483648 to 4294967295, found 4294967296",
                 "Wanderer"},
        BadLevel{kBadAction.c_str(),
                 "objects[0].events[0].do: unknown action \"explode\" (expected stop, bounce, reverse, start, "
                 "setSpeed, setDirection, setGravity)"},
        BadLevel{kBothTriggers.c_str(),
                 "objects[0].events[0]: give either \"on\": \"collision\" or \"at\": a frame number"},
        BadLevel{kFrameAfterEnd.c_str(), "objects[0].events[0].at: expected an integer from 1 to 10, found 11"},
        BadLevel{kMissingValue.c_str(), "objects[0].events[0]: the key \"value\" is missing"},
        BadLevel{kStrayBackOut.c_str(), "objects[0].events[0].backOut: reverse takes no backOut"},
        BadLevel{kUnknownEvent.c_str(), "objects[0].events[0].on: the only event is \"collision\""},
        BadLevel{kStrayKey.c_str(),
                 "objects[0].colour: unknown key (expected name, plugin, x, y, box, params, events, goals, tune, ghost, "
                 "group)"},
        BadLevel{kUnknownPlugInWithParameters.c_str(),
                 "objects[0].plugin: there is no plug-in Jumper in " MVX_PLUGIN_DIR " (it holds " +
                     listedMovementsText() + ")"},
        BadLevel{kSameParameterTwice.c_str(),
                 "objects[0].params.moveSpeed: \"moveSpeed\" sets the same parameter as \"Speed\"", "Wanderer"},
        BadLevel{kDuplicateKey.c_str(), "objects[0].params: the key \"moveSpeed\" is given twice"},
        BadLevel{R"({"frames": 1, "frames": 2})", "the key \"frames\" is given twice"},
        BadLevel{R"({"objects": [{}, {"box": {"width": 1, "width": 1}}]})",
                 "objects[1].box: the key \"width\" is given twice"},
        BadLevel{kHugeX.c_str(), "objects[0].x: expected an integer from -32768 to 32767, found 1e+23"},
        // What the JSON itself may hold.
        BadLevel{kTooDeep, "objects[0].params.moveSpeed[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]"
                           "[0][0][0][0][0][0][0][0]: lists and objects are nested more than 32 deep"},
        BadLevel{kTooManyValues, "objects[199998]: the level holds more than 200000 values (numbers, texts, true, "
                                 "false, null, lists and objects)"},
        BadLevel{withObject("").replace(withObject("").find("\"x\": 1"), 6, "\"x\": 1e400"),
                 "objects[0].x: the number 1e400 is beyond the range of a number (about 1.8e308 either side of 0)"},
        BadLevel{"{\"frames\": " + std::string(101, '1') + "}", "frames: a number of 101 characters; a number has at most 100"},
        BadLevel{"{\"title\": \"" + std::string(65537, 'x') + "\"}", "title: a text of more than 65536 bytes; 65536 at most"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "Vaulter\u0000x", "x": 0, "y": 0,
                     "box": {"width": 1, "height": 1}}]})",
                 "objects[0].plugin: a plug-in name: the name of its library file, without a path, extension or "
                 "control characters, "
                 "found the text \"Vaulter\\u0000x\""},
        BadLevel{R"({"a\u0000b": 1, "a\u0000b": 2})", "the key \"a\\u0000b\" is given twice"},
        // UTF-16 and UTF-32 by their byte order mark, or by the pattern of a first character a level starts with.
        BadLevel{std::string("\xff\xfe{\0}\0", 6), "the file is UTF-16 (little-endian) text; a level file is UTF-8"},
        BadLevel{std::string("\xfe\xff\0{\0}", 6), "the file is UTF-16 (big-endian) text; a level file is UTF-8"},
        BadLevel{std::string("\xff\xfe\0\0{\0\0\0", 8), "the file is UTF-32 (little-endian) text; a level file is UTF-8"},
        BadLevel{std::string("\0\0\xfe\xff\0\0\0{", 8), "the file is UTF-32 (big-endian) text; a level file is UTF-8"},
        BadLevel{std::string("{\0}\0", 4), "the file is UTF-16 (little-endian) text; a level file is UTF-8"},
        BadLevel{std::string("\0\n\0{", 4), "the file is UTF-16 (big-endian) text; a level file is UTF-8"},
        BadLevel{std::string("{\0\0\0}\0\0\0", 8), "the file is UTF-32 (little-endian) text; a level file is UTF-8"},
        BadLevel{std::string("\0\0\0 \0\0\0{", 8), "the file is UTF-32 (big-endian) text; a level file is UTF-8"},
        // A NUL that no such pattern explains is named where it is.
        BadLevel{std::string("{\"frames\": 1}\0", 14),
                 "line 1, column 14: expected nothing more after the end of the level, found the control character U+0000"},
        BadLevel{std::string("\0\0\0\0", 4),
                 "line 1, column 1: expected a value (an object, a list, a text in quotes, a number, true, false or "
                 "null), found the control character U+0000"},
        BadLevel{std::string("x\0{}", 4),
                 "line 1, column 1: expected a value (an object, a list, a text in quotes, a number, true, false or "
                 "null), found \"x\""},
        BadLevel{"{\"title\": \"\xc0\xaf\"}", "line 1, column 12: a text in quotes holds the byte 0xC0, which is not UTF-8 here"},
        BadLevel{"{\"title\": \"a\tb\"}", "line 1, column 13: a text in quotes holds the control character U+0009; write "
                                         "it as \\u0009"},
        BadLevel{R"({"title": "\ud800"})", "line 1, column 12: a text in quotes holds half a surrogate pair"},
        BadLevel{"{\"title\": \"abc", "line 1, column 11: the text in quotes that starts here is not closed"},
        BadLevel{"{\"frames\" 1}", "line 1, column 11: expected \":\" after the key, found \"1\""},
        BadLevel{"{} x", "line 1, column 4: expected nothing more after the end of the level, found \"x\""},
        BadLevel{"{\"frames\": 1,\n \u00e9}", "line 2, column 2: expected a key in quotes, found \"\u00e9\""},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#..", "..X."]}, "objects": []})",
                 "scenery.art[1]: column 3 holds \"X\"; scenery art is drawn with \"#\" (solid) and \".\" or \" \" "
                 "(free)"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["\u2588\u2588"]}, "objects": []})",
                 "scenery.art[0]: column 1 holds \"\u2588\"; scenery art is drawn with \"#\" (solid) and \".\" or \" \" "
                 "(free)"},
        BadLevel{R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "Wanderer", "x": 0, "y": 0,
                     "box": {"width": 1, "height": 1}, "events": [{"at": 1, "do": "setDirection", "value": "north"}]}]})",
                 "objects[0].events[0].value: unknown direction the text \"north\" (expected right, up-right, up, "
                 "up-left, left, down-left, down, down-right, or a number 0 to 31)"}));

// Objects given apart from a level's text are read each within a level's limits, and named by their place.
TEST(LevelFileTest, ObjectsGivenApartAreNamedByTheirPlace) {
  // Holds 7 values: the object, plugin, x, y, box, width and height.
  const std::string good = R"({"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1}})";
  std::string tooMany = "[0";
  // Adds 199999 zeros to the first, for 200000. The closing bracket follows where the text is put
  // together.
  for (int i = 1; i < 200000; ++i) tooMany += ",0";
  // Nine values come before the first zero: the seven of a good object, params and the list. Value
  // number 200001 is thus the zero at index 199991. Were the good object before it counted as
  // well, the index would be 7 lower, so the expected message also shows that each text is counted
  // by itself.
  const std::string tooManyValues = R"({"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1},
                                       "params": {"moveDir": )" + tooMany + "]}}";
  // A syntax fault is placed by line and column within its own text, after the object's index.
  // Other faults are placed by the key's path, as in a whole level.
  const struct {
    std::vector<std::string> texts;
    size_t maxObjects;
    const char* message;
  } cases[] = {
      {{good, "{\"plugin\": "}, 4, "level.json: objects[1]: line 1, column 12: expected a value (an object, a list, a text in quotes, a number, true, "
       "false or null), found the end of the file"},
      {{good, R"({"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 0, "height": 1}})"}, 4,
       "level.json: objects[1].box.width: expected an integer from 1 to 1024, found 0"},
      {{good, tooManyValues}, 4,
       "level.json: objects[1]: params.moveDir[199991]: the level holds more than 200000 values (numbers, texts, true, "
       "false, null, lists and objects)"},
      {{}, 4, "level.json: objects: a level needs at least one object"},
      {{good, good, good}, 2, "level.json: objects: at most 2 objects"},
  };
  for (const auto& c : cases) {
    try {
      parseObjects(c.texts, 10, "level.json", c.maxObjects);
      // Does not leave the test, unlike FAIL, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const LevelError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // Exactly as many objects as allowed are accepted: the limit is inclusive.
  EXPECT_EQ(parseObjects({good, good}, 10, "level.json", 2).size(), 2u);
}

TEST(LevelFileTest, AMissingFileIsNamed) {
  try {
    // loadLevel reads the file itself, unlike parseLevel, so the path must lead nowhere from the
    // folder the tests run in.
    loadLevel("no/such/level.json");
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    EXPECT_STREQ(error.what(), "no/such/level.json: cannot open the level file");
  }
}

TEST(LevelFileTest, AMissingPictureIsNamedWithItsKey) {
  try {
    // The picture is looked for beside the level, so gone.png becomes levels/gone.png. The empty
    // object list would be a fault too; the expected message shows that the scenery is read first.
    parseLevel(R"({"frames": 1, "scenery": {"picture": "gone.png"}, "objects": []})", "levels/bad.json");
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    EXPECT_STREQ(error.what(), "levels/bad.json: scenery.picture: cannot open the picture levels/gone.png");
  }
}

TEST(LevelFileTest, APictureThatIsNoPngIsRefused) {
  // TempDir ends with a path separator, so a file name can be appended directly.
  const std::string path = testing::TempDir() + "not_a_picture.png";
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("GIF89a and then nothing", file);
  // Closing writes out the buffered text; before that the reader could find an empty file.
  std::fclose(file);
  const std::string level = R"({"frames": 1, "scenery": {"picture": "not_a_picture.png"}, "objects": []})";
  try {
    // No level.json is written. The path only leads the reader to the folder that holds the
    // picture.
    parseLevel(level, testing::TempDir() + "level.json");
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    EXPECT_EQ(error.what(), testing::TempDir() + "level.json: scenery.picture: " + path +
                                " is not a PNG file (it does not start with the PNG signature)");
  }
}

// On some systems a folder can be opened like a file and fails only when read, so it has a message
// of its own. The path is repeated as given, with its trailing separator.
TEST(LevelFileTest, AFolderIsNoLevel) {
  try {
    loadLevel(testing::TempDir());
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    EXPECT_EQ(error.what(), testing::TempDir() + ": is a folder, not a level file");
  }
}

// A picture file for the scenery, and what the level then says about it.
struct BadPicture {
  // The part before the dot also becomes the test's name, so it must be unique in the table and
  // hold nothing but letters, digits and underscores.
  const char* name;
  // Creates the picture at the given path; the test calls it before it parses the level.
  std::function<void(const std::string& path)> write;
  std::string message;  // after "levels/bad.json: scenery.picture: " and the picture's path
};

// The first bytes of a PNG: signature and header, all a reader needs for the size.
void writePngHeader(const std::string& path, uint32_t width, uint32_t height) {
  // The 16 is needed because the literal holds NUL bytes: 8 bytes of signature, 4 of chunk length
  // (13) and 4 of chunk type.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (const uint32_t side : {width, height}) {
    // PNG stores numbers with the highest byte first: 20000 is 0x4E20 and is written as 00 00 4E
    // 20. The shift binds tighter than the &, so no brackets are needed.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(side >> shift & 0xFF);
  }
  // Bit depth 8, colour type 6 (RGB with alpha), then compression, filter and interlace 0. With
  // two sides of 4 bytes these 5 make up the 13 bytes announced. No checksum and no pixels follow.
  bytes += std::string("\x08\x06\0\0\0", 5);
  // The temporary stream closes at the end of the statement, so the file is complete when the
  // function returns. Binary mode keeps the line ends in the signature from being translated on
  // Windows.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Joins the reason to the ending that the messages about a picture without free pixels share.
std::string solidText(const char* why) {
  return std::string(why) + ", so the whole scenery would be solid: opaque pixels are solid, transparent ones "
                            "(alpha below 128) are free";
}

class BadPictureTest : public testing::TestWithParam<BadPicture> {};

TEST_P(BadPictureTest, IsRefusedWithItsSizeOrWhatIsMissing) {
  const std::string path = testing::TempDir() + GetParam().name;
  GetParam().write(path);
  // The object is a valid one, which leaves the picture as the sole fault.
  const std::string level = std::string(R"({"frames": 1, "scenery": {"picture": ")") + GetParam().name +
                            R"("}, "objects": [{"plugin": "Wanderer", "x": 0, "y": 0, "box": {"width": 1, "height": 1}}]})";
  try {
    parseLevel(level, testing::TempDir() + "level.json");
    FAIL() << "accepted";
  } catch (const LevelError& error) {
    // A message about the scenery's size follows the key directly, while the others name the
    // picture's path first. rfind with position 0 tests whether the message starts with these
    // words.
    EXPECT_EQ(error.what(), testing::TempDir() + "level.json: scenery.picture: " +
                                (GetParam().message.rfind("the scenery", 0) == 0 ? "" : path + " ") +
                                GetParam().message);
  }
}

// The last three pictures are headers without pixels, so the size has to be refused from the
// header, before any decoding. In tall.png one side is good and the other is a single pixel over
// 4096, which shows that each side is checked.
INSTANTIATE_TEST_SUITE_P(
    Table, BadPictureTest,
    testing::Values(
        BadPicture{"rgb.png",
                   [](const std::string& path) {
                     // One black and one white pixel: colour does not make a pixel free.
                     const uint8_t rgb[] = {0, 0, 0, 255, 255, 255};
                     // Two pixels wide, one high, 3 channels; a row takes 2 x 3 = 6 bytes.
                     stbi_write_png(path.c_str(), 2, 1, 3, rgb, 6);
                   },
                   solidText("has no transparency (no alpha channel or tRNS chunk)")},
        BadPicture{"grey.png",
                   [](const std::string& path) {
                     const uint8_t grey[] = {0, 255};
                     stbi_write_png(path.c_str(), 2, 1, 1, grey, 2);
                   },
                   solidText("has no transparency (no alpha channel or tRNS chunk)")},
        BadPicture{"opaque.png",
                   [](const std::string& path) {
                     // The alphas are 255 and 128. Free means below 128, so 128 is the lowest
                     // alpha that is still solid: the picture has an alpha channel but no free
                     // pixel.
                     const uint8_t rgba[] = {0, 0, 0, 255, 255, 255, 255, 128};
                     stbi_write_png(path.c_str(), 2, 1, 4, rgba, 8);
                   },
                   solidText("is opaque everywhere")},
        BadPicture{"huge.png", [](const std::string& path) { writePngHeader(path, 20000, 20000); },
                   "the scenery is 20000 x 20000 pixels; each side must be 1 to 4096"},
        BadPicture{"large.png", [](const std::string& path) { writePngHeader(path, 5000, 5000); },
                   "the scenery is 5000 x 5000 pixels; each side must be 1 to 4096"},
        BadPicture{"tall.png", [](const std::string& path) { writePngHeader(path, 1, 4097); },
                   "the scenery is 1 x 4097 pixels; each side must be 1 to 4096"}),
    [](const testing::TestParamInfo<BadPicture>& info) {
      // GoogleTest allows no dot in a test's name, so "rgb.png" becomes "rgb".
      std::string name = info.param.name;
      return name.substr(0, name.find('.'));
    });

TEST(LevelFileTest, AFileThatIsNoPlugInIsNamedWithItsKey) {
  const std::string directory = testing::TempDir() + "plugins";
  // Does not fail when the folder is left over from an earlier run.
  std::filesystem::create_directories(directory);
  // pluginPath gives the file name that the loader looks for, so the file is found and the fault
  // lies in its contents. The stream closes at the end of the statement, before the file is
  // loaded.
  std::ofstream(pluginPath(directory, "Broken")) << "not a library";
  // Stands outside the try because parsing must succeed: the plug-in's library is not opened until
  // the LevelRun is made.
  const Level level = parseLevel(
      R"({"frames": 1, "scenery": {"art": ["#"]}, "objects": [{"plugin": "Broken", "x": 0, "y": 0,
          "box": {"width": 1, "height": 1}}]})",
      "levels/two.json");
  try {
    // Takes its plug-ins from the folder made above instead of the one the other tests use.
    LevelRun run(level, directory);
    FAIL() << "ran";
  } catch (const LevelError& error) {
    const std::string expected = "levels/two.json: objects[0].plugin: cannot load the plug-in Broken from " +
                                 pluginPath(directory, "Broken") + ": ";
    // Compares the start of the message only; the reason after the last colon is left open, as the
    // system's words for a failed load differ between platforms. The full message is printed on a
    // mismatch.
    EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
  }
}

}  // namespace
