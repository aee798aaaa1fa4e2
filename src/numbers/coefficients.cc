#include "numbers/coefficients.h"

namespace quorvane {

// Each coefficient is worked out in double precision and rounded to a single once.

void CoefficientsFromRoots(float r1, float r2, QuadraticCoefficients& quad) {
  const double root1 = r1, root2 = r2;
  quad.QuadA = 1;
  quad.QuadB = static_cast<float>(-(root1 + root2));
  quad.QuadC = static_cast<float>(root1 * root2);
}

void CoefficientsFromComplexRoot(float real, float imaginary, QuadraticCoefficients& quad) {
  const double re = real, im = imaginary;
  quad.QuadA = 1;
  quad.QuadB = static_cast<float>(re * -2.0);
  quad.QuadC = static_cast<float>(re * re + im * im);
}

}  // namespace quorvane
