/*
 * Turns the bytes of a PNG file into a map of its opaque pixels, checking the structure first and
 * decoding the pixels second. readPngOpacity gets the declared size from pngSize, which also
 * proves the signature that walkChunks skips, and walkChunks then gathers a Structure whose image
 * data points into the caller's bytes. Only a picture with alpha goes further: passesOf and
 * rowBytes fix the exact unpacked size, the data is inflated and its checksum compared, and the
 * rows are unfiltered in place and tested by isOpaque. The order matters, because later steps
 * index by sizes, palette counts and offsets that earlier ones have checked. A failed check ends
 * the reading with a PngError.
 */
#include "png_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "zlib_inflate.h"

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kChunkOverhead = 12;  // length, type, CRC

enum ColourType : uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

// Each byte is widened to 32 unsigned bits before its shift; as a plain int, a first byte of 0x80
// or more shifted by 24 would reach the sign bit.
uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}
uint32_t bigEndian16(const uint8_t* p) { return uint32_t{p[0]} << 8 | uint32_t{p[1]}; }

uint32_t crc32(const uint8_t* p, size_t n) {
  // Built once, on the first call: entry i is what eight low-bit-first steps make of the byte i,
  // so the loop below takes a whole byte at a time.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> entries{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[i] = c;
    }
    return entries;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(const uint8_t* p, size_t n) {
  constexpr uint32_t kBase = 65521;
  constexpr size_t kRun = 5552;  // the most bytes before the sums must be reduced to stay within 32 bits
  uint32_t a = 1, b = 0;
  while (n > 0) {
    const size_t run = std::min(n, kRun);
    // The inner assignment runs first: a takes the byte, then b takes the new a. Reducing both
    // only once a run keeps the costly remainder out of this loop.
    for (size_t i = 0; i < run; ++i) b += a += p[i];
    a %= kBase;
    b %= kBase;
    p += run;
    n -= run;
  }
  return b << 16 | a;
}

[[noreturn]] void damaged(const std::string& what) { throw PngError("is damaged: " + what); }

bool isLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Only called on a type whose four bytes are letters.
std::string typeName(const uint8_t* type) { return "\"" + std::string(reinterpret_cast<const char*>(type), 4) + "\""; }

