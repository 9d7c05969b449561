/*
 * Builds a line one character at a time through put, which drops whatever no longer fits, so an
 * overlong line is cut but stays terminated.
 */
#include "output.h"

#include "win32.h"

void Text::put(char c) {
  // The last byte stays zero: at most 319 of the 320 bytes are filled.
  if (length_ + 1 < sizeof(buffer_)) buffer_[length_++] = c;
}

Text& Text::operator<<(const char* piece) {
  while (piece && *piece) put(*piece++);
  return *this;
}

Text& Text::operator<<(const wchar_t* piece) {
  while (piece && *piece) {
    put(*piece >= 32 && *piece < 127 ? static_cast<char>(*piece) : '?');
    ++piece;
  }
  return *this;
}

Text& Text::operator<<(int32_t number) {
  char digits[12];
  // Negating in unsigned arithmetic also works for -2147483648, whose magnitude has no int32_t
  // form.
  uint32_t magnitude = number < 0 ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (number < 0) put('-');
  while (count) put(digits[--count]);
  return *this;
}

Text& Text::operator<<(uint32_t number) {
  *this << "0x";
  // Leading zeros are kept, so there are always eight digits: 255 gives 0x000000FF.
  for (int shift = 28; shift >= 0; shift -= 4) put("0123456789ABCDEF"[(number >> shift) & 15]);
  return *this;
}

void printLine(const char* line) {
  uint32_t length = 0;
  while (line[length]) ++length;
  uint32_t written = 0;
  Handle out = GetStdHandle(kStdOutputHandle);
  WriteFile(out, line, length, &written, nullptr);
  WriteFile(out, "\n", 1, &written, nullptr);
}
