/*
 * Parses a level's JSON by hand into nlohmann values, with its own limits and messages. One cursor
 * moves forward through the text while a stack of open lists and objects collects finished values;
 * that stack also supplies the key path for errors about a value, while syntax errors are placed
 * by line and column. Values made without any text go through a separate recursive check against
 * the limits on count, nesting and text length. The helpers that escape texts and build key paths
 * serve both routes.
 */
#include "strict_json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "level_error.h"
#include "utf16.h"

using nlohmann::json;

namespace {

// Counted in characters, not bytes, so the cut falls between whole characters.
constexpr size_t kShownCharacters = 100;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence at `at`, 0 when it is not one (overlong forms, surrogates and code points past
// U+10FFFF included).
size_t utf8Length(const std::string& text, size_t at) {
  // Past the end this yields 0, which lies outside every range tested below, so a sequence cut
  // short by the end of the text returns 0 without reading beyond it.
  const auto byte = [&](size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0; };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // Some leads narrow the second byte. 0xE0 and 0xF0 raise its lower bound to shut out overlong
  // forms, 0xED lowers the upper bound to shut out surrogates, and 0xF4 stops at U+10FFFF. For
  // example ED A0 80 would be U+D800: A0 is above 9F, so the result is 0. Leads 0xC0 and 0xC1
  // could only be overlong and match no branch.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(i))) return 0;
  }
  return length;
}

// The encoding of a text in UTF-16 or UTF-32, told by its byte order mark, or else by its first character, which
// in a level is one of the few ASCII characters a JSON text starts with; null for any other text, whose NULs, if
// any, the parser names where it finds them.
const char* wideEncoding(const std::string& text) {
  // The -1 past the end keeps a very short text from looking as if it held NUL bytes.
  const auto at = [&](size_t i) { return i < text.size() ? static_cast<int>(static_cast<unsigned char>(text[i])) : -1; };
  // The test for c > 0 is needed because strchr also finds the terminating NUL, so a zero byte
  // would count as an opening character.
  const auto opens = [](int c) { return c > 0 && std::strchr(" \t\r\n{[\"-0123456789tfn", c) != nullptr; };
  if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) return "UTF-32 (big-endian)";
  // Must come before the UTF-16 marks: FF FE 00 00 also begins with the little-endian UTF-16 mark
  // FF FE.
  if (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0) return "UTF-32 (little-endian)";
  if (at(0) == 0xFE && at(1) == 0xFF) return "UTF-16 (big-endian)";
  if (at(0) == 0xFF && at(1) == 0xFE) return "UTF-16 (little-endian)";
  if (at(0) == 0 && at(1) == 0 && at(2) == 0 && opens(at(3))) return "UTF-32 (big-endian)";
  // Tested before UTF-16 for the same reason: "{" followed by three NULs would also pass as "{"
  // followed by one.
  if (opens(at(0)) && at(1) == 0 && at(2) == 0 && at(3) == 0) return "UTF-32 (little-endian)";
  if (at(0) == 0 && opens(at(1))) return "UTF-16 (big-endian)";
  if (opens(at(0)) && at(1) == 0) return "UTF-16 (little-endian)";
  return nullptr;
}

std::string hexByte(unsigned char c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", c);
  return text;
}

// A list or object being read, with the key of the member being read in it.
struct Open {
  // The container is built up in `value`. A list leaves `key` empty, since the index of the item
  // being read is the number of items already in `value`.
  bool isObject;
  json value;
  std::string key;
};

