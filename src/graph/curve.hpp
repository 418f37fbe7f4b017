// The curve plotter: every curve of the program as a polyline of 134 points across the graph,
// its erasure (or afterimage), and the vertex marker with its read-out.
#pragma once

#include <string>

#include "core/coefficients.hpp"

struct App;

namespace graph {

// Draws the curve in `colour`; core::colour::current_curve (12) draws as yellow.
void draw_curve(App& app, const core::Coefficients& fn, int colour, core::Form form);
// Draws the curve in the background colour, or in blue when afterimages are on.
void erase_curve(App& app, const core::Coefficients& fn, core::Form form);
// Rising chirp, circle on the vertex (not during a challenge) and the read-out at rows 2-3.
void show_vertex(App& app, const core::Coefficients& fn);
// The read-out of show_vertex as one text ("頂点の座標は（  0,  0）"; for a straight line the
// words that it has no vertex).
std::string vertex_text(App& app, const core::Coefficients& fn);

}  // namespace graph
