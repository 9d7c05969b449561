#pragma once
// JSON text as a level file must be, read in one pass, in time linear in its length and with no recursion: UTF-8
// throughout, well formed, no key twice in one object (a parser would keep the last and drop the other without a
// word), every number within a double's range, lists and objects at most kMaxJsonNesting deep, every text at most
// kMaxJsonTextBytes long and at most kMaxJsonValues values in all, which bounds the memory the parsed level takes
// and the size of what is made from it. Every fault is told in the loader's
// own words, at a line and column or at a key path, with any byte that is not plain text shown escaped.

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

constexpr size_t kMaxJsonNesting = 32;
constexpr size_t kMaxJsonValues = 200000;
constexpr size_t kMaxJsonTextBytes = 65536;  // a key or a text in quotes, as UTF-8
constexpr size_t kMaxJsonNumberLength = 100;  // characters

// Throws LevelError: "line 3, column 5: expected ...", "objects[0].params: the key "x" is given twice",
// "objects[0].x: the number 1e400 is beyond the range of a number".
nlohmann::json parseStrictJson(const std::string& text);

// A value made elsewhere (an edit of the live page) held to the bounds a level file's text is held to, as the
// value at `path` inside `depth` lists and objects: nesting, keys and texts, and the values it holds, counted on
// into `values`. Throws LevelError as parseStrictJson does.
void checkStrictBounds(const nlohmann::json& value, const std::string& path, size_t depth, size_t& values);

// A text as messages show it, in quotes: quotes, backslashes and control characters escaped, cut after 100
// characters with "...".
std::string shownText(const std::string& text);

// The key path of the member `key` of the object at `path`: "objects[0].params" and "Speed" give
// "objects[0].params.Speed"; the key shown as shownText shows it, without the quotes.
std::string memberPath(const std::string& path, const std::string& key);
