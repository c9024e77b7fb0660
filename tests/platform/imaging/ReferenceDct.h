#pragma once
// The 8 x 8 DCT pair in double precision, summed straight from the textbook definition
//   F(v, u) = C(u) C(v) / 4 * sum over y, x of f(y, x) cos((2x + 1) u pi / 16) cos((2y + 1) v pi / 16)
//   f(y, x) = sum over v, u of C(u) C(v) / 4 * F(v, u) cos((2x + 1) u pi / 16) cos((2y + 1) v pi / 16)
// with C(0) = 1 / sqrt(2), else 1: the yardstick the kit's transforms are measured against.
// Blocks are 64 values in raster order (row = y or v).
#include <cmath>
#include <numbers>

namespace referencedct {

struct Cosines {
    double c[8][8]; // c[k][n] = C(k) / 2 * cos((2n + 1) k pi / 16)
    Cosines()
    {
        for (int k = 0; k < 8; ++k)
            for (int n = 0; n < 8; ++n)
                c[k][n] = (k == 0 ? 1.0 / std::sqrt(2.0) : 1.0) / 2.0 *
                          std::cos((2.0 * n + 1.0) * k * std::numbers::pi / 16.0);
    }
};

inline const Cosines& TheCosines()
{
    static const Cosines cosines;
    return cosines;
}

// The forward sum, separated into a pass over the rows and one over the columns (it only makes
// the test's coefficients).
inline void Forward(const double* samples, double* coefficients)
{
    const auto& c = TheCosines().c;
    double rows[64];
    for (int y = 0; y < 8; ++y)
        for (int u = 0; u < 8; ++u) {
            double sum = 0.0;
            for (int x = 0; x < 8; ++x)
                sum += samples[y * 8 + x] * c[u][x];
            rows[y * 8 + u] = sum;
        }
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            double sum = 0.0;
            for (int y = 0; y < 8; ++y)
                sum += rows[y * 8 + u] * c[v][y];
            coefficients[v * 8 + u] = sum;
        }
}

// The inverse as the textbook writes it: every sample a sum over all 64 coefficients.
inline void Inverse(const double* coefficients, double* samples)
{
    const auto& c = TheCosines().c;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            double sum = 0.0;
            for (int v = 0; v < 8; ++v)
                for (int u = 0; u < 8; ++u)
                    sum += coefficients[v * 8 + u] * c[u][x] * c[v][y];
            samples[y * 8 + x] = sum;
        }
}

// The same inverse in two passes, over the rows and then the columns.
inline void InverseSeparable(const double* coefficients, double* samples)
{
    const auto& c = TheCosines().c;
    double rows[64];
    for (int v = 0; v < 8; ++v)
        for (int x = 0; x < 8; ++x) {
            double sum = 0.0;
            for (int u = 0; u < 8; ++u)
                sum += coefficients[v * 8 + u] * c[u][x];
            rows[v * 8 + x] = sum;
        }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            double sum = 0.0;
            for (int v = 0; v < 8; ++v)
                sum += rows[v * 8 + x] * c[v][y];
            samples[y * 8 + x] = sum;
        }
}

}
