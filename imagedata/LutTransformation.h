#pragma once
// The table objects of computed LUTs and the kernels that apply them to frames. Each class
// fixes its input and output format; its entries are part of the object.
#include <array>
#include <cstdint>
#include <memory>

namespace ImageData {
class FrameData;
}

namespace ImageDataLut {
class LutDescriptor;

// What a kernel reads of a frame. Rows start every rowStride bytes; the samples of a pixel are
// adjacent; colour samples are in the order blue, green, red.
struct LutFrame {
    void* pixels = nullptr;
    std::uint64_t byteSize = 0; // bytes the buffer holds from `pixels` on
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t rowStride = 0;
    std::int32_t samplesPerPixel = 0;
    std::int32_t bitsPerSample = 0;

    // The frame's format as its lending node describes it; no format when it has no node.
    static LutFrame FromFrameData(const ImageData::FrameData& frame);
    // A buffer, width, height, bits per sample and samples per pixel that describe a whole
    // region and fit the buffer.
    bool HasFormat() const;
};

// The entries of a table as its computation writes them. 32-bit entries are colours.
struct LutEntries {
    void* data = nullptr;
    std::uint32_t count = 0;
    int entryBits = 0;
};

class LutTransformation {
public:
    LutTransformation() = default;
    LutTransformation(const LutTransformation&) = delete;
    LutTransformation& operator=(const LutTransformation&) = delete;
    virtual ~LutTransformation();

    // The entry at min(index, entries - 1), zero-extended.
    virtual std::uint32_t GetValue(std::uint32_t index) const = 0;
    // False, with the target untouched, when either frame has no format or the formats do not
    // fit this class; otherwise every sample of the source's region is transformed.
    [[nodiscard]] bool Apply(const ImageData::FrameData& source, const ImageData::FrameData& target) const;
    [[nodiscard]] virtual bool Apply(const LutFrame& source, const LutFrame& target) const = 0;
    virtual LutEntries GetEntries() = 0;
};

// One entry per input value, applied to every sample.
template <class In, class Out>
class LutXBitToYBit : public LutTransformation {
public:
    static constexpr std::uint32_t kEntryCount = 1u << (8 * sizeof(In));

    std::uint32_t GetValue(std::uint32_t index) const override
    {
        return m_entries[index < kEntryCount ? index : kEntryCount - 1];
    }
    [[nodiscard]] bool Apply(const LutFrame& source, const LutFrame& target) const override;
    LutEntries GetEntries() override
    {
        return LutEntries{m_entries.data(), kEntryCount, static_cast<int>(8 * sizeof(Out))};
    }
    const std::array<Out, kEntryCount>& Entries() const { return m_entries; }

protected:
    std::array<Out, kEntryCount> m_entries{};
};

// 8-bit RGB to grey: the integer mean of the three samples indexes the table.
class LutRGBTo8BitMonochrome : public LutXBitToYBit<unsigned char, unsigned char> {
public:
    [[nodiscard]] bool Apply(const LutFrame& source, const LutFrame& target) const override;
};

class LutRGBTo16BitMonochrome : public LutXBitToYBit<unsigned char, unsigned short> {
public:
    [[nodiscard]] bool Apply(const LutFrame& source, const LutFrame& target) const override;
};

// 8-bit RGB to 8-bit RGB through the pixel's luminance: hue and saturation stay.
class LutRGBIntensity : public LutXBitToYBit<unsigned char, unsigned char> {
public:
    [[nodiscard]] bool Apply(const LutFrame& source, const LutFrame& target) const override;
};

// As LutRGBIntensity, each result r written as 255 - r.
class InverseLutRGBIntensity : public LutXBitToYBit<unsigned char, unsigned char> {
public:
    [[nodiscard]] bool Apply(const LutFrame& source, const LutFrame& target) const override;
};

enum class RgbTables { PerSample, Intensity };
// The table object for the descriptor's formats, its entries zero; null for a combination no
// class handles, or when it cannot be allocated. With RgbTables::Intensity, 8-bit RGB input
// with RGB output gets the luminance classes (the inverse one for an inverted descriptor).
std::unique_ptr<LutTransformation> CreateLutTable(const LutDescriptor& descriptor, RgbTables rgb);

}
