// The PNG reader: which pixels are opaque, for every colour type, bit depth, filter and interlacing, and each way a
// file can be damaged, refused in the reader's words.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "png_reader.h"
#include "stb_image_write.h"

// stb_image_write's deflater, which its header declares only beside its body.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace {

// The Adam7 passes still each get at least one pixel at this size: the pass that starts at column
// 4 and steps by 8 holds only x = 4, and the one that starts at row 4 holds only y = 4.
constexpr uint32_t kWidth = 11, kHeight = 7;  // not a multiple of 8: every interlace pass has a ragged edge

// The expected answer for each pixel, used both to build the pictures and to check them. Row 0
// gives 0, 2, 4, 1, 3 and repeats, so it is solid at x = 0, 3, 5, 8 and 10. The x * y term changes
// the step from row to row, so a reader that mixes up rows or columns does not match by luck.
bool solidAt(uint32_t x, uint32_t y) { return (x * 7 + y * 3 + x * y) % 5 < 2; }

// The CRC-32 that PNG puts on each chunk, worked out a bit at a time with the reflected
// polynomial, starting from all ones and inverted at the end. It is written out here so that the
// test files do not depend on the reader's own checksum code.
uint32_t crc(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
    // would disturb the upper 24 bits of the sum.
    c ^= static_cast<uint8_t>(byte);
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

// Most significant byte first, as PNG stores its numbers: bigEndian(5, 2) gives 00 05. Four bytes
// serve lengths, sizes and checksums, two serve the samples of a tRNS chunk.
std::string bigEndian(uint32_t value, int bytes = 4) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

// The length counts the data alone, while the checksum covers type and data but not the length. An
// empty chunk is therefore still 12 bytes long.
std::string chunk(const std::string& type, const std::string& data) {
  return bigEndian(static_cast<uint32_t>(data.size())) + type + data + bigEndian(crc(type + data));
}

// A whole zlib stream: two header bytes, the deflate data and a closing Adler-32 of four bytes.
// The damage cases cut or change that tail, so they rely on it being the last four bytes.
std::string deflated(const std::string& raw) {
  int length = 0;
  // The compressor takes a non-const pointer, hence the const_cast. It returns a heap buffer that
  // the caller owns, which is copied into the string and then freed.
  unsigned char* packed = stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(raw.data())),
                                             static_cast<int>(raw.size()), &length, 8);
  std::string out(reinterpret_cast<char*>(packed), static_cast<size_t>(length));
  std::free(packed);
  return out;
}

struct Format {
  const char* name;
  uint8_t colourType, depth;
  bool interlaced;
};

// A pixel's samples: for alpha types, alpha just either side of half; for the others, the transparent colour (or
// palette entry 0, the transparent one) where free.
std::vector<uint32_t> samplesOf(const Format& format, uint32_t x, uint32_t y) {
  // At depth 8, top is 255 and half is 128, so a solid pixel of an alpha type has alpha 128 and a
  // clear one 127. At depth 16 the pair is 32768 and 32767.
  const bool solid = solidAt(x, y);
  const uint32_t top = (1u << format.depth) - 1, half = 1u << (format.depth - 1);
  switch (format.colourType) {
    // The remainder plus 1 runs from 1 to top, so a solid grey pixel never takes the transparent
    // value 0. With one bit, top is 1 and each solid pixel is 1.
    case 0: return {solid ? (x + y) % top + 1 : 0};
    // The transparent colour is (0, 0, 5). A solid pixel with an even x shares its red and green
    // and differs only in blue, so a reader has to compare all three samples.
    case 2: return {solid ? x % 2 : 0, 0, solid ? top : 5};
    case 3: return {solid ? (format.depth == 1 ? 1u : 1 + (x + y) % 2) : 0};
    case 4: return {x * 17 % (top + 1), solid ? half : half - 1};
    default: return {x, y, top, solid ? half : half - 1};
  }
}

