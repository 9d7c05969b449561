/*
 * Builds the JSON entries for speeds, distances and durations, each holding a per-frame or pixel
 * figure, its real-time equivalent and the wording of both. The three builders go through one
 * local helper, so an entry has the same keys even when its figure is missing.
 */
#include "figure_measures.h"

#include <cstdio>

#include "figure_words.h"

using nlohmann::json;

namespace {

// A default json is null, so pixel entries, whose value is already real, carry no detail.
json measure(const char* key, const char* name, const char* unit, json value, json real, std::string text,
             json detail = json()) {
  return {{"key", key},          {"name", name},           {"unit", unit}, {"value", std::move(value)},
          {"real", std::move(real)}, {"text", std::move(text)}, {"detail", std::move(detail)}};
}

}  // namespace

json speedMeasure(const char* key, const char* name, double pixelsPerFrame, double secondsPerFrame) {
  const std::string perFrame = numberText(pixelsPerFrame, 3) + " px a frame";
  // At frames that take no time a speed has no px/s.
  if (!(secondsPerFrame > 0.0)) return measure(key, name, "px a frame", pixelsPerFrame, json(), perFrame);
  const double perSecond = pixelsPerFrame / secondsPerFrame;
  // At 1/120 s a frame, 0.5 px a frame gives the text "60 px/s" and the detail "0.5 px a frame".
  return measure(key, name, "px a frame", pixelsPerFrame, perSecond, numberText(perSecond, 1) + " px/s", perFrame);
}

json pixelsMeasure(const char* key, const char* name, std::optional<int64_t> pixels,
                   const std::string& otherwise) {
  // Only an absent figure takes the caller's reason as its text; a measured 0 still shows as "0
  // px".
  if (!pixels) return measure(key, name, "px", json(), json(), otherwise);
  return measure(key, name, "px", *pixels, *pixels, std::to_string(*pixels) + " px");
}

json framesMeasure(const char* key, const char* name, std::optional<int64_t> frames, double secondsPerFrame,
                   const std::string& otherwise) {
  if (!frames) return measure(key, name, "frames", json(), json(), otherwise);
  const double seconds = static_cast<double>(*frames) * secondsPerFrame;
  char text[48];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return measure(key, name, "frames", *frames, seconds, text,
                 std::to_string(*frames) + (*frames == 1 ? " frame" : " frames"));
}
