#pragma once
// The level format's PNG reader: which pixels of a picture are opaque. The same code decodes in every build that
// reads pictures (native, Windows, the page's engine), so every build gives the same answer on the same bytes.
//
// Why a reader of our own around stb_image's inflater rather than stb_image's PNG decoder or another library:
// stb_image's decoder trusts the chunk lengths (a length near 2^31 wraps its pointers) and grows its output buffer
// for as long as the data inflates; libspng and libpng exist natively only, and zlib has no offline build for the
// page. So this reader walks and checks the whole chunk structure first (every length within the file, every CRC,
// IHDR first and valid, the image data in one run, the sizes within the limits), and only then inflates the image
// data with stb_image's zlib decoder into a buffer of exactly the size the header implies, which that decoder never
// grows: a decompression bomb stops at the bound. The zlib stream is then checked whole, as stb_image does not:
// its Adler-32 against the bytes it inflated to, and nothing after it in the image data. Unfiltering and reading the alpha (an alpha channel, or tRNS for
// palette, grey and RGB pictures) are this reader's, on bytes it has counted.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

constexpr int32_t kMaxPictureSide = 4096;
// A picture file is read whole; a collision picture of the largest size compresses far below this.
constexpr size_t kMaxPictureFileBytes = size_t{16} << 20;
// The unpacked pixel data of an 8-bit RGBA picture of the largest size, one filter byte a row included.
constexpr size_t kMaxPictureDataBytes = size_t{kMaxPictureSide} * (1 + size_t{kMaxPictureSide} * 4);

// What is wrong with the bytes, in the reader's words: "is damaged: ...", "is not a PNG file ...".
class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PngSize {
  int64_t width, height;
};

// The size IHDR declares, read before anything else is checked so that a picture too large is named as such.
// Throws PngError when the bytes do not start with a PNG signature and an IHDR chunk.
PngSize pngSize(const uint8_t* bytes, size_t length);

struct PngOpacity {
  int32_t width = 0, height = 0;
  bool hasAlpha = false;        // an alpha channel, or a tRNS chunk
  std::vector<uint8_t> opaque;  // a byte a pixel, row by row: 1 where alpha is 128 of 255 (32768 of 65535) or more
};

// Throws PngError for any input that is not a whole, valid PNG within the limits above.
PngOpacity readPngOpacity(const uint8_t* bytes, size_t length);