// Rows of packed samples with every filter type in turn, each pass of an interlaced picture on its own.
std::string imageData(const Format& format) {
  // The seven Adam7 passes, each as first column, first row, column step and row step.
  static const uint32_t kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  const uint32_t passes = format.interlaced ? 7 : 1;
  const uint32_t channels = static_cast<uint32_t>(samplesOf(format, 0, 0).size());
  // The distance back to the byte that filters call "left". It is a whole pixel, but at least one
  // byte: 16-bit RGBA gives 8, while a 4-bit palette would give 0 and is raised to 1.
  const size_t pixelBytes = std::max<size_t>(1, channels * format.depth / 8);
  std::string raw;
  // Declared outside the pass loop, so the filter type keeps turning from one pass to the next.
  // With 7 rows and no interlacing the rows get 0, 1, 2, 3, 4, 0, 1.
  int filter = 0;
  for (uint32_t p = 0; p < passes; ++p) {
    const uint32_t x0 = format.interlaced ? kPasses[p][0] : 0, y0 = format.interlaced ? kPasses[p][1] : 0;
    const uint32_t dx = format.interlaced ? kPasses[p][2] : 1, dy = format.interlaced ? kPasses[p][3] : 1;
    // Starts empty for each pass, because the filters of a pass's first row must see zeros above
    // it and not the last row of the pass before, which can have another length.
    std::vector<uint8_t> above;
    for (uint32_t y = y0; y < kHeight; y += dy) {
      std::vector<uint8_t> row;
      uint32_t bits = 0;
      for (uint32_t x = x0; x < kWidth; x += dx) {
        for (const uint32_t sample : samplesOf(format, x, y)) {
          if (format.depth == 16) {
            row.push_back(static_cast<uint8_t>(sample >> 8));
            row.push_back(static_cast<uint8_t>(sample));
          } else if (format.depth == 8) {
            row.push_back(static_cast<uint8_t>(sample));
          } else {
            // Samples below 8 bits are packed from the high bits down, and a new byte starts when
            // the last is full. At depth 2 the shifts are 6, 4, 2 and 0. A row's last byte keeps
            // zeros in its unused low bits.
            if (bits % 8 == 0) row.push_back(0);
            row.back() |= static_cast<uint8_t>(sample << (8 - format.depth - bits % 8));
            bits += format.depth;
          }
        }
      }
      // A pass without columns adds nothing to the stream, not even a filter byte.
      if (row.empty()) continue;
      if (above.empty()) above.assign(row.size(), 0);
      std::string filtered(1, static_cast<char>(filter));
      for (size_t i = 0; i < row.size(); ++i) {
        // Left, above and above-left, taken from the unfiltered bytes, since those are what a
        // reader has restored by the time it undoes the filter. Bytes before the start of the row
        // count as 0.
        const int a = i >= pixelBytes ? row[i - pixelBytes] : 0, b = above[i], c = i >= pixelBytes ? above[i - pixelBytes] : 0;
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        // One prediction for each filter type: none, left, above, average and Paeth. The sum for
        // the average is made in int, so 200 and 100 give 150 without wrapping. Paeth settles ties
        // in the order left, above, above-left; for 10, 20 and 15 the distances are 5, 5 and 0,
        // which picks 15.
        const int predicted[] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
        // The difference is kept modulo 256: 3 less 5 is stored as 254, and adding 5 back gives 3
        // again.
        filtered += static_cast<char>(row[i] - predicted[filter]);
      }
      raw += filtered;
      above = row;
      filter = (filter + 1) % 5;
    }
  }
  return raw;
}

// The 13 bytes of an IHDR chunk. The two zeros are the compression and filter methods, for which
// PNG defines only 0. No value is checked here, so the damage cases can ask for headers that PNG
// does not allow.
std::string headerOf(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType, bool interlaced) {
  return bigEndian(width) + bigEndian(height) + std::string{static_cast<char>(depth), static_cast<char>(colourType),
                                                            0, 0, static_cast<char>(interlaced ? 1 : 0)};
}

