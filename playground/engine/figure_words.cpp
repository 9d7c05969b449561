/*
 * Words speeds, frame rates and durations from the seconds a frame lasts, with one rounding helper
 * behind the speeds and rates.
 */
#include "figure_words.h"

#include <cstdio>

double frameSeconds(const std::optional<double>& timerCoef) { return timerCoef.value_or(1.0) / kFramesPerSecond; }

std::string numberText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string shown = text;
  // Without a point the zeros are part of the number: "30" at no decimals must stay "30".
  if (shown.find('.') != std::string::npos) {
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
  }
  // -0.001 at two decimals prints as "-0.00", which trimming leaves as "-0".
  return shown == "-0" ? "0" : shown;
}

std::string frameRateText(double secondsPerFrame) {
  // The negated test also catches NaN, before the division.
  if (!(secondsPerFrame > 0.0)) return "frames that take no time";
  return numberText(1.0 / secondsPerFrame, 1) + " frames a second";
}

std::string speedText(double pixelsPerFrame, double secondsPerFrame) {
  const std::string perFrame = numberText(pixelsPerFrame, 3) + " px a frame";
  if (!(secondsPerFrame > 0.0)) return perFrame;
  return numberText(pixelsPerFrame / secondsPerFrame, 1) + " px/s (" + perFrame + ")";
}

std::string framesText(int64_t frames, double secondsPerFrame) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(frames) * secondsPerFrame);
  return std::to_string(frames) + (frames == 1 ? " frame (" : " frames (") + seconds + " s)";
}
