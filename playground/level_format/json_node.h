#pragma once
// A value in a level file with the key path that leads to it ("objects[2].params.walkSpeed"), so that every
// complaint about it says where it is and what was found there.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class JsonNode {
 public:
  JsonNode(const nlohmann::json& value, std::string path) : value_(&value), path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  const nlohmann::json& value() const { return *value_; }
  // Throws LevelError at this place.
  [[noreturn]] void fail(const std::string& what) const;

  bool has(const char* key) const { return value_->is_object() && value_->contains(key); }
  bool isList() const { return value_->is_array(); }
  bool isText() const { return value_->is_string(); }
  JsonNode operator[](const char* key) const;
  std::vector<JsonNode> items() const;
  std::vector<std::pair<std::string, JsonNode>> members() const;

  // Fails unless this is an object whose keys are all among `keys` (any keys, when none are given).
  void requireObject(std::initializer_list<const char*> keys = {}) const;

  // A whole number in range; 20.0 counts as 20.
  int64_t integer(int64_t minimum, int64_t maximum) const;
  double number(double minimum, double maximum) const;
  bool boolean() const;
  const std::string& text() const;

  // What the value is, for messages: 'the text "right"', 'true', '1e+23', 'a list'.
  std::string found() const;

 private:
  const nlohmann::json* value_;
  std::string path_;
};
