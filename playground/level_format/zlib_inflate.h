#pragma once
// stb_image's zlib decoder, asked also where the compressed data ended, so that what follows it (the stream's
// Adler-32, then nothing) can be checked: stb_image reads neither.

#include <cstddef>
#include <cstdint>

struct ZlibInflation {
  bool decoded = false;   // the header and the compressed blocks were whole and valid, and fit in the output
  size_t size = 0;        // the bytes they inflated to
  size_t dataEnd = 0;     // where the compressed blocks end in the input: the Adler-32 follows
};

// Inflates a zlib stream into `output`, which is never grown: data that would inflate further fails.
ZlibInflation inflateZlib(uint8_t* output, size_t capacity, const uint8_t* input, size_t length);
