// The coefficient record and the numeric core of the program.
//
// A record is three singles read as y = ax^2 + bx + c in the standard form and as
// y = a(x - p)^2 + q in the vertex form; the form is kept beside the record by its owner.
// Every operation computes in single precision in exactly the order written, so results are the
// same to the last bit on every build and machine (the build forbids contraction into fused
// operations).
#pragma once

#include <optional>

namespace core {

struct Coefficients {
  float a = 0;
  float b_or_p = 0;
  float c_or_q = 0;
  bool operator==(const Coefficients&) const = default;
};

// The three numbers of a record, by their names in the standard form (in the vertex form b and c
// read p and q).
enum class Coefficient { a, b, c };

// The form of a record: 0 the standard form, 1 the vertex form.
enum class Form : short { standard = 0, vertex = 1 };

inline Form other_form(Form f) {
  return f == Form::standard ? Form::vertex : Form::standard;
}

struct VertexForm {
  float p = 0;
  float q = 0;
};

struct StandardForm {
  float b = 0;
  float c = 0;
};

struct Vertex {
  float x = 0;
  float y = 0;
};

float eval_fn(const Coefficients& fn, float x, Form form);
float round_tenth(float v);
// nullopt for a straight line y = bx + c (a = 0, b != 0), which has no vertex form.
std::optional<VertexForm> to_vertex_form(float a, float b, float c);
StandardForm to_standard_form(float a, float p, float q);
// nullopt when a = 0 (no vertex).
std::optional<Vertex> vertex_of(const Coefficients& fn, Form form);

}  // namespace core