// Good for one document: the cursor and the value count start at zero and are not reset. The text
// is held by reference and has to outlive the parser.
class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  json document() {
    if (const char* encoding = wideEncoding(text_)) {
      throw LevelError("", std::string("the file is ") + encoding + " text; a level file is UTF-8");
    }
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) at_ = 3;  // a UTF-8 byte order mark says nothing more
    json value = valueTree();
    skipSpace();
    if (at_ < text_.size()) failHere("expected nothing more after the end of the level");
    return value;
  }

 private:
  // Iterative: each list or object being read is a frame of `open`, and a finished value goes to its parent.
  json valueTree() {
    std::vector<Open> open;
    for (;;) {
      skipSpace();
      json value;
      const char c = peek();
      if (c == '{' || c == '[') {
        // Lists and objects are counted here and the other values in scalar(), so each value
        // counts once. Keys are not counted.
        count(open);
        // Tested before the push: with 32 already open, the 33rd is refused, and the path still
        // names the member that would have held it.
        if (open.size() >= kMaxJsonNesting) {
          failAtMember(open, "lists and objects are nested more than " + std::to_string(kMaxJsonNesting) + " deep");
        }
        ++at_;
        open.push_back({c == '{', c == '{' ? json::object() : json::array(), {}});
        skipSpace();
        // Only an empty container may close straight away. After a comma the loop demands another
        // value or key, so a trailing comma as in [1,] fails at the bracket.
        if (peek() != (c == '{' ? '}' : ']')) {
          if (c == '{') readKey(open);
          continue;
        }
        ++at_;
        value = std::move(open.back().value);
        open.pop_back();
      } else {
        value = scalar(open);
      }
      // Hands a finished value upwards until a comma asks for a sibling. In [[1]] the 1 goes into
      // the inner list, "]" makes that list the finished value, it goes into the outer list, and
      // the second "]" leaves the stack empty, which returns the whole.
      for (;;) {
        if (open.empty()) return value;
        Open& parent = open.back();
        // emplace would keep an existing member and drop this one; readKey has already refused a
        // repeated key, so nothing is lost.
        if (parent.isObject) parent.value.emplace(parent.key, std::move(value));
        else parent.value.push_back(std::move(value));
        skipSpace();
        const char next = peek();
        if (next == ',' && at_ < text_.size()) {
          ++at_;
          if (parent.isObject) readKey(open);
          break;
        }
        if (next == (parent.isObject ? '}' : ']') && at_ < text_.size()) {
          ++at_;
          // Moved out before the pop, which destroys the frame that `parent` refers to.
          value = std::move(parent.value);
          open.pop_back();
          continue;
        }
        failHere(parent.isObject ? "expected \",\" or \"}\" after a member of an object"
                                 : "expected \",\" or \"]\" after an item of a list");
      }
    }
  }

  json scalar(const std::vector<Open>& open) {
    count(open);
    const char c = peek();
    if (at_ < text_.size() && c == '"') return readText(open);
    if (at_ < text_.size() && (c == '-' || (c >= '0' && c <= '9'))) return readNumber(open);
    // Only the word itself is matched. For "truex" this returns true, and the caller then fails on
    // the "x" as something unexpected.
    for (const auto& [word, value] : {std::pair<const char*, json>{"true", true}, {"false", false}, {"null", nullptr}}) {
      if (text_.compare(at_, std::char_traits<char>::length(word), word) == 0) {
        at_ += std::char_traits<char>::length(word);
        return value;
      }
    }
    failHere("expected a value (an object, a list, a text in quotes, a number, true, false or null)");
  }

  // Called with an object innermost. It leaves the cursor after the colon and the key in the
  // frame, so errors inside the coming value can name their member.
  void readKey(std::vector<Open>& open) {
    skipSpace();
    if (peek() != '"' || at_ >= text_.size()) failHere("expected a key in quotes");
    std::string key = readText(open, true);
    skipSpace();
    if (peek() != ':' || at_ >= text_.size()) failHere("expected \":\" after the key");
    ++at_;
    Open& object = open.back();
    // Members are stored once their values are finished, and each earlier value is finished by
    // now, so this sees all the keys before this one.
    if (object.value.contains(key)) {
      throw LevelError(pathOf(open, false), "the key " + shownText(key) + " is given twice");
    }
    object.key = std::move(key);
  }

  // A key is reported at the object it is in, a value at its member.
  std::string readText(const std::vector<Open>& open, bool isKey = false) {
    // `start` stays on the opening quote, which is where an unclosed text is reported, rather than
    // at the end of the file.
    const size_t start = at_++;
    std::string out;
    for (;;) {
      // Plain characters go in runs.
      size_t end = at_;
      while (end < text_.size() && isPlain(static_cast<unsigned char>(text_[end]))) ++end;
      out.append(text_, at_, end - at_);
      at_ = end;
      if (at_ >= text_.size()) failAt(start, "the text in quotes that starts here is not closed");
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        break;
      }
      if (c == '\\') {
        readEscape(out);
      } else if (c < 0x20) {
        failAt(at_, "a text in quotes holds the control character U+00" + hexByte(c) + "; write it as \\u00" + hexByte(c));
      } else {
        const size_t length = utf8Length(text_, at_);
        if (length == 0) failAt(at_, "a text in quotes holds the byte 0x" + hexByte(c) + ", which is not UTF-8 here");
        out.append(text_, at_, length);
        at_ += length;
      }
      // Stops soon after the limit is passed instead of gathering the rest. The test after the
      // loop is still needed, as the closing quote leaves the loop without coming through here.
      if (out.size() > kMaxJsonTextBytes) break;
    }
    if (out.size() > kMaxJsonTextBytes) {
      throw LevelError(pathOf(open, !isKey), std::string(isKey ? "a key" : "a text") + " of more than " +
                                                 std::to_string(kMaxJsonTextBytes) + " bytes; " +
                                                 std::to_string(kMaxJsonTextBytes) + " at most");
    }
    return out;
  }

  static bool isPlain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

  void readEscape(std::string& out) {
    // Faults in an escape are reported at its backslash, even when they are found in the second
    // half of a surrogate pair.
    const size_t start = at_++;
    const char c = peek();
    ++at_;
    switch (c) {
      case '"': out += '"'; return;
      case '\\': out += '\\'; return;
      case '/': out += '/'; return;
      case 'b': out += '\b'; return;
      case 'f': out += '\f'; return;
      case 'n': out += '\n'; return;
      case 'r': out += '\r'; return;
      case 't': out += '\t'; return;
      case 'u': break;
      default: failAt(start, "unknown escape in a text in quotes (expected \\\" \\\\ \\/ \\b \\f \\n \\r \\t or \\u and 4 hex digits)");
    }
    uint32_t code = hexDigits(start);
    if (code >= 0xDC00 && code <= 0xDFFF) failAt(start, "a text in quotes holds half a surrogate pair");
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (text_.compare(at_, 2, "\\u") != 0) failAt(start, "a text in quotes holds half a surrogate pair");
      at_ += 2;
      const uint32_t low = hexDigits(start);
      if (low < 0xDC00 || low > 0xDFFF) failAt(start, "a text in quotes holds half a surrogate pair");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, code);
  }

  uint32_t hexDigits(size_t escape) {
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i, ++at_) {
      const char c = peek();
      int digit = -1;
      if (at_ < text_.size()) {
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      }
      // The end of the text also leaves `digit` at -1, so a cut-off escape fails here too.
      if (digit < 0) failAt(escape, "\\u in a text in quotes needs 4 hex digits");
      code = code << 4 | static_cast<uint32_t>(digit);
    }
    return code;
  }

  json readNumber(const std::vector<Open>& open) {
    const size_t start = at_;
    const auto digits = [&] {
      if (!isDigit(peek())) failHere("expected a digit in the number");
      while (isDigit(peek())) ++at_;
    };
    const bool negative = peek() == '-';
    if (negative) ++at_;
    // A leading zero stands alone: in "012" the number ends after the 0, and the caller refuses
    // the 1.
    if (peek() == '0' && at_ < text_.size()) ++at_;
    else digits();
    bool whole = true;
    if (peek() == '.' && at_ < text_.size()) {
      ++at_, whole = false;
      digits();
    }
    if ((peek() == 'e' || peek() == 'E') && at_ < text_.size()) {
      ++at_, whole = false;
      if ((peek() == '+' || peek() == '-') && at_ < text_.size()) ++at_;
      digits();
    }
    const std::string number = text_.substr(start, at_ - start);
    // Checked before any conversion, so the message below that quotes a number stays short.
    if (number.size() > kMaxJsonNumberLength) {
      failAtMember(open, "a number of " + std::to_string(number.size()) + " characters; a number has at most " +
                             std::to_string(kMaxJsonNumberLength));
    }
    if (whole) {
      uint64_t magnitude = 0;
      bool fits = true;
      for (size_t i = negative ? 1 : 0; i < number.size() && fits; ++i) {
        const auto digit = static_cast<uint64_t>(number[i] - '0');
        // Tests, before multiplying, that magnitude * 10 + digit stays within 64 bits. For
        // 18446744073709551615 the last step compares 1844674407370955161 with the same number and
        // fits; with a final 6 the bound is one lower and it does not.
        fits = magnitude <= (UINT64_MAX - digit) / 10;
        magnitude = magnitude * 10 + digit;
      }
      if (fits && !negative) return magnitude;
      // The limit of 2^63 admits the lowest int64_t, -9223372036854775808; negating in unsigned
      // arithmetic avoids signed overflow. Whole numbers outside both ranges go on to become
      // doubles.
      if (fits && magnitude <= uint64_t{1} << 63) return static_cast<int64_t>(0 - magnitude);
    }
    // The C locale's decimal point: nothing in the playground changes the locale.
    const double value = std::strtod(number.c_str(), nullptr);
    // strtod gives infinity for a number too large, such as 1e400. One too small comes back at or
    // near zero and is accepted.
    if (!std::isfinite(value)) {
      failAtMember(open, "the number " + number + " is beyond the range of a number (about 1.8e308 either side of 0)");
    }
    return value;
  }

  void count(const std::vector<Open>& open) {
    if (++values_ > kMaxJsonValues) {
      failAtMember(open, "the level holds more than " + std::to_string(kMaxJsonValues) +
                             " values (numbers, texts, true, false, null, lists and objects)");
    }
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  // '\0' at the end: callers that could mistake it for a NUL in the text also check at_.
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  // "objects[0].params" for the innermost open object or list; with `member`, the member being read in it too.
  static std::string pathOf(const std::vector<Open>& open, bool member) {
    std::string path;
    // Without `member` the innermost frame is left out, so at least one must be open, or the
    // subtraction would wrap around.
    const size_t depth = member ? open.size() : open.size() - 1;
    for (size_t i = 0; i < depth; ++i) {
      // The item being read is not in its list yet, so the list's size is its index: two finished
      // items give [2].
      if (open[i].isObject) path = memberPath(path, open[i].key);
      else path += "[" + std::to_string(open[i].value.size()) + "]";
    }
    return path;
  }

  [[noreturn]] void failAtMember(const std::vector<Open>& open, const std::string& what) const {
    throw LevelError(pathOf(open, true), what);
  }

  [[noreturn]] void failHere(const std::string& what) const { failAt(at_, what + ", found " + found(at_)); }

  // "line 3, column 5": columns count characters, not bytes.
  [[noreturn]] void failAt(size_t at, const std::string& what) const {
    // Lines and columns are worked out only on failure, by rescanning from the start, so reading a
    // good file doesn't pay for them.
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at && i < text_.size(); ++i) {
      if (text_[i] == '\n') line += 1, column = 1;
      else if (!isContinuation(static_cast<unsigned char>(text_[i]))) column += 1;
    }
    throw LevelError("", "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
  }

  std::string found(size_t at) const {
    if (at >= text_.size()) return "the end of the file";
    const auto c = static_cast<unsigned char>(text_[at]);
    if (c < 0x20 || c == 0x7F) return "the control character U+00" + hexByte(c);
    // Shows the whole character, since a single byte out of a longer one would make the message
    // itself invalid UTF-8.
    const size_t length = utf8Length(text_, at);
    if (length == 0) return "the byte 0x" + hexByte(c) + ", which is not UTF-8 here";
    return "\"" + text_.substr(at, length) + "\"";
  }

  const std::string& text_;
  size_t at_ = 0;
  size_t values_ = 0;
};

}  // namespace

