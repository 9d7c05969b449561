#include "plugin_under_check.h"

int32_t savedBlock(CMvt* definition, uint8_t* block) {
  memset(block, 0xEE, kLargestBlock);
  int32_t size = -1;
  definition->SaveParams(block, &size, 0);
  return size;
}

uint32_t blockWord(const uint8_t* block, int32_t n) {
  const uint8_t* at = block + 1 + 4 * n;
  return at[0] | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

void setBlockWord(uint8_t* block, int32_t n, uint32_t word) {
  for (int32_t i = 0; i < 4; ++i) block[1 + 4 * n + i] = static_cast<uint8_t>(word >> (8 * i));
}

bool sameBytes(const void* a, const void* b, int32_t count) { return memcmp(a, b, static_cast<size_t>(count)) == 0; }
