// The audio trace's tone list and its words.
#include "graph/audio_trace.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "machine/screen/number_picture.hpp"
#include "texts/text_id.hpp"

namespace graph {
namespace {

using core::Coefficients;
using core::eval_fn;
using core::Form;
using core::Vertex;
using core::vertex_of;
using texts::TextId;

bool inside_graph(float v) {
  // Written so that a value that is not a number counts as outside.
  return v >= -10.0f && v <= 10.0f;
}

// The point whose x is nearest the vertex, when the vertex lies inside the graph.
std::optional<int> vertex_point(const Coefficients& fn, Form form,
                                const std::array<float, trace_points>& xs) {
  const std::optional<Vertex> v = vertex_of(fn, form);
  if (!v || !inside_graph(v->x) || !inside_graph(v->y)) return std::nullopt;
  int nearest = 0;
  // In double the distances are exact, so a vertex halfway between two points is a true tie;
  // the strict comparison keeps the lower point.
  double best = std::fabs(static_cast<double>(xs[0]) - static_cast<double>(v->x));
  for (int i = 1; i < trace_points; ++i) {
    const double d =
        std::fabs(static_cast<double>(xs[static_cast<std::size_t>(i)]) - static_cast<double>(v->x));
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

bool reaches_axis(float before, float y) {
  return y == 0.0f || (before < 0.0f && y > 0.0f) || (before > 0.0f && y < 0.0f);
}

// A number for the spoken text: the picture's digits without padding and trailing zeros.
std::string spoken_number(float v) {
  std::string s = platform::format_picture(v, "######.##");
  s.erase(0, s.find_first_not_of(' '));
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// The roots as the numbers to speak ("1, 2"), or the text for a curve without them.
std::string spoken_roots(const platform::TextCatalogue& texts, const Coefficients& fn, Form form) {
  const auto roots = [&](const std::string& numbers) {
    return texts.fill(TextId::trace_roots, {numbers});
  };
  const std::string none(texts(TextId::trace_no_roots));
  const std::optional<Vertex> v = vertex_of(fn, form);
  if (!v) {
    // A straight line or a constant. In the vertex form a = 0 leaves y = q.
    const float slope = form == Form::standard ? fn.b_or_p : 0.0f;
    const float constant = fn.c_or_q;
    if (slope != 0.0f) return roots(spoken_number((-constant) / slope));
    return constant == 0.0f ? std::string(texts(TextId::trace_on_axis)) : none;
  }
  // x = xv ± sqrt(-yv / a), from the vertex the read-out shows.
  const std::string xv = spoken_number(v->x);
  if (spoken_number(v->y) == "0") return roots(xv);
  const double s = -static_cast<double>(v->y) / static_cast<double>(fn.a);
  if (!(s > 0)) return none;
  const double r = std::sqrt(s);
  const std::string left = spoken_number(static_cast<float>(static_cast<double>(v->x) - r));
  const std::string right = spoken_number(static_cast<float>(static_cast<double>(v->x) + r));
  if (left == right) return roots(left);
  return roots(left + ", " + right);
}

}  // namespace

double trace_pitch(float y) {
  return trace_reference_hz * std::exp2(static_cast<double>(y) / 10.0);
}

std::vector<TraceTone> audio_trace(const Coefficients& fn, Form form) {
  std::array<float, trace_points> xs{};
  std::array<float, trace_points> ys{};
  float x = trace_first_x;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    xs[i] = x;
    ys[i] = eval_fn(fn, x, form);
    x = x + trace_x_step;  // exact: every sum is a multiple of 0.25
  }
  const std::optional<int> vertex = vertex_point(fn, form, xs);

  std::vector<TraceTone> out{{trace_reference_hz, trace_reference_ms},
                             {0, trace_reference_rest_ms}};
  for (int i = 0; i < trace_points; ++i) {
    const float y = ys[static_cast<std::size_t>(i)];
    if (!inside_graph(y)) {
      out.push_back({0, trace_point_ms});
      continue;
    }
    const double pitch = trace_pitch(y);
    if (vertex && *vertex == i) {
      out.push_back({pitch, trace_point_ms / 2});
      out.push_back({pitch * 2, trace_point_ms / 2});
    } else if (i > 0 && reaches_axis(ys[static_cast<std::size_t>(i - 1)], y)) {
      out.push_back({trace_tick_hz, trace_tick_ms});
      out.push_back({pitch, trace_point_ms - trace_tick_ms});
    } else {
      out.push_back({pitch, trace_point_ms});
    }
  }
  return out;
}

std::string trace_announcement(const platform::TextCatalogue& texts, const Coefficients& fn,
                               Form form) {
  const std::optional<Vertex> v = vertex_of(fn, form);
  const std::string vertex =
      v ? texts.fill(TextId::trace_vertex, {spoken_number(v->x), spoken_number(v->y)})
        : std::string(texts(TextId::trace_no_vertex));
  return texts.fill(TextId::trace_sentence, {vertex, spoken_roots(texts, fn, form)});
}

}  // namespace graph
