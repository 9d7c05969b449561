/*
 * Draws one recorded frame of a level run into an RGB buffer and writes a choice of frames out as
 * PNG files. writeFramePictures calls drawFrame for each frame it picks, and drawFrame paints
 * through a Canvas in a fixed order: background, solid pixels, trails, boxes. Later layers cover
 * earlier ones, so the order decides what stays visible. Each picture starts from nothing, so no
 * drawing state passes from one frame to the next.
 */
#include "frame_pictures.h"

#include <algorithm>
#include <cstdio>

#include "stb_image_write.h"

namespace {

struct Colour {
  uint8_t r, g, b;
};

constexpr Colour kBackground{0xF4, 0xF1, 0xE8};
constexpr Colour kSolid{0x4A, 0x4E, 0x5A};
constexpr Colour kObjectColours[] = {{0xD9, 0x48, 0x2B}, {0x2B, 0x7B, 0xD9}, {0x3A, 0xA6, 0x55}, {0xB0, 0x4C, 0xC8},
                                     {0xE0, 0x9A, 0x1F}, {0x1F, 0xA8, 0xA8}, {0x8C, 0x5A, 0x32}, {0xD9, 0x3E, 0x8A}};

// The colours repeat after the table's eight entries, so object 8 looks like object 0.
Colour objectColour(size_t index) { return kObjectColours[index % std::size(kObjectColours)]; }

// The sums are made as int, so they cannot wrap before the halving: 0xD9 and 0xF4 give 461 / 2 =
// 230.
Colour mix(Colour a, Colour b) {
  return {static_cast<uint8_t>((a.r + b.r) / 2), static_cast<uint8_t>((a.g + b.g) / 2),
          static_cast<uint8_t>((a.b + b.b) / 2)};
}

class Canvas {
 public:
  Canvas(Picture& picture, int32_t scale) : picture_(picture), scale_(scale) {}

  // A rectangle in level pixels; whatever lies outside the picture is left out.
  void fill(int64_t left, int64_t top, int64_t width, int64_t height, Colour colour) {
    // Clipping both ends keeps the pixel index inside the buffer. With left -3, width 5 and scale
    // 4 the span -12 to 8 becomes 0 to 8; a rectangle wholly outside leaves the loops empty.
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
  // Held by reference: the picture must outlive the canvas and have its buffer sized before the
  // first fill.
  Picture& picture_;
  int32_t scale_;
};

}  // namespace

Picture drawFrame(const LevelRun& run, size_t frame, int32_t scale) {
  const Level& level = run.level();
  const CollisionMap& map = level.scenery;
  Picture picture;
  picture.width = map.width() * scale;
  picture.height = map.height() * scale;
  picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  Canvas canvas(picture, scale);
  canvas.fill(0, 0, map.width(), map.height(), kBackground);
  for (int32_t y = 0; y < map.height(); ++y) {
    for (int32_t x = 0; x < map.width(); ++x) {
      if (map.isSolid(x, y)) canvas.fill(x, y, 1, 1, kSolid);
    }
  }
  const std::vector<FrameRecord>& frames = run.frames();
  frame = std::min(frame, frames.size() - 1);
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const Colour trail = mix(objectColour(i), kBackground);
    for (size_t f = 0; f <= frame; ++f) canvas.fill(frames[f][i].x, frames[f][i].y, 1, 1, trail);
  }
  // A second loop, so that no object's trail is painted over another object's box.
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const ObjectSetup& box = level.objects[i].setup;
    const ObjectFrame& object = frames[frame][i];
    // The recorded position is the hot spot, so the box starts left of it and above it: x 100 with
    // hotX 8 puts the left edge at 92.
    canvas.fill(int64_t{object.x} - box.hotX, int64_t{object.y} - box.hotY, box.width, box.height, objectColour(i));
  }
  return picture;
}

bool writeFramePictures(const LevelRun& run, const std::string& directory, int32_t scale, int32_t every) {
  const size_t count = run.frames().size();
  for (size_t frame = 0; frame < count; ++frame) {
    // With `every` 10 and 25 frames this keeps 0, 10, 20 and 24. `every` is a divisor here and
    // must not be 0.
    if (frame % static_cast<size_t>(every) != 0 && frame + 1 != count) continue;
    const Picture picture = drawFrame(run, frame, scale);
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%05u.png", static_cast<unsigned>(frame));
    const std::string path = directory + name;
    // The last argument is the length of a row in bytes. The first failure ends the run, and
    // pictures already written stay on disk.
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3)) {
      return false;
    }
  }
  return true;
}
