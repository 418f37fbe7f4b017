// Evaluation, one-decimal rounding, conversion between the forms and the vertex.
#include "core/coefficients.hpp"

#include <cmath>

namespace core {

// Works on bare numbers and keeps nothing between calls, so the caller must pass the form a record
// is read in. The conversions leave a as it is and return only the other two numbers, unrounded.
// Where a formula divides by a, exactly zero is tested first.
float eval_fn(const Coefficients& fn, float x, Form form) {
  const float a = fn.a;
  if (form == Form::standard) {
    const float b = fn.b_or_p;
    const float c = fn.c_or_q;
    return ((a * x) + b) * x + c;
  }
  const float p = fn.b_or_p;
  const float q = fn.c_or_q;
  // The expanded order a(x - 2p)x + p^2 a + q: every value on the screen and in the dumps is
  // computed in this order.
  const float left = ((x - (p * 2.0f)) * a) * x;
  const float right = (p * p) * a;
  return (left + right) + q;
}

// Halves go away from zero, as 0.5 is added with the sign of v before the cut: 0.25 gives 0.3,
// -0.25 gives -0.3.
float round_tenth(float v) {
  const float t = (v >= 0.0f) ? v * 10.0f + 0.5f : v * 10.0f + (-0.5f);
  return std::trunc(t) / 10.0f;
}

std::optional<VertexForm> to_vertex_form(float a, float b, float c) {
  if (a != 0.0f) {
    const float p = (b / (a * 2.0f)) * (-1.0f);
    const float q = c - ((b * b) / (a * 4.0f));
    return VertexForm{p, q};
  }
  // A horizontal line fits with any p, so 0 is taken.
  if (b == 0.0f) return VertexForm{0.0f, c};
  return std::nullopt;
}

StandardForm to_standard_form(float a, float p, float q) {
  const float b = (p * a) * (-2.0f);
  const float c = ((p * p) * a) + q;
  return StandardForm{b, c};
}

std::optional<Vertex> vertex_of(const Coefficients& fn, Form form) {
  const float a = fn.a;
  if (a == 0.0f) return std::nullopt;
  if (form == Form::vertex) return Vertex{fn.b_or_p, fn.c_or_q};
  const float b = fn.b_or_p;
  const float c = fn.c_or_q;
  const float xv = (-b) / (a * 2.0f);
  // Equals c - b^2 / 4a: for 1, -4, 3 the vertex is (2, -1).
  const float yv = -((b * b) - ((c * a) * 4.0f)) / (a * 4.0f);
  return Vertex{xv, yv};
}

}  // namespace core
