#pragma once
// Text for the console: a line built piece by piece, written to standard output in one go.

#include <stdint.h>

class Text {
 public:
  Text& operator<<(const char* piece);
  Text& operator<<(const wchar_t* piece);  // ASCII characters as they are, others as '?'
  Text& operator<<(int32_t number);
  Text& operator<<(uint32_t number);       // in hexadecimal, with 0x
  const char* str() const { return buffer_; }

 private:
  void put(char c);
  char buffer_[320] = {};
  uint32_t length_ = 0;
};

void printLine(const char* line);