json parseStrictJson(const std::string& text) { return Parser(text).document(); }

std::string shownText(const std::string& text) {
  std::string shown = "\"";
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The cut comes at the first byte of character 101, so every byte of character 100 has been
    // kept. An escaped character counts as one, though a control character takes six in the
    // output.
    if (!isContinuation(c) && ++characters > kShownCharacters) return shown + "...\"";
    if (c == '"' || c == '\\') shown += '\\', shown += static_cast<char>(c);
    else if (c < 0x20 || c == 0x7F) shown += "\\u00" + hexByte(c);
    else shown += static_cast<char>(c);
  }
  return shown + "\"";
}

std::string memberPath(const std::string& path, const std::string& key) {
  const std::string shown = shownText(key);
  // Takes off the quotes that shownText adds; the escapes and any "..." stay.
  const std::string bare = shown.substr(1, shown.size() - 2);
  return path.empty() ? bare : path + "." + bare;
}

// `values` is shared by the whole recursion and the caller, so it can carry on from a count made
// before.
void checkStrictBounds(const json& value, const std::string& path, size_t depth, size_t& values) {
  if (++values > kMaxJsonValues) {
    throw LevelError(path, "the level holds more than " + std::to_string(kMaxJsonValues) +
                               " values (numbers, texts, true, false, null, lists and objects)");
  }
  const auto tooLong = [](const std::string& text) { return text.size() > kMaxJsonTextBytes; };
  const std::string most = " of more than " + std::to_string(kMaxJsonTextBytes) + " bytes; " +
                           std::to_string(kMaxJsonTextBytes) + " at most";
  if (value.is_string() && tooLong(value.get_ref<const std::string&>())) throw LevelError(path, "a text" + most);
  if (!value.is_structured()) return;
  // Tested before going down, which also bounds the recursion. A number or text at this depth has
  // already returned, so only a further list or object is refused, as in the parser.
  if (depth >= kMaxJsonNesting) {
    throw LevelError(path, "lists and objects are nested more than " + std::to_string(kMaxJsonNesting) + " deep");
  }
  if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) checkStrictBounds(value[i], path + "[" + std::to_string(i) + "]", depth + 1, values);
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    // The key is measured before its path is built, and its fault is reported at the object
    // holding it.
    if (tooLong(it.key())) throw LevelError(path, "a key" + most);
    checkStrictBounds(*it, memberPath(path, it.key()), depth + 1, values);
  }
}
