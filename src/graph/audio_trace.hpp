// The audio trace: the yellow function drawn in sound, for pupils who cannot see the screen.
//
// x runs across the graph from -10 to 10 in steps of 0.25 (81 points) and each point is a tone
// of 25 ms whose pitch follows y: 440 Hz at y = 0, an octave up at y = 10, an octave down at
// y = -10. A point above or below the graph is a rest. Where the curve meets the x axis a short
// high tick starts the point's tone, and the point nearest the vertex trills between its pitch
// and the octave above. A 440 Hz tone before the sweep gives the pitch of y = 0.
//
// The values are computed as the curve plotter computes them: `eval_fn` in single precision,
// in the form the record is read in.
#pragma once

#include <string>
#include <vector>

#include "core/coefficients.hpp"
#include "texts/catalogue.hpp"

namespace graph {

// One tone of the trace; a frequency of 0 is a rest.
struct TraceTone {
  double frequency_hz = 0;
  double milliseconds = 0;
  bool operator==(const TraceTone&) const = default;
};

inline constexpr int trace_points = 81;
inline constexpr float trace_first_x = -10.0f;
inline constexpr float trace_x_step = 0.25f;
inline constexpr double trace_point_ms = 25;
inline constexpr double trace_reference_hz = 440;
inline constexpr double trace_reference_ms = 50;
inline constexpr double trace_reference_rest_ms = 50;
inline constexpr double trace_tick_hz = 1760;
inline constexpr double trace_tick_ms = 10;

// The pitch of y: 440 Hz x 2^(y / 10).
double trace_pitch(float y);

// The whole trace in the order it sounds: the reference tone, its rest, then the 81 points.
//
// Rules at a point i (x = -10 + 0.25 i, y its value):
// - y outside -10..10 (the graph's y range): a rest of 25 ms, whatever else holds;
// - the point nearest the vertex's x (the lower one when two are as near), when the function
//   has a vertex inside the graph (x and y within -10..10): 12.5 ms of the point's pitch, then
//   12.5 ms an octave above;
// - otherwise, where the curve reaches the x axis: a 10 ms tick of 1760 Hz, then 15 ms of the
//   point's pitch. The curve reaches the axis at point i (i >= 1) when y is exactly 0 there, or
//   when the value at point i - 1 and y have opposite signs; the values are taken as computed,
//   on the graph or not. A zero is marked once, at the point where it lies; the first point has
//   no point before it and is never marked;
// - otherwise 25 ms of the point's pitch.
std::vector<TraceTone> audio_trace(const core::Coefficients& fn, core::Form form);

// The trace's vertex and roots in words, for a screen reader, e.g.
// "頂点 (0, 0)、x 軸との交点 x = 0". Numbers go through the number picture "######.##", then
// lose their padding and trailing zeros.
std::string trace_announcement(const platform::TextCatalogue& texts, const core::Coefficients& fn,
                               core::Form form);

}  // namespace graph
