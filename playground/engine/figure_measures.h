#pragma once
// A figure as a number, beside its words: what the timing view sets side by side for several timer coefficients.
// {key, name, unit ("px a frame", "px" or "frames"), value (null: not measured, as a jump that never lands),
//  real (the same in px/s, px or s, which a change of frame rate alone would leave as it is), text (real in words,
//  or why there is none), detail (value in words where it is not real: "138 frames", "0.5 px a frame"; or null)}.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

nlohmann::json speedMeasure(const char* key, const char* name, double pixelsPerFrame, double secondsPerFrame);
nlohmann::json pixelsMeasure(const char* key, const char* name, std::optional<int64_t> pixels,
                             const std::string& otherwise);
nlohmann::json framesMeasure(const char* key, const char* name, std::optional<int64_t> frames, double secondsPerFrame,
                             const std::string& otherwise);