std::string pngOf(const Format& format) {
  std::string extra;
  // Palette entry 0 is the transparent one; a 1-bit palette has room for one other.
  const size_t entries = format.depth == 1 ? 2 : 3;
  // The palette has to come before its tRNS. The explicit length 2 keeps the leading zero byte,
  // which would otherwise end the string. Entry 0 gets alpha 0 and entry 1 alpha 255; a third
  // entry has no alpha listed and so is opaque.
  if (format.colourType == 3) extra = chunk("PLTE", std::string(3 * entries, '\x40')) + chunk("tRNS", std::string("\x00\xff", 2));
  if (format.colourType == 0) extra = chunk("tRNS", bigEndian(0, 2));
  // A tRNS colour takes two bytes a sample at every depth, so the 8-bit picture gets the same six
  // bytes as the 16-bit one.
  if (format.colourType == 2) extra = chunk("tRNS", bigEndian(0, 2) + bigEndian(0, 2) + bigEndian(5, 2));
  return "\x89PNG\r\n\x1a\n" + chunk("IHDR", headerOf(kWidth, kHeight, format.depth, format.colourType, format.interlaced)) +
         chunk("tEXt", "Comment\0ignored") + extra + chunk("IDAT", deflated(imageData(format))) + chunk("IEND", "");
}

