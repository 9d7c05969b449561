#pragma once
// JSON text as a level file must be: well formed, and no key twice in one object (the parser would keep the last
// and drop the other without a word).

#include <string>

#include <nlohmann/json.hpp>

// Throws LevelError: "parse error at line 3, column 5: ..." or "objects[0].params: the key "x" is given twice".
nlohmann::json parseStrictJson(const std::string& text);
