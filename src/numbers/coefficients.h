#pragma once

namespace quorvane {

// QuadA x^2 + QuadB x + QuadC, as the coefficient builders last set it.
struct QuadraticCoefficients {
  float QuadA = 0;
  float QuadB = 0;
  float QuadC = 0;
};

// The monic quadratic with roots r1 and r2.
void CoefficientsFromRoots(float r1, float r2, QuadraticCoefficients& quad);
// The monic quadratic with roots real ± imaginary i.
void CoefficientsFromComplexRoot(float real, float imaginary, QuadraticCoefficients& quad);

}  // namespace quorvane
