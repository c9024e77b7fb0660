/*
 * Fills lookup tables that map each stored sample value to an output level through a linear,
 * sigmoid or exponential window. A Compute call goes through ComputeWith, which creates the table
 * and hands it to a fill function; that function writes the entries through a LutTableWriter and
 * finishes with ApplyOverride. The two curved kinds fall back to FillLinearWindow when the shape
 * factor is 0 or the width is at most 1, and FillLinearWindow in turn chooses between a ramp and a
 * hard threshold.
 */
#include "imagedata/WindowShapeLuts.h"

#include "imagedata/LutTableWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ImageDataLut {
namespace {

// Window bounds far outside any table stay far outside once made integers; a bound that is not
// a number (a window from a broken data set) counts as 0.
constexpr double kBoundLimit = 1e12;

std::int64_t FloorBound(double value)
{
    // NaN is tested first because clamp lets it through, and casting NaN to an integer is
    // undefined. The clamp keeps every other value inside the 64-bit range.
    return std::isnan(value) ? 0 : static_cast<std::int64_t>(std::floor(std::clamp(value, -kBoundLimit, kBoundLimit)));
}

// The straight line through the window: lin(i) = s i + t, whose truncation rounds to nearest.
struct Line {
    double s;
    double t;
    double At(double i) const { return s * i + t; }
};

Line WindowLine(double max, double width, double centre)
{
    // For max 255, width 256 and centre 128, s is 255 / 255 = 1 and t is 127.5 - 127.5 + 0.5 =
    // 0.5, so entry 0 gives 0.5 (level 0) and entry 255 gives 255.5 (level 255). The floor of 1 on
    // the divisor matters for widths between 1 and 2.
    const double s = max / std::max(1.0, width - 1);
    return Line{s, max / 2 - (centre - 0.5) * s + 0.5};
}

// Widths up to 1: everything below the centre's integer part is low, the rest high.
void FillThreshold(LutTableWriter& writer, double centre)
{
    const double n = writer.EntryCount();
    // Clamping to the table makes the two fills meet at p whatever the centre is: 40.7 gives p =
    // 40, a negative or NaN centre gives p = 0 and an all-high table.
    const auto p = std::isnan(centre) ? 0 : static_cast<std::int64_t>(std::clamp(std::trunc(centre), 0.0, n));
    writer.Fill(0, p, writer.LowLevel());
    writer.Fill(p, writer.EntryCount(), writer.HighLevel());
}

void FillLinear(LutTableWriter& writer, double width, double centre)
{
    const std::int64_t n = writer.EntryCount();
    const double max = writer.Max();
    const Line line = WindowLine(max, width, centre);
    // The ramp runs from lo to hi inclusive: width 100 around centre 200 gives lo = 150 and hi =
    // 249.
    const std::int64_t lo = FloorBound(centre - width / 2 + 0.5);
    const std::int64_t hi = FloorBound(centre + width / 2 - 0.5);
    if (lo >= 1)
        writer.Fill(0, std::min(lo, n), writer.LowLevel());
    if (hi < 1)
        writer.Fill(0, n, writer.HighLevel());
    else if (hi < n)
        writer.Fill(hi, n, writer.HighLevel());
    // The ramp is written after the flat parts because entry hi belongs to both, and the ramp's
    // value has to win there.
    if (lo < n && hi > 0) {
        const std::int64_t a = std::max<std::int64_t>(0, std::min(lo, hi));
        const std::int64_t b = std::min(n - 1, std::max(a, hi));
        for (std::int64_t i = a; i <= b; ++i) {
            const auto x = static_cast<double>(i);
            const double v = writer.InvertsValues() ? (-line.s) * x + (max - line.t) : line.At(x);
            writer.Set(static_cast<std::uint32_t>(i), writer.Finish(v));
        }
    }
}

// A curve over every entry, inverted as M - y for 8- and 16-bit tables.
template <class Curve>
void FillCurve(LutTableWriter& writer, const Curve& curve)
{
    // Curve values go to Finish unclamped: the straight part of a blend runs below 0 and above max
    // outside the window.
    const double max = writer.Max();
    for (std::uint32_t i = 0; i < writer.EntryCount(); ++i) {
        const double y = curve(static_cast<double>(i));
        writer.Set(i, writer.Finish(writer.InvertsValues() ? max - y : y));
    }
}

// The fill is a plain function pointer, so the lambdas passed in cannot capture and receive the
// LUT as an argument instead. Callers name LutClass explicitly because it cannot be deduced
// through a lambda.
template <class LutClass>
bool ComputeWith(LutClass& lut, std::unique_ptr<LutTransformation>& table,
                 void (*fill)(LutTransformation&, const LutClass&))
{
    table = CreateLutTable(lut, RgbTables::PerSample);
    if (!table)
        return false;
    fill(*table, lut);
    return true;
}

}

