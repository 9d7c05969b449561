#pragma once
// How the figures put numbers in words: every speed with its unit, every duration in frames and in seconds.

#include <string>

constexpr double kFramesPerSecond = 60.0;

// Rounded to at most `decimals` places, without trailing zeros: "0.5", "30", "-1.25".
std::string numberText(double value, int decimals = 2);
// "30 px/s (0.5 px a frame)".
std::string speedText(double pixelsPerFrame);
// "180 frames (3.00 s)"; "1 frame (0.02 s)".
std::string framesText(int64_t frames);
