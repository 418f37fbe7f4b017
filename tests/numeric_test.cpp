// The numeric core: evaluation, one-decimal rounding, conversions and the vertex, bit-exact in
// single precision.
#include <gtest/gtest.h>

#include <cmath>

#include "core/coefficients.hpp"

using core::Coefficients;
using core::Form;

TEST(RoundTenth, HalfAwayFromZero) {
  struct Case {
    float in;
    float out;
  };
  const Case cases[] = {{0.0f, 0.0f},     {0.05f, 0.1f},   {-0.05f, -0.1f}, {-0.04f, 0.0f},
                        {0.25f, 0.3f},    {-0.25f, -0.3f}, {0.24f, 0.2f},   {-0.75f, -0.8f},
                        {-0.125f, -0.1f}, {1.18f, 1.2f},   {3.2f, 3.2f},    {99.96f, 100.0f}};
  for (const Case& c : cases) {
    EXPECT_EQ(core::round_tenth(c.in), c.out) << c.in;
  }
  // A step width carrying a representation error still gives one-decimal coefficients.
  const float dialled = 0.3f + 1e-7f;
  EXPECT_NE(dialled, 0.3f);
  EXPECT_EQ(core::round_tenth(0.0f + dialled), 0.3f);
}

TEST(FormConversion, StandardToVertexAndBack) {
  auto vf = core::to_vertex_form(2, 3, 1);
  ASSERT_TRUE(vf.has_value());
  EXPECT_EQ(vf->p, -0.75f);
  EXPECT_EQ(vf->q, -0.125f);
  EXPECT_EQ(core::round_tenth(vf->p), -0.8f);
  EXPECT_EQ(core::round_tenth(vf->q), -0.1f);

  const auto sf = core::to_standard_form(2, -0.8f, -0.1f);
  EXPECT_EQ(core::round_tenth(sf.b), 3.2f);
  EXPECT_EQ(core::round_tenth(sf.c), 1.2f);
  EXPECT_NEAR(sf.c, 1.18f, 1e-5f);  // the round trip changes the function

  const auto constant = core::to_vertex_form(0, 0, 5);
  ASSERT_TRUE(constant.has_value());
  EXPECT_EQ(constant->p, 0.0f);
  EXPECT_EQ(constant->q, 5.0f);
  EXPECT_FALSE(core::to_vertex_form(0, 2, 1).has_value());  // a straight line
}

TEST(Vertex, StandardVertexAndNone) {
  const auto v = core::vertex_of({1, -4, 1}, Form::standard);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->x, 2.0f);
  EXPECT_EQ(v->y, -3.0f);
  const auto w = core::vertex_of({1, 2, -3}, Form::vertex);
  ASSERT_TRUE(w.has_value());
  EXPECT_EQ(w->x, 2.0f);
  EXPECT_EQ(w->y, -3.0f);
  EXPECT_FALSE(core::vertex_of({0, 3, 1}, Form::standard).has_value());
}

TEST(EvalFn, BothFormsInTheirOrder) {
  EXPECT_EQ(core::eval_fn({1, 2, 0}, 2, Form::vertex), 0.0f);
  EXPECT_EQ(core::eval_fn({1, 2, 0}, -10, Form::vertex), 144.0f);
  EXPECT_EQ(core::eval_fn({1, 0, 0}, 3, Form::standard), 9.0f);
  // The standard form in Horner order ((a x) + b) x + c, rounded at every step.
  const float a = 0.1f, b = 0.7f, c = 0.3f, x = 1.3f;
  const float expected = ((a * x) + b) * x + c;
  EXPECT_EQ(core::eval_fn({a, b, c}, x, Form::standard), expected);
  // The vertex form in the expanded order, which differs from a(x - p)^2 + q in the last bit
  // for some values.
  const float p = 0.3f, q = -0.7f, xv = 1.7f;
  const float expanded = ((((xv - (p * 2.0f)) * a) * xv) + ((p * p) * a)) + q;
  EXPECT_EQ(core::eval_fn({a, p, q}, xv, Form::vertex), expanded);
}