void FillLinearWindow(LutTransformation& table, const LutDescriptor& descriptor, double width, double centre,
                      bool gammaOnOverrideColour)
{
    LutTableWriter writer(table, descriptor);
    // A negative width counts as 0 and so takes the threshold path.
    const double w = std::max(width, 0.0);
    if (w <= 1)
        FillThreshold(writer, centre);
    else
        FillLinear(writer, w, centre);
    writer.ApplyOverride(descriptor, writer.InvertsValues() ? 0 : writer.TopLevel(), gammaOnOverrideColour);
}

bool LinearLut::Compute()
{
    return ComputeWith<LinearLut>(*this, m_table, [](LutTransformation& table, const LinearLut& lut) {
        FillLinearWindow(table, lut, lut.width, lut.centre, true);
    });
}

bool SigmoidLut::Compute()
{
    return ComputeWith<SigmoidLut>(*this, m_table, [](LutTransformation& table, const SigmoidLut& lut) {
        const double k = lut.shapeFactor;
        const double w = std::max(lut.width, 1.0);
        if (k == 0 || w <= 1) {
            FillLinearWindow(table, lut, w, lut.centre, false);
            return;
        }
        LutTableWriter writer(table, lut);
        const double max = writer.Max();
        const double centre = lut.centre;
        const Line line = WindowLine(max, w, centre);
        // The curve passes max / 2 at the centre and reaches about 0.12 max and 0.88 max at the
        // window edges: 30 and 225 for max 255.
        const auto sigmoid = [&](double i) { return max / (1 + std::exp(-4 * (i - centre) / w)); };
        if (k >= 1)
            FillCurve(writer, sigmoid);
        else
            FillCurve(writer, [&](double i) { return (1 - k) * line.At(i) + k * sigmoid(i); });
        // A pure sigmoid keeps its override value even on an inverted table.
        const std::uint32_t limit = k >= 1 || !writer.InvertsValues() ? writer.TopLevel() : 0;
        writer.ApplyOverride(lut, limit, false);
    });
}

bool ExponentialLut::Compute()
{
    return ComputeWith<ExponentialLut>(*this, m_table, [](LutTransformation& table, const ExponentialLut& lut) {
        const double k = lut.shapeFactor;
        const double w = std::max(lut.width, 1.0);
        if (k == 0 || w <= 1) {
            FillLinearWindow(table, lut, w, lut.centre, false);
            return;
        }
        LutTableWriter writer(table, lut);
        const double max = writer.Max();
        const Line line = WindowLine(max, w, lut.centre);
        const double bottom = lut.centre - w / 2;
        const double top = lut.centre + w / 2;
        // E falls from 1 to about 1/9 across one window width.
        const auto e = [&](double i, double anchor) { return std::exp(-2.197224578 * (i - anchor) / w); };
        // The rise is 0 at the bottom edge and 0.8 max at the top edge; the fall is 0.2 max at the
        // bottom edge and max at the top edge. For max 255 that is 0 to 204 and 51 to 255.
        const auto rise = [&](double i) { return 2 * max / (1 + e(i, bottom)) - max; };
        const auto fall = [&](double i) { return 2 * max / (1 + e(i, top)); };
        // The sign of k picks the curve, negative for rise and positive for fall, and its size is
        // the curve's share: k = -0.25 mixes 0.75 of the line with 0.25 of the rise.
        if (k == -1)
            FillCurve(writer, rise);
        else if (k == 1)
            FillCurve(writer, fall);
        else if (k > 0)
            FillCurve(writer, [&](double i) { return (1 - k) * line.At(i) + k * fall(i); });
        else
            FillCurve(writer, [&](double i) { return (1 + k) * line.At(i) + (-k) * rise(i); });
        writer.ApplyOverride(lut, writer.TopLevel(), false);
    });
}

utility::intrusive_ptr<Lut> LinearLutDescriptor::GetLut() const
{
    return LinearLut::Get(*this);
}

utility::intrusive_ptr<Lut> SigmoidLutDescriptor::GetLut() const
{
    return SigmoidLut::Get(*this);
}

utility::intrusive_ptr<Lut> ExponentialLutDescriptor::GetLut() const
{
    return ExponentialLut::Get(*this);
}

}
