/*
 * Reads single values out of parsed JSON and, on a mismatch, throws a LevelError that says where
 * the value stands and what was found instead. A node holds a pointer to its value and the key
 * path to it; operator[], items and members hand out child nodes with the path extended, so a
 * fault deep in a level needs no context from the caller. The typed readers check kind and range
 * before they return and refuse through fail, which does not return. The document must outlive its
 * nodes.
 */
#include "json_node.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "level_error.h"
#include "strict_json.h"

using nlohmann::json;

namespace {

std::string join(std::initializer_list<const char*> names) {
  std::string text;
  for (const char* name : names) text += text.empty() ? name : std::string(", ") + name;
  return text;
}

// A stream drops trailing zeros, so a limit of 100.0 reads "100" where std::to_string would give
// "100.000000".
template <typename T>
std::string numberText(T value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

void JsonNode::fail(const std::string& what) const { throw LevelError(path_, what); }

// has is also false for a value that is not an object, so asking a list for a key reports a
// missing key, not a wrong type.
JsonNode JsonNode::operator[](const char* key) const {
  if (!has(key)) fail(std::string("the key \"") + key + "\" is missing");
  return JsonNode(value_->at(key), path_.empty() ? key : path_ + "." + key);
}

std::vector<JsonNode> JsonNode::items() const {
  if (!value_->is_array()) fail("expected a list, found " + found());
  std::vector<JsonNode> nodes;
  for (size_t i = 0; i < value_->size(); ++i) nodes.emplace_back((*value_)[i], path_ + "[" + std::to_string(i) + "]");
  return nodes;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::members() const {
  requireObject();
  std::vector<std::pair<std::string, JsonNode>> nodes;
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    nodes.emplace_back(it.key(), JsonNode(*it, memberPath(path_, it.key())));
  }
  return nodes;
}

void JsonNode::requireObject(std::initializer_list<const char*> keys) const {
  if (!value_->is_object()) fail("expected an object, found " + found());
  if (keys.size() == 0) return;
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    bool known = false;
    for (const char* key : keys) known = known || it.key() == key;
    if (!known) {
      JsonNode(*it, memberPath(path_, it.key())).fail("unknown key (expected " + join(keys) + ")");
    }
  }
}

// The message is made only when it is needed: a level is read for every try of a search.
int64_t JsonNode::integer(int64_t minimum, int64_t maximum) const {
  const auto refuse = [&] {
    fail("expected an integer from " + numberText(minimum) + " to " + numberText(maximum) + ", found " + found());
  };
  // Numbers above INT64_MAX are held unsigned and would turn negative in the get<int64_t> below,
  // so they are compared with the maximum as unsigned first.
  if (value_->is_number_unsigned()) {
    if (value_->get<uint64_t>() > static_cast<uint64_t>(maximum)) refuse();
  } else if (value_->is_number_float()) {
    const double number = value_->get<double>();
    // Written as a negated "in range" so that NaN is refused too. 20.0 passes and returns 20; 20.5
    // differs from its truncated value, 20, and is refused.
    if (!(number >= static_cast<double>(minimum) && number <= static_cast<double>(maximum)) ||
        number != std::trunc(number)) {
      refuse();
    }
    return static_cast<int64_t>(number);
  } else if (!value_->is_number_integer()) {
    refuse();
  }
  const int64_t number = value_->get<int64_t>();
  if (number < minimum || number > maximum) refuse();
  return number;
}

double JsonNode::number(double minimum, double maximum) const {
  const auto refuse = [&] {
    fail("expected a number from " + numberText(minimum) + " to " + numberText(maximum) + ", found " + found());
  };
  if (!value_->is_number()) refuse();
  const double number = value_->get<double>();
  if (!(number >= minimum && number <= maximum)) refuse();
  return number;
}

bool JsonNode::boolean() const {
  if (!value_->is_boolean()) fail("expected true or false, found " + found());
  return value_->get<bool>();
}

// The reference leads into the document, so it stays valid after this node is gone.
const std::string& JsonNode::text() const {
  if (!value_->is_string()) fail("expected a text in quotes, found " + found());
  return value_->get_ref<const std::string&>();
}

std::string JsonNode::found() const {
  if (value_->is_string()) return "the text " + shownText(value_->get_ref<const std::string&>());
  if (value_->is_number_float()) {
    // Fifteen digits say 1e23 as "1e+23", where the shortest exact form is 9.999999999999999e+22.
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value_->get<double>());
    return text;
  }
  if (value_->is_number() || value_->is_boolean() || value_->is_null()) return value_->dump();
  if (value_->is_array()) return "a list";
  return "an object";
}
