// The one place stb_image's body is compiled, for its zlib decoder, which the PNG reader (png_reader.h) calls on
// image data it has checked through inflateZlib (zlib_inflate.h), which is here as it reads the decoder's state;
// its own PNG decoder is left out.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_JPEG
#define STBI_NO_PNG
#define STBI_NO_BMP
#define STBI_NO_PSD
#define STBI_NO_TGA
#define STBI_NO_GIF
#define STBI_NO_HDR
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_SUPPORT_ZLIB
#include "stb_image.h"

#include <algorithm>

#include "zlib_inflate.h"

ZlibInflation inflateZlib(uint8_t* output, size_t capacity, const uint8_t* input, size_t length) {
  stbi__zbuf stream;
  stream.zbuffer = const_cast<stbi_uc*>(input);
  stream.zbuffer_end = stream.zbuffer + length;
  if (!stbi__do_zlib(&stream, reinterpret_cast<char*>(output), static_cast<int>(capacity), 0, 1)) return {};
  // The decoder reads whole bytes ahead into its bit buffer; the whole bytes of it left unused follow the data
  // (the bits of a part byte are the last byte's padding). Past the input's end it reads zeros that are not
  // there; data that needed them is taken to end at most four bytes before the input's end, so that it is refused
  // as a stream without its whole checksum, or with one that does not match.
  const size_t read = static_cast<size_t>(stream.zbuffer - stream.zbuffer_end + static_cast<ptrdiff_t>(length));
  const size_t unused = std::min(read, static_cast<size_t>(stream.num_bits / 8));
  return {true, static_cast<size_t>(stream.zout - stream.zout_start), read - unused};
}
