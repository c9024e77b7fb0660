#pragma once
// Frames made in memory for the ellipse statistics, with values the tests set pixel by pixel, and
// a plain reading of the ellipse's statistics to compare with: every pixel of the box tested on its
// own, in the order the rows and columns are walked, with the values read through the phantom's own
// accessors rather than the frame's bytes. The frame's bytes are one heap block of exactly the
// frame's rows, so that the sanitizers see any read past it.
#include "measurements/MeasurementValues.h"
#include "measurements/objects/EllipseStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace ellipsestatstest {

class EllipsePhantom {
public:
    // `format` is one of the statistics' pixel format codes; `padding` bytes end every row.
    EllipsePhantom(std::int32_t format, std::int32_t width, std::int32_t height, std::int32_t padding = 0)
        : m_format(format),
          m_width(width),
          m_height(height),
          m_rowLength(width * BytesOf(format) + padding),
          m_bytes(std::make_unique<unsigned char[]>(static_cast<std::size_t>(m_rowLength) * height))
    {
    }

    static std::int32_t BytesOf(std::int32_t format)
    {
        switch (format) {
        case measurements::kPixelFormat8Short:
        case measurements::kPixelFormat8:
            return 1;
        case measurements::kPixelFormat16Short:
        case measurements::kPixelFormat16:
            return 2;
        case measurements::kPixelFormatRGB:
            return 3;
        default:
            return 4;
        }
    }

    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }

    // A grey value; colour pixels take it in all three bytes.
    void Set(std::int32_t column, std::int32_t row, std::int64_t value)
    {
        unsigned char* pixel = PixelAt(column, row);
        switch (BytesOf(m_format)) {
        case 1:
            *pixel = static_cast<unsigned char>(value);
            break;
        case 2: {
            const auto stored = static_cast<std::uint16_t>(value);
            std::memcpy(pixel, &stored, sizeof stored);
            break;
        }
        case 3:
            pixel[0] = pixel[1] = pixel[2] = static_cast<unsigned char>(value);
            break;
        default: {
            const auto stored = static_cast<std::int32_t>(value);
            std::memcpy(pixel, &stored, sizeof stored);
            break;
        }
        }
    }
    void SetColour(std::int32_t column, std::int32_t row, unsigned char b0, unsigned char b1, unsigned char b2)
    {
        unsigned char* pixel = PixelAt(column, row);
        pixel[0] = b0;
        pixel[1] = b1;
        pixel[2] = b2;
    }
    void Fill(std::int64_t value)
    {
        for (std::int32_t row = 0; row < m_height; ++row)
            for (std::int32_t column = 0; column < m_width; ++column)
                Set(column, row, value);
    }
    template <class ValueOf>
    void FillWith(ValueOf valueOf)
    {
        for (std::int32_t row = 0; row < m_height; ++row)
            for (std::int32_t column = 0; column < m_width; ++column)
                Set(column, row, valueOf(column, row));
    }

    // The stored value as the statistics count it.
    std::int64_t Get(std::int32_t column, std::int32_t row) const
    {
        const unsigned char* pixel = m_bytes.get() + static_cast<std::ptrdiff_t>(row) * m_rowLength +
                                     static_cast<std::ptrdiff_t>(column) * BytesOf(m_format);
        switch (BytesOf(m_format)) {
        case 1:
            return pixel[0];
        case 2: {
            std::uint16_t stored;
            std::memcpy(&stored, pixel, sizeof stored);
            return stored;
        }
        case 3:
            return (pixel[0] + pixel[1] + pixel[2]) / 3;
        default: {
            std::int32_t stored;
            std::memcpy(&stored, pixel, sizeof stored);
            return stored;
        }
        }
    }

    measurements::PixelStatisticsFrame Frame() const
    {
        return {m_bytes.get(), m_format,
                m_rowLength,   m_width,
                m_height,      static_cast<std::uint64_t>(m_rowLength) * static_cast<std::uint64_t>(m_height)};
    }

private:
    unsigned char* PixelAt(std::int32_t column, std::int32_t row)
    {
        return m_bytes.get() + static_cast<std::ptrdiff_t>(row) * m_rowLength +
               static_cast<std::ptrdiff_t>(column) * BytesOf(m_format);
    }

    std::int32_t m_format;
    std::int32_t m_width;
    std::int32_t m_height;
    std::int32_t m_rowLength;
    std::unique_ptr<unsigned char[]> m_bytes;
};

