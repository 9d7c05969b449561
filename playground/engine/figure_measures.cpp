#include "figure_measures.h"

#include "figure_words.h"

using nlohmann::json;

namespace {

json measure(const char* key, const char* name, const char* unit, json value, json real, std::string text) {
  return {{"key", key}, {"name", name}, {"unit", unit}, {"value", std::move(value)}, {"real", std::move(real)},
          {"text", std::move(text)}};
}

}  // namespace

json speedMeasure(const char* key, const char* name, double pixelsPerFrame, double secondsPerFrame) {
  // At frames that take no time a speed has no px/s.
  const json real = secondsPerFrame > 0.0 ? json(pixelsPerFrame / secondsPerFrame) : json();
  return measure(key, name, "px a frame", pixelsPerFrame, real, speedText(pixelsPerFrame, secondsPerFrame));
}

json pixelsMeasure(const char* key, const char* name, std::optional<int64_t> pixels, const std::string& otherwise) {
  if (!pixels) return measure(key, name, "px", json(), json(), otherwise);
  return measure(key, name, "px", *pixels, *pixels, std::to_string(*pixels) + " px");
}

json framesMeasure(const char* key, const char* name, std::optional<int64_t> frames, double secondsPerFrame,
                   const std::string& otherwise) {
  if (!frames) return measure(key, name, "frames", json(), json(), otherwise);
  return measure(key, name, "frames", *frames, static_cast<double>(*frames) * secondsPerFrame,
                 framesText(*frames, secondsPerFrame));
}
