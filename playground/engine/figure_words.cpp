/*
 * Formats numbers, speeds and durations as short texts with their units, converting between frames
 * and seconds by kFramesPerSecond.
 */
#include "figure_words.h"

#include <cmath>
#include <cstdio>

std::string numberText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string shown = text;
  // Without a point the zeros belong to the number: "30" would become "3".
  if (shown.find('.') != std::string::npos) {
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
  }
  // Rounding -0.001 to two places gives "-0.00", trimmed to "-0".
  return shown == "-0" ? "0" : shown;
}

std::string speedText(double pixelsPerFrame) {
  return numberText(pixelsPerFrame * kFramesPerSecond, 1) + " px/s (" + numberText(pixelsPerFrame, 3) + " px a frame)";
}

std::string framesText(int64_t frames) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(frames) / kFramesPerSecond);
  return std::to_string(frames) + (frames == 1 ? " frame (" : " frames (") + seconds + " s)";
}