// A frame like a phantom's that cannot be read, whatever box is asked of it.
struct UnreadableFrame {
    const char* name;
    measurements::PixelStatisticsFrame frame;
};
// Frames like `good` (a phantom's 16-bit frame): each lacks one thing a read needs.
inline std::vector<UnreadableFrame> UnreadableFramesLike(const measurements::PixelStatisticsFrame& good)
{
    const auto with = [&good](auto change) {
        measurements::PixelStatisticsFrame frame = good;
        change(frame);
        return frame;
    };
    using Frame = measurements::PixelStatisticsFrame;
    return {
        {"no pixels", with([](Frame& frame) { frame.pixels = nullptr; })},
        {"an unknown format", with([](Frame& frame) { frame.pixelFormat = 12; })},
        {"no format", with([](Frame& frame) { frame.pixelFormat = 0; })},
        {"rows shorter than the frame's width", with([](Frame& frame) { frame.rowLength -= 1; })},
        {"a negative row length", with([](Frame& frame) { frame.rowLength = -frame.rowLength; })},
        {"a frame without size", with([](Frame& frame) { frame.frameWidth = frame.frameHeight = 0; })},
        {"no bytes", with([](Frame& frame) { frame.byteSize = 0; })},
    };
}

struct PlainStatistics {
    std::int64_t count = 0;
    double minimum = ::kMissingMeasurementValue;
    double maximum = ::kMissingMeasurementValue;
    double mean = ::kMissingMeasurementValue;
    double deviation = ::kMissingMeasurementValue;
};

// The pixel statistics of the ellipse in the box with normalised corners `first` and `second` on an
// image of `width` x `height` pixels, for boxes inside that image and the phantom: every pixel whose
// row starts before the box's bottom and whose column starts before its right edge is sampled at its
// corner (the first column and row 0.1 past the box's edge when that stays inside) and counted when
// the sample lies in the ellipse.
inline PlainStatistics ComputePlainStatistics(const EllipsePhantom& phantom, zolib::Point2 first, zolib::Point2 second,
                                              std::int32_t width, std::int32_t height)
{
    const double v = static_cast<double>(width) * std::fmin(first.x, second.x);
    const double u = static_cast<double>(width) * std::fmax(first.x, second.x);
    const double c = static_cast<double>(height) * std::fmin(first.y, second.y);
    const double b = static_cast<double>(height) * std::fmax(first.y, second.y);
    const double w = (u - v) / 2;
    const double d = (b - c) / 2;
    PlainStatistics result;
    const auto inside = [&](std::int32_t i, std::int32_t j) {
        double x = i;
        double y = j;
        if (i == static_cast<std::int32_t>(std::trunc(v)) && v + 0.1 < u)
            x = v + 0.1;
        if (j == static_cast<std::int32_t>(std::trunc(c)) && c + 0.1 < b)
            y = c + 0.1;
        const double tx = (x - v - w) / w;
        const double ty = (y - c - d) / d;
        return tx * tx + ty * ty <= 1.0;
    };
    std::int64_t sum = 0;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    for (auto j = static_cast<std::int32_t>(std::trunc(c)); j < b; ++j)
        for (auto i = static_cast<std::int32_t>(std::trunc(v)); i < u; ++i) {
            if (i < 0 || j < 0 || i >= phantom.Width() || j >= phantom.Height() || !inside(i, j))
                continue;
            const std::int64_t value = phantom.Get(i, j);
            minimum = result.count == 0 || value < minimum ? value : minimum;
            maximum = result.count == 0 || value > maximum ? value : maximum;
            sum += value;
            ++result.count;
        }
    if (result.count == 0)
        return result;
    result.minimum = static_cast<double>(minimum);
    result.maximum = static_cast<double>(maximum);
    result.mean = static_cast<double>(sum) / static_cast<double>(result.count);
    double squares = 0;
    for (auto j = static_cast<std::int32_t>(std::trunc(c)); j < b; ++j)
        for (auto i = static_cast<std::int32_t>(std::trunc(v)); i < u; ++i) {
            if (i < 0 || j < 0 || i >= phantom.Width() || j >= phantom.Height() || !inside(i, j))
                continue;
            const double difference = static_cast<double>(phantom.Get(i, j)) - result.mean;
            squares += difference * difference;
        }
    result.deviation = std::sqrt(squares / static_cast<double>(result.count));
    return result;
}

// The statistics found the plain reading's pixels: the same four values to the last bit.
inline void ExpectPlainValues(const measurements::EllipseStatistics& out, const PlainStatistics& plain)
{
    EXPECT_EQ(out.minimum, plain.minimum);
    EXPECT_EQ(out.maximum, plain.maximum);
    EXPECT_EQ(out.mean, plain.mean);
    EXPECT_EQ(out.deviation, plain.deviation);
}

inline void ExpectPixelValuesUndefined(const measurements::EllipseStatistics& out)
{
    EXPECT_EQ(out.minimum, ::kMissingMeasurementValue);
    EXPECT_EQ(out.maximum, ::kMissingMeasurementValue);
    EXPECT_EQ(out.mean, ::kMissingMeasurementValue);
    EXPECT_EQ(out.deviation, ::kMissingMeasurementValue);
}

}
