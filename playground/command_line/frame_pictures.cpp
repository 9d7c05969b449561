/*
 * Turns a level run into numbered PNG files. Each frame goes to the writer's add, which first lets
 * the painter record positions and trails and then, for the chosen frames only, draws a picture
 * and encodes it into an output file. Frames that get no picture must be added too, or the trails
 * would have gaps. After the last frame comes finish(), then commit().
 */
#include "frame_pictures.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "level_error.h"

#include "stb_image_write.h"

namespace {

struct Colour {
  uint8_t r, g, b;
};

constexpr Colour kBackground{0xF4, 0xF1, 0xE8};
constexpr Colour kSolid{0x4A, 0x4E, 0x5A};
constexpr Colour kObjectColours[] = {{0xD9, 0x48, 0x2B}, {0x2B, 0x7B, 0xD9}, {0x3A, 0xA6, 0x55}, {0xB0, 0x4C, 0xC8},
                                     {0xE0, 0x9A, 0x1F}, {0x1F, 0xA8, 0xA8}, {0x8C, 0x5A, 0x32}, {0xD9, 0x3E, 0x8A}};

// The colours repeat after eight objects: object 8 looks like object 0.
Colour objectColour(size_t index) { return kObjectColours[index % std::size(kObjectColours)]; }

// The channels are added as int, so the sum cannot wrap: 217 and 244 give 461, halved to 230.
Colour mix(Colour a, Colour b) {
  return {static_cast<uint8_t>((a.r + b.r) / 2), static_cast<uint8_t>((a.g + b.g) / 2),
          static_cast<uint8_t>((a.b + b.b) / 2)};
}

class Canvas {
 public:
  Canvas(Picture& picture, int32_t scale) : picture_(picture), scale_(scale) {}

  // A rectangle in level pixels; whatever lies outside the picture is left out.
  void fill(int64_t left, int64_t top, int64_t width, int64_t height, Colour colour) {
    // Clipping happens in picture pixels. At scale 2, a box with left -1 and width 3 spans -2 to 4
    // and is cut to 0 to 4; a box wholly outside leaves an empty range, and nothing is drawn.
    const int64_t x0 = std::max<int64_t>(left * scale_, 0), y0 = std::max<int64_t>(top * scale_, 0);
    const int64_t x1 = std::min<int64_t>((left + width) * scale_, picture_.width);
    const int64_t y1 = std::min<int64_t>((top + height) * scale_, picture_.height);
    for (int64_t y = y0; y < y1; ++y) {
      for (int64_t x = x0; x < x1; ++x) {
        uint8_t* pixel = &picture_.rgb[(static_cast<size_t>(y) * picture_.width + static_cast<size_t>(x)) * 3];
        pixel[0] = colour.r;
        pixel[1] = colour.g;
        pixel[2] = colour.b;
      }
    }
  }

 private:
  Picture& picture_;
  int32_t scale_;
};

}  // namespace

// The trail map starts as zeros, meaning no trail, and its size does not depend on the scale. The
// level is held by reference and must outlive the painter.
FramePainter::FramePainter(const Level& level, int32_t scale)
    : level_(level),
      scale_(scale),
      trailOwner_(static_cast<size_t>(level.scenery.width()) * static_cast<size_t>(level.scenery.height())) {}

void FramePainter::add(const LevelRun& run) {
  const CollisionMap& map = level_.scenery;
  last_.clear();
  // A later object's trail covers an earlier one's, whichever frame each passed in.
  for (size_t i = 0; i < run.objectCount(); ++i) {
    const HostObject& object = run.object(i);
    // Kept even for an object outside the map, as its box may still reach into the picture and
    // draw() matches positions to objects by index.
    last_.emplace_back(object.x, object.y);
    if (object.x < 0 || object.y < 0 || object.x >= map.width() || object.y >= map.height()) continue;
    uint8_t& owner = trailOwner_[static_cast<size_t>(object.y) * map.width() + static_cast<size_t>(object.x)];
    // Object 2 passing in frame 5 stores 3; object 0 passing there in frame 9 offers 1, and 3
    // stays. One byte has room for indexes 0 to 254.
    owner = std::max<uint8_t>(owner, static_cast<uint8_t>(i + 1));
  }
}

