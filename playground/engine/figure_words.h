#pragma once
// How the figures put numbers in words: every speed with its unit, every duration in frames and in seconds, at the
// level's own rate. The timer coefficient is the number of frames' worth of time each frame stands for, so a frame
// of a timer-based level lasts timerCoef / 60 s (0.5: 120 frames a second), and a frame-based level's a 60th.

#include <cstdint>
#include <optional>
#include <string>

// The normal rate, the one a frame-based level runs at and a coefficient of 1 stands for.
constexpr double kFramesPerSecond = 60.0;

// Seconds a frame of a level with this timer coefficient (none: frame-based) lasts; 0 at a coefficient of 0.
double frameSeconds(const std::optional<double>& timerCoef);

// Rounded to at most `decimals` places, without trailing zeros: "0.5", "30", "-1.25".
std::string numberText(double value, int decimals = 2);
// "120 frames a second"; at 0 s a frame, "frames that take no time".
std::string frameRateText(double secondsPerFrame);
// "30 px/s (0.25 px a frame)" at 120 frames a second; at 0 s a frame, the pixels a frame alone.
std::string speedText(double pixelsPerFrame, double secondsPerFrame);
// "180 frames (1.50 s)" at 120 frames a second; "1 frame (0.02 s)".
std::string framesText(int64_t frames, double secondsPerFrame);