bool is(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Grey and palette pictures fall to the default, a palette index counting as one sample. Other
// colour types never get here, since readHeader refuses them through depthSuits.
uint32_t channelsOf(uint8_t colourType) {
  switch (colourType) {
    case Rgb: return 3;
    case GreyAlpha: return 2;
    case Rgba: return 4;
    default: return 1;
  }
}

bool depthSuits(uint8_t colourType, uint8_t depth) {
  switch (colourType) {
    case Grey: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case Palette: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case Rgb:
    case GreyAlpha:
    case Rgba: return depth == 8 || depth == 16;
    default: return false;
  }
}

// Filled only by readHeader, so a header in use has a depth that suits its colour type. Its width
// and height are not checked there; readPngOpacity limits them through pngSize, which reads the
// same bytes.
struct Header {
  uint32_t width, height;
  uint8_t depth, colourType;
  bool interlaced;
};

// What the chunk walk found: the header, the palette's alpha and size, the transparent colour, the image data.
struct Structure {
  Header header{};
  uint32_t paletteEntries = 0;
  bool hasTransparency = false;
  std::vector<uint8_t> paletteAlpha;  // tRNS of a palette picture: one alpha a palette entry, the rest opaque
  uint32_t transparent[3] = {0, 0, 0};  // tRNS of a grey (one sample) or RGB picture
  // Address and length of each IDAT chunk, in file order. The addresses point into the caller's
  // bytes, which must outlive this structure.
  std::vector<std::pair<const uint8_t*, uint32_t>> imageData;
  size_t imageBytes = 0;
};

Header readHeader(const uint8_t* data) {
  // Reads 13 bytes, so the caller must have checked the chunk's length. An interlace byte above 1
  // reads as not interlaced here and is refused below before the header is returned.
  Header header{bigEndian32(data), bigEndian32(data + 4), data[8], data[9], data[12] == 1};
  if (!depthSuits(header.colourType, header.depth)) {
    damaged("its header gives colour type " + std::to_string(header.colourType) + " with " +
            std::to_string(header.depth) + " bits a sample, which PNG does not have");
  }
  if (data[10] != 0 || data[11] != 0) damaged("its header names a compression or filter method PNG does not have");
  if (data[12] > 1) damaged("its header names interlace method " + std::to_string(data[12]) + "; PNG has 0 and 1");
  return header;
}

void readTransparency(Structure& found, const uint8_t* data, uint32_t length) {
  const uint8_t colourType = found.header.colourType;
  if (colourType == GreyAlpha || colourType == Rgba) damaged("it has a tRNS chunk besides its alpha channel");
  if (colourType == Palette) {
    // The count is still 0 until PLTE has been read, so this also enforces the order of the two
    // chunks, without which the length could not be compared with the palette.
    if (found.paletteEntries == 0) damaged("its tRNS chunk comes before the palette (PLTE)");
    if (length > found.paletteEntries) damaged("its tRNS chunk has more entries than its palette");
    found.paletteAlpha.assign(data, data + length);
  } else {
    const uint32_t samples = colourType == Grey ? 1 : 3;
    // A sample takes two bytes here at any depth, so grey needs 2 bytes and RGB 6, even for a
    // picture of 1 or 8 bits a sample.
    if (length != 2 * samples) {
      damaged("its tRNS chunk has " + std::to_string(length) + " bytes; this colour type takes " +
              std::to_string(2 * samples));
    }
    for (uint32_t i = 0; i < samples; ++i) found.transparent[i] = bigEndian16(data + 2 * i);
  }
  found.hasTransparency = true;
}

// Every chunk checked before any byte of image data is inflated.
Structure walkChunks(const uint8_t* bytes, size_t length) {
  Structure found;
  bool seenHeader = false, seenPalette = false, seenTransparency = false, dataEnded = false;
  // Relies on pngSize having accepted the bytes: with fewer than 8 of them, the unsigned length -
  // at below would wrap round to a huge number.
  size_t at = sizeof kSignature;
  for (;;) {
    if (length - at < kChunkOverhead) {
      damaged(at == length ? "it ends before its end chunk (IEND)"
                           : "it ends at byte " + std::to_string(length) + ", inside the chunk at byte " +
                                 std::to_string(at));
    }
    const uint32_t size = bigEndian32(bytes + at);
    const uint8_t* type = bytes + at + 4;
    const uint8_t* data = bytes + at + 8;
    if (!isLetter(type[0]) || !isLetter(type[1]) || !isLetter(type[2]) || !isLetter(type[3])) {
      damaged("the chunk at byte " + std::to_string(at) + " has a type that is not four letters");
    }
    // The subtraction cannot wrap, as at least 12 bytes are known to remain. With 20 bytes left a
    // chunk may declare at most 8. Written as a sum with size, the test could overflow where
    // size_t has 32 bits.
    if (size > length - at - kChunkOverhead) {
      damaged("the chunk " + typeName(type) + " at byte " + std::to_string(at) + " declares " + std::to_string(size) +
              " bytes, more than the file holds after it");
    }
    // The checksum covers the four type bytes and the data but not the length field. It stands
    // right behind the data, within the bytes the test above has counted.
    if (crc32(type, size_t{size} + 4) != bigEndian32(data + size)) {
      damaged("the checksum of the chunk " + typeName(type) + " at byte " + std::to_string(at) + " does not match");
    }
    if (!seenHeader && !is(type, "IHDR")) damaged("its first chunk is " + typeName(type) + ", not the header (IHDR)");
    const bool isData = is(type, "IDAT");
    // Set by the first other chunk after image data and never cleared, so IDAT, tEXt, IDAT is
    // refused at the second IDAT, while IDAT, IDAT, IEND passes.
    if (!found.imageData.empty() && !isData) dataEnded = true;
    if (is(type, "IHDR")) {
      if (seenHeader) damaged("it has two headers (IHDR)");
      if (size != 13) damaged("its header (IHDR) has " + std::to_string(size) + " bytes, not 13");
      found.header = readHeader(data);
      seenHeader = true;
    } else if (is(type, "PLTE")) {
      if (seenPalette) damaged("it has two palettes (PLTE)");
      if (!found.imageData.empty()) damaged("its palette (PLTE) comes after the image data");
      if (found.header.colourType == Grey || found.header.colourType == GreyAlpha) {
        damaged("it is a grey picture with a palette (PLTE)");
      }
      // A palette picture can only index as many entries as its depth allows: at 4 bits that is
      // 16, so its PLTE holds 3 to 48 bytes.
      const uint32_t most = found.header.colourType == Palette ? 1u << found.header.depth : 256;
      if (size == 0 || size % 3 != 0 || size / 3 > most) {
        damaged("its palette (PLTE) has " + std::to_string(size) + " bytes; it takes 1 to " + std::to_string(most) +
                " entries of 3 bytes");
      }
      // Only a palette picture uses its palette; for RGB it is a suggestion.
      if (found.header.colourType == Palette) found.paletteEntries = size / 3;
      seenPalette = true;
    } else if (is(type, "tRNS")) {
      if (seenTransparency) damaged("it has two tRNS chunks");
      if (!found.imageData.empty()) damaged("its tRNS chunk comes after the image data");
      readTransparency(found, data, size);
      seenTransparency = true;
    } else if (isData) {
      if (dataEnded) damaged("its image data (IDAT) is split by another chunk");
      // After this test a palette picture with image data has at least one entry, and since a
      // later PLTE is refused, the count isOpaque compares against is final.
      if (found.header.colourType == Palette && found.paletteEntries == 0) {
        damaged("it is a palette picture without a palette (PLTE) before its image data");
      }
      found.imageData.emplace_back(data, size);
      found.imageBytes += size;
    } else if (is(type, "IEND")) {
      if (size != 0) damaged("its end chunk (IEND) is not empty");
      if (found.imageData.empty()) damaged("it has no image data (IDAT)");
      return found;  // what follows the end chunk is not part of the picture
    } else if (!(type[0] & 0x20)) {
      throw PngError("has a chunk " + typeName(type) + " that a reader must understand, and this one does not");
    }
    // Moves on by at least 12 bytes and, by the length test above, never past the end, so the loop
    // terminates and length - at stays valid.
    at += kChunkOverhead + size;
  }
}

// One picture of an interlaced PNG's seven, or the whole of one that is not interlaced.
struct Pass {
  // The pass's pixel (i, y) is the picture's pixel (x0 + i * dx, y0 + y * dy); width and height
  // count the pass's own pixels.
  uint32_t x0, y0, dx, dy;
  uint32_t width, height;
};

std::vector<Pass> passesOf(const Header& header) {
  static const uint32_t kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  if (!header.interlaced) return {{0, 0, 1, 1, header.width, header.height}};
  std::vector<Pass> passes;
  for (const auto& step : kAdam7) {
    // Rounds up, so a partly filled last step still counts: 10 pixels from column 0 in steps of 8
    // give (10 - 0 + 7) / 8 = 2, columns 0 and 8. The comparison first keeps a picture narrower
    // than the offset from wrapping the subtraction.
    const uint32_t width = header.width > step[0] ? (header.width - step[0] + step[2] - 1) / step[2] : 0;
    const uint32_t height = header.height > step[1] ? (header.height - step[1] + step[3] - 1) / step[3] : 0;
    // An empty pass has no rows in the image data, not even filter bytes, so keeping one would
    // make the expected size wrong.
    if (width > 0 && height > 0) passes.push_back({step[0], step[1], step[2], step[3], width, height});
  }
  return passes;
}

uint64_t rowBytes(const Header& header, uint32_t width) {
  // Rows are padded to whole bytes: 10 grey pixels of 1 bit take (10 + 7) / 8 = 2 bytes. The
  // filter byte is not counted here.
  return (uint64_t{width} * channelsOf(header.colourType) * header.depth + 7) / 8;
}

uint32_t sampleAt(const uint8_t* row, uint32_t index, uint8_t depth) {
  if (depth == 8) return row[index];
  if (depth == 16) return bigEndian16(row + 2 * size_t{index});
  // Small samples are packed from the high bits down. At depth 2, index 5 starts at bit 10: byte
  // 1, shifted right by 8 - 2 - 2 = 4, then masked with 3.
  const uint32_t bit = index * depth;
  return row[bit / 8] >> (8 - depth - bit % 8) & ((1u << depth) - 1);
}

uint8_t paeth(uint8_t a, uint8_t b, uint8_t c) {
  // Works in int because the estimate can lie outside a byte, from -255 to 510. Ties go to a, then
  // b, and this order must stay or rows decode differently: a = 10, b = 20, c = 16 give p = 14 and
  // distances 4, 6, 2, so c is chosen.
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the row's filter in place, against the row above (zeros for the first row of a pass).
void unfilter(uint8_t filter, uint8_t* row, const uint8_t* above, size_t length, size_t pixelBytes) {
  switch (filter) {
    case 0: return;
    case 1:
      // Runs from left to right because each byte needs its already restored left neighbour. The
      // first pixel has none and stays as it is. Sums wrap at 256: 200 + 100 gives 44.
      for (size_t i = pixelBytes; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - pixelBytes]);
      return;
    case 2:
      for (size_t i = 0; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
      return;
    case 3:
      for (size_t i = 0; i < length; ++i) {
        const unsigned left = i >= pixelBytes ? row[i - pixelBytes] : 0;
        // The sum is halved before it is cut to a byte: left 200 and above 100 add 150, where a
        // sum cut to 8 bits first would add 22.
        row[i] = static_cast<uint8_t>(row[i] + (left + above[i]) / 2);
      }
      return;
    case 4:
      for (size_t i = 0; i < length; ++i) {
        const uint8_t left = i >= pixelBytes ? row[i - pixelBytes] : 0;
        const uint8_t corner = i >= pixelBytes ? above[i - pixelBytes] : 0;
        row[i] = static_cast<uint8_t>(row[i] + paeth(left, above[i], corner));
      }
      return;
    default: damaged("a row of its image data names filter type " + std::to_string(filter) + "; PNG has 0 to 4");
  }
}

bool isOpaque(const Structure& found, const uint8_t* row, uint32_t pixel) {
  const Header& header = found.header;
  const uint8_t depth = header.depth;
  const uint32_t half = depth == 16 ? 32768 : 128;
  switch (header.colourType) {
    // The transparent colour is compared with the raw sample, not scaled to 8 bits, so at depth 2
    // it matches on values 0 to 3. Only an exact match is transparent.
    case Grey: return !found.hasTransparency || sampleAt(row, pixel, depth) != found.transparent[0];
    case Rgb:
      return !found.hasTransparency || sampleAt(row, 3 * pixel, depth) != found.transparent[0] ||
             sampleAt(row, 3 * pixel + 1, depth) != found.transparent[1] ||
             sampleAt(row, 3 * pixel + 2, depth) != found.transparent[2];
    case Palette: {
      const uint32_t entry = sampleAt(row, pixel, depth);
      // Needed because an index can exceed a short palette: 4-bit pixels reach 15 even when the
      // palette has 5 entries.
      if (entry >= found.paletteEntries) {
        damaged("a pixel is palette entry " + std::to_string(entry) + " of a palette of " +
                std::to_string(found.paletteEntries));
      }
      return entry >= found.paletteAlpha.size() || found.paletteAlpha[entry] >= 128;
    }
    case GreyAlpha: return sampleAt(row, 2 * pixel + 1, depth) >= half;
    default: return sampleAt(row, 4 * pixel + 3, depth) >= half;
  }
}

}  // namespace

PngSize pngSize(const uint8_t* bytes, size_t length) {
  if (length < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) {
    throw PngError("is not a PNG file (it does not start with the PNG signature)");
  }
  // The length field is at byte 8, the type at 12, width at 16 and height at 20, so 24 bytes are
  // enough for the size. The checksum and the rest of the header are left to walkChunks.
  if (length < 24 || bigEndian32(bytes + 8) != 13 || !is(bytes + 12, "IHDR")) {
    damaged("it does not start with a header (IHDR) of 13 bytes");
  }
  return {bigEndian32(bytes + 16), bigEndian32(bytes + 20)};
}

PngOpacity readPngOpacity(const uint8_t* bytes, size_t length) {
  if (length > kMaxPictureFileBytes) {
    throw PngError("is " + std::to_string(length) + " bytes; a picture file is at most " +
                   std::to_string(kMaxPictureFileBytes));
  }
  const PngSize size = pngSize(bytes, length);
  if (size.width < 1 || size.height < 1 || size.width > kMaxPictureSide || size.height > kMaxPictureSide) {
    throw PngError("is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                   " pixels; each side must be 1 to " + std::to_string(kMaxPictureSide));
  }
  // Runs for every picture, so a broken chunk is refused even when the picture has no alpha and
  // its image data is never inflated.
  const Structure found = walkChunks(bytes, length);
  const Header& header = found.header;
  PngOpacity picture;
  picture.width = static_cast<int32_t>(header.width);
  picture.height = static_cast<int32_t>(header.height);
  // When this is false, opaque is left empty rather than filled with ones, so a caller must look
  // at hasAlpha before indexing it.
  picture.hasAlpha = found.hasTransparency || header.colourType == GreyAlpha || header.colourType == Rgba;
  // Without alpha every pixel is opaque, whatever the image data holds.
  if (!picture.hasAlpha) return picture;

  const std::vector<Pass> passes = passesOf(header);
  uint64_t unpacked = 0;
  // Each row adds one filter byte: a 2 x 2 RGBA picture of 8 bits, not interlaced, unpacks to 2 *
  // (1 + 8) = 18 bytes.
  for (const Pass& pass : passes) unpacked += uint64_t{pass.height} * (1 + rowBytes(header, pass.width));
  // The side limit alone does not bound this: a 16-bit RGBA picture of the largest size has twice
  // the pixel bytes of an 8-bit one and is stopped here, before the buffer is allocated.
  if (unpacked > kMaxPictureDataBytes) {
    throw PngError("unpacks to " + std::to_string(unpacked) + " bytes of pixel data; a picture may hold at most " +
                   std::to_string(kMaxPictureDataBytes) + " (an 8-bit RGBA picture of " +
                   std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide) + ")");
  }

  std::vector<uint8_t> joined;
  const uint8_t* compressed = found.imageData.front().first;
  // The inflater takes one continuous range, while IDAT chunks have lengths and checksums between
  // them. A single chunk is read where it lies, without a copy.
  if (found.imageData.size() > 1) {
    joined.reserve(found.imageBytes);
    for (const auto& [data, size] : found.imageData) joined.insert(joined.end(), data, data + size);
    compressed = joined.data();
  }
  // One byte more than expected, so that data which inflates further is told from data which fits.
  const size_t capacity = static_cast<size_t>(unpacked) + 1;
  // The memory is not zeroed, so nothing may read it until the size tests below have shown that
  // all the expected bytes were written.
  const std::unique_ptr<uint8_t[]> raw(new uint8_t[capacity]);
  const ZlibInflation inflated = inflateZlib(raw.get(), capacity, compressed, found.imageBytes);
  if (!inflated.decoded || inflated.size > unpacked) {
    damaged("its image data does not inflate to the " + std::to_string(unpacked) +
            " bytes its header implies (it is broken, or holds more)");
  }
  if (inflated.size < unpacked) {
    damaged("its image data inflates to " + std::to_string(inflated.size) + " bytes; its header implies " +
            std::to_string(unpacked));
  }
  // A zlib stream ends with the Adler-32 of what it inflates to, and the image data with the stream.
  const size_t after = found.imageBytes - inflated.dataEnd;
  // Must come before the comparison below, which reads four bytes at the end of the stream.
  if (after < 4) damaged("its image data ends before the checksum (Adler-32) that closes its zlib stream");
  if (bigEndian32(compressed + inflated.dataEnd) != adler32(raw.get(), static_cast<size_t>(unpacked))) {
    damaged("the checksum (Adler-32) of its image data does not match what it inflates to");
  }
  if (after > 4) {
    const size_t extra = after - 4;
    damaged("its image data holds " + std::to_string(extra) + (extra == 1 ? " byte" : " bytes") +
            " after the end of its zlib stream");
  }
  // Swapping with an empty vector gives the memory back now, which clear() need not do. compressed
  // may point into it and must not be used from here on.
  std::vector<uint8_t>().swap(joined);

  picture.opaque.assign(size_t{header.width} * header.height, 0);
  // The filters' distance to the left neighbour in bytes: 8 for 16-bit RGBA, and at least 1 for
  // samples smaller than a byte, where 1 * 1 / 8 would give 0.
  const size_t pixelBytes = std::max<size_t>(1, channelsOf(header.colourType) * header.depth / 8);
  uint8_t* row = raw.get();
  for (const Pass& pass : passes) {
    const size_t length = static_cast<size_t>(rowBytes(header, pass.width));
    // Each pass is filtered as a picture of its own, so its first row sees zeros above it and not
    // the last row of the pass before. row itself runs on through all passes.
    const std::vector<uint8_t> zeros(length, 0);
    const uint8_t* above = zeros.data();
    for (uint32_t y = 0; y < pass.height; ++y) {
      uint8_t* pixels = row + 1;
      // Must come before the pixels are tested, and the restored row must stay in place, because
      // the next row is unfiltered against it through above.
      unfilter(row[0], pixels, above, length, pixelBytes);
      uint8_t* target = &picture.opaque[size_t{pass.y0 + y * pass.dy} * header.width];
      // Spreads the pass over the full picture: with x0 = 1, y0 = 0 and steps of 2, pixel 2 of row
      // 1 lands in column 5 of row 2.
      for (uint32_t i = 0; i < pass.width; ++i) target[pass.x0 + i * pass.dx] = isOpaque(found, pixels, i) ? 1 : 0;
      above = pixels;
      row = pixels + length;
    }
  }
  return picture;
}