Picture FramePainter::draw() const {
  const CollisionMap& map = level_.scenery;
  Picture picture;
  picture.width = map.width() * scale_;
  picture.height = map.height() * scale_;
  // Widened before multiplying, so the product is not formed in 32 bits. A 320 x 200 level at
  // scale 2 takes 640 x 400 x 3 = 768,000 bytes.
  picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  Canvas canvas(picture, scale_);
  for (int32_t y = 0; y < map.height(); ++y) {
    for (int32_t x = 0; x < map.width(); ++x) {
      const uint8_t owner = trailOwner_[static_cast<size_t>(y) * map.width() + static_cast<size_t>(x)];
      // A trail hides solid scenery too; halfway to the background, it stays paler than the
      // object's own box.
      const Colour colour =
          owner ? mix(objectColour(owner - 1u), kBackground) : map.isSolid(x, y) ? kSolid : kBackground;
      canvas.fill(x, y, 1, 1, colour);
    }
  }
  for (size_t i = 0; i < last_.size() && i < level_.objects.size(); ++i) {
    const ObjectSetup& box = level_.objects[i].setup;
    const auto [x, y] = last_[i];
    // The position is that of the hot spot, not the corner: x 50 with hotX 8 puts the left edge at
    // 42. Boxes come last, and later ones cover earlier ones.
    canvas.fill(int64_t{x} - box.hotX, int64_t{y} - box.hotY, box.width, box.height, objectColour(i));
  }
  return picture;
}

void FramePictureWriter::add(const LevelRun& run) {
  painter_.add(run);
  const int32_t frameNumber = run.frameNumber();
  if (!written(frameNumber)) return;
  const Picture picture = painter_.draw();
  // The file stays in the list until commit(), and its flush is left to finish(), which does one
  // for all pictures.
  OutputFile& file = written_.emplace_back(pathOf(frameNumber), OutputFile::Flush::WithFileSystem);
  // Without captures, the lambda can serve as the C callback; the file reaches it through the
  // context pointer.
  const auto writeTo = [](void* file, void* bytes, int length) {
    static_cast<OutputFile*>(file)->write(static_cast<const char*>(bytes), static_cast<size_t>(length));
  };
  // stb_image_write fails only when it cannot allocate the picture's bytes.
  if (!stbi_write_png_to_func(writeTo, &file, picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3)) {
    throw std::bad_alloc();
  }
  file.finish();
}

void FramePictureWriter::finish() {
  if (written_.empty()) return;
  if (const std::error_code error = flushFileSystem(directory_)) {
    throw LevelError(directory_, "cannot write the frame pictures (" + whyNot(error) + ")");
  }
}

void FramePictureWriter::commit() {
  // Comes after finish(), so that no picture takes its place before its bytes were flushed.
  for (OutputFile& file : written_) file.commit();
}

std::string FramePictureWriter::pathOf(int32_t frameNumber) const {
  char name[32];
  // Frame 7 becomes /frame_00007.png; even a ten-digit number fits the buffer.
  std::snprintf(name, sizeof name, "/frame_%05u.png", static_cast<unsigned>(frameNumber));
  return directory_ + name;
}

// Uses the same test and naming as add(), so the two agree, and needs no frame to have been added.
// With every_ 4 and last frame 10 it lists 0, 4, 8 and 10.
std::vector<std::string> FramePictureWriter::paths() const {
  std::vector<std::string> paths;
  for (int32_t frame = 0; frame <= lastFrame_; ++frame) {
    if (written(frame)) paths.push_back(pathOf(frame));
  }
  return paths;
}
