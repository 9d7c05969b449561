#pragma once
// Integer conversions and wrapping arithmetic as the target processor does them, free of undefined behaviour.

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Toward zero; NaN and values outside int32 give INT32_MIN, as the processor's conversion does. With SSE2 that
// conversion is the instruction itself; elsewhere the range is checked first.
inline int32_t truncToInt32(double value) {
#if defined(__SSE2__)
  return _mm_cvttsd_si32(_mm_set_sd(value));
#else
  if (value > -2147483649.0 && value < 2147483648.0) return static_cast<int32_t>(value);
  return INT32_MIN;
#endif
}

inline int32_t truncToInt32(float value) {
#if defined(__SSE2__)
  return _mm_cvttss_si32(_mm_set_ss(value));
#else
  return truncToInt32(static_cast<double>(value));
#endif
}

inline int32_t wrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// dir + 16, less 32 once when the sum is 32 or more: the opposite direction for 0 to 31.
inline int32_t reversedDirection(int32_t dir) {
  const int32_t sum = wrappingAdd(dir, 16);
  return sum >= 32 ? sum - 32 : sum;
}

// A 16-bit coordinate in a 32-bit slot whose upper half the caller need not clear.
inline int32_t lowHalfSigned(int32_t slot) { return ((slot & 0xFFFF) ^ 0x8000) - 0x8000; }

// The DirMask bit of a direction: bit (dir mod 32).
inline uint32_t directionBit(int32_t dir) { return 1u << (static_cast<uint32_t>(dir) & 31u); }