PngOpacity read(const std::string& bytes) {
  return readPngOpacity(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

class PngFormatTest : public testing::TestWithParam<Format> {};

// Colour types 0, 2 and 3 must report alpha as well, since their pictures carry a tRNS chunk. The
// size is asserted before the loop because the loop indexes into the pixels row by row.
TEST_P(PngFormatTest, OpaqueWhereAlphaIsHalfOrMore) {
  const PngOpacity picture = read(pngOf(GetParam()));
  ASSERT_EQ(picture.width, static_cast<int32_t>(kWidth));
  ASSERT_EQ(picture.height, static_cast<int32_t>(kHeight));
  EXPECT_TRUE(picture.hasAlpha);
  ASSERT_EQ(picture.opaque.size(), size_t{kWidth} * kHeight);
  for (uint32_t y = 0; y < kHeight; ++y) {
    for (uint32_t x = 0; x < kWidth; ++x) {
      EXPECT_EQ(picture.opaque[y * kWidth + x], solidAt(x, y) ? 1 : 0) << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PngFormatTest,
    testing::Values(Format{"rgba8", 6, 8, false}, Format{"rgba16", 6, 16, false}, Format{"rgba8_interlaced", 6, 8, true},
                    Format{"grey_alpha8", 4, 8, false}, Format{"grey_alpha16_interlaced", 4, 16, true},
                    Format{"palette1", 3, 1, false}, Format{"palette2_interlaced", 3, 2, true},
                    Format{"palette4", 3, 4, false}, Format{"palette8", 3, 8, false}, Format{"grey1", 0, 1, false},
                    Format{"grey4_interlaced", 0, 4, true}, Format{"grey16", 0, 16, false},
                    Format{"rgb8", 2, 8, false}, Format{"rgb16_interlaced", 2, 16, true}),
    [](const testing::TestParamInfo<Format>& info) { return std::string(info.param.name); });

// One broken file and the whole text of the error it must give. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct Damage {
  const char* name;
  std::string bytes;
  const char* message;
};

// These constants are built from one another in the order they stand, so a constant must stay
// below those it uses.
const std::string kSignature = "\x89PNG\r\n\x1a\n";
const std::string kHeader = chunk("IHDR", headerOf(2, 2, 8, 6, false));
// Two rows of 9 bytes, a filter byte of 0 and two RGBA pixels each: the first row wholly clear,
// the second solid white. This is the 18 bytes that the messages name and the {0, 0, 1, 1} that
// the last tests expect.
const std::string kRows = std::string("\0\0\0\0\0\0\0\0\0", 9) + std::string("\0\xff\xff\xff\xff\xff\xff\xff\xff", 9);
const std::string kData = chunk("IDAT", deflated(kRows));
const std::string kEnd = chunk("IEND", "");

// `raw` as one stored (uncompressed) deflate block, closed by the Adler-32 of `checksumOf`, taken from deflated():
// a byte of a stored block can be changed and the stream still inflates.
std::string stored(const std::string& raw, const std::string& checksumOf) {
  const auto length = static_cast<uint16_t>(raw.size());
  // A stored block gives its length in 16 bits, low byte first, and then the complement of that
  // length: 18 becomes 12 00 ED FF. `raw` must therefore be shorter than 65536 bytes.
  const std::string littleEndian{static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                                 static_cast<char>(~length & 0xFF), static_cast<char>((~length >> 8) & 0xFF)};
  const std::string compressed = deflated(checksumOf);
  return std::string("\x78\x01\x01", 3) + littleEndian + raw + compressed.substr(compressed.size() - 4);
}

std::string withBitFlipped(std::string bytes, size_t at, int bit) {
  bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
  return bytes;
}

const std::string kCompressed = deflated(kRows);

// The last byte of a chunk belongs to its checksum, so length, type and data stay as they were and
// only the checksum can be at fault.
std::string withBadCrc(std::string chunkBytes) {
  chunkBytes.back() = static_cast<char>(chunkBytes.back() ^ 1);
  return chunkBytes;
}

class PngDamageTest : public testing::TestWithParam<Damage> {};

// The message is compared whole, so a file refused for another reason fails as well. Only PngError
// is caught; any other exception fails the test through the framework.
TEST_P(PngDamageTest, IsRefusedInTheReadersWords) {
  try {
    read(GetParam().bytes);
    FAIL() << "accepted";
  } catch (const PngError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// Most cases change one thing in an otherwise good file, so that the check under test is the one
// that answers. Byte 33 is where the signature (8) and the header chunk (4 + 4 + 13 + 4) end. The
// largest 16-bit picture needs 4096 rows of 1 + 4096 x 8 bytes, which is 134221824.
INSTANTIATE_TEST_SUITE_P(
    Table, PngDamageTest,
    testing::Values(
        Damage{"gif", "GIF89a", "is not a PNG file (it does not start with the PNG signature)"},
        Damage{"no_header", kSignature + kData + kEnd, "is damaged: it does not start with a header (IHDR) of 13 bytes"},
        Damage{"too_wide", kSignature + chunk("IHDR", headerOf(4097, 1, 8, 6, false)) + kData + kEnd,
               "is 4097 x 1 pixels; each side must be 1 to 4096"},
        Damage{"zero_high", kSignature + chunk("IHDR", headerOf(1, 0, 8, 6, false)) + kData + kEnd,
               "is 1 x 0 pixels; each side must be 1 to 4096"},
        Damage{"bad_crc", kSignature + kHeader + withBadCrc(kData) + kEnd,
               "is damaged: the checksum of the chunk \"IDAT\" at byte 33 does not match"},
        Damage{"length_past_end", kSignature + kHeader + bigEndian(0x7FFFFFF0) + "IDAT" + std::string(4, '\0'),
               "is damaged: the chunk \"IDAT\" at byte 33 declares 2147483632 bytes, more than the file holds after it"},
        Damage{"no_end", kSignature + kHeader + kData, "is damaged: it ends before its end chunk (IEND)"},
        Damage{"cut_in_a_chunk", kSignature + kHeader + kData.substr(0, 6),
               "is damaged: it ends at byte 39, inside the chunk at byte 33"},
        Damage{"bad_type", kSignature + kHeader + chunk("ID4T", "") + kData + kEnd,
               "is damaged: the chunk at byte 33 has a type that is not four letters"},
        Damage{"depth_for_type", kSignature + chunk("IHDR", headerOf(2, 2, 4, 6, false)) + kData + kEnd,
               "is damaged: its header gives colour type 6 with 4 bits a sample, which PNG does not have"},
        Damage{"interlace_2", kSignature + chunk("IHDR", bigEndian(2) + bigEndian(2) + std::string("\x08\x06\0\0\x02", 5)) +
                                  kData + kEnd,
               "is damaged: its header names interlace method 2; PNG has 0 and 1"},
        Damage{"split_data", kSignature + kHeader + kData + chunk("tEXt", "a\0b") + kData + kEnd,
               "is damaged: its image data (IDAT) is split by another chunk"},
        Damage{"no_data", kSignature + kHeader + kEnd, "is damaged: it has no image data (IDAT)"},
        Damage{"unknown_critical", kSignature + kHeader + chunk("ABCD", "") + kData + kEnd,
               "has a chunk \"ABCD\" that a reader must understand, and this one does not"},
        Damage{"trns_with_alpha", kSignature + kHeader + chunk("tRNS", "\0") + kData + kEnd,
               "is damaged: it has a tRNS chunk besides its alpha channel"},
        Damage{"palette_missing", kSignature + chunk("IHDR", headerOf(2, 2, 8, 3, false)) + chunk("tRNS", "") + kData + kEnd,
               "is damaged: its tRNS chunk comes before the palette (PLTE)"},
        Damage{"palette_index_past_end",
               kSignature + chunk("IHDR", headerOf(2, 1, 8, 3, false)) + chunk("PLTE", std::string(3, '\0')) +
                   chunk("tRNS", std::string(1, '\0')) + chunk("IDAT", deflated(std::string("\0\0\x01", 3))) + kEnd,
               "is damaged: a pixel is palette entry 1 of a palette of 1"},
        Damage{"data_short", kSignature + kHeader + chunk("IDAT", deflated(kRows.substr(0, 12))) + kEnd,
               "is damaged: its image data inflates to 12 bytes; its header implies 18"},
        Damage{"data_long", kSignature + kHeader + chunk("IDAT", deflated(kRows + kRows)) + kEnd,
               "is damaged: its image data does not inflate to the 18 bytes its header implies (it is broken, or holds "
               "more)"},
        Damage{"data_not_zlib", kSignature + kHeader + chunk("IDAT", "not zlib at all") + kEnd,
               "is damaged: its image data does not inflate to the 18 bytes its header implies (it is broken, or holds "
               "more)"},
        // The alpha of the first pixel, 0, becomes 128: solid, were the stream not checked whole.
        Damage{"one_bit_in_stored_data", kSignature + kHeader + chunk("IDAT", stored(withBitFlipped(kRows, 4, 7), kRows)) + kEnd,
               "is damaged: the checksum (Adler-32) of its image data does not match what it inflates to"},
        Damage{"one_bit_in_the_checksum",
               kSignature + kHeader + chunk("IDAT", withBitFlipped(kCompressed, kCompressed.size() - 1, 0)) + kEnd,
               "is damaged: the checksum (Adler-32) of its image data does not match what it inflates to"},
        Damage{"no_checksum", kSignature + kHeader + chunk("IDAT", kCompressed.substr(0, kCompressed.size() - 4)) + kEnd,
               "is damaged: its image data ends before the checksum (Adler-32) that closes its zlib stream"},
        Damage{"bytes_after_the_stream", kSignature + kHeader + chunk("IDAT", kCompressed + "xy") + kEnd,
               "is damaged: its image data holds 2 bytes after the end of its zlib stream"},
        Damage{"bytes_after_a_stored_stream", kSignature + kHeader + chunk("IDAT", stored(kRows, kRows) + "z") + kEnd,
               "is damaged: its image data holds 1 byte after the end of its zlib stream"},
        Damage{"filter_5", kSignature + kHeader + chunk("IDAT", deflated(std::string(1, '\x05') + kRows.substr(1))) + kEnd,
               "is damaged: a row of its image data names filter type 5; PNG has 0 to 4"},
        Damage{"sixteen_bit_largest", kSignature + chunk("IHDR", headerOf(4096, 4096, 16, 6, false)) + kData + kEnd,
               "unpacks to 134221824 bytes of pixel data; a picture may hold at most 67112960 (an 8-bit RGBA picture "
               "of 4096 x 4096)"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The image data is plain text and no zlib stream, so the picture can only be accepted if the
// reader never tries to inflate it.
TEST(PngReaderTest, APictureWithoutAlphaIsOpaqueWithoutBeingInflated) {
  const std::string rgb = kSignature + chunk("IHDR", headerOf(2, 2, 8, 2, false)) + chunk("IDAT", "not inflated") + kEnd;
  const PngOpacity picture = read(rgb);
  EXPECT_FALSE(picture.hasAlpha);
  EXPECT_TRUE(picture.opaque.empty());
}

// The cut at 7 falls after the two zlib bytes, the block's first byte and its four length bytes,
// so the second chunk starts with the first stored byte.
TEST(PngReaderTest, AStoredStreamSplitAcrossChunksIsReadWhole) {
  const std::string stream = stored(kRows, kRows);
  const PngOpacity picture =
      read(kSignature + kHeader + chunk("IDAT", stream.substr(0, 7)) + chunk("IDAT", stream.substr(7)) + kEnd);
  EXPECT_EQ(picture.opaque, (std::vector<uint8_t>{0, 0, 1, 1}));
}

TEST(PngReaderTest, WhatFollowsTheEndChunkIsNotRead) {
  const PngOpacity picture = read(kSignature + kHeader + kData + kEnd + "trailing bytes");
  EXPECT_EQ(picture.opaque, (std::vector<uint8_t>{0, 0, 1, 1}));
}

}  // namespace
