/*
 * Turns one frame's samples, stored or already decoded, into output rows of 8- or 16-bit samples
 * and works out the matching padding values. ConvertPixels checks the format, makes sure the
 * source is long enough and does not collide with the output, and then takes one of two routes.
 * Luma and colour difference pixels go through YbrToBgr; everything else goes through a SampleRule
 * that MakeRule builds once per frame. WithTransform turns that rule's choice into a template
 * argument for the row loops. ComputeOutputPadding uses the same rule, so padding values stay
 * comparable with the converted pixels.
 */
#include "imagedata/PixelDecoding.h"

#include "imagedata/PixelDecodeFormat.h"
#include "imagedata/PixelDecodeSupport.h"
#include "platform/imaging/ImageCopy.h"

#include <cstring>
#include <vector>

namespace ImageData {

namespace {

// Copies the bytes instead of casting the pointer, because a sample may start at an odd address.
// The value is read in the machine's own byte order.
template <typename T>
T Load(const std::uint8_t* at) noexcept
{
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

template <typename T>
void Store(std::uint8_t* at, T value) noexcept
{
    std::memcpy(at, &value, sizeof(T));
}

// How one stored sample becomes an output sample; chosen once per frame.
enum class Transform { Identity, FlipTop, Mask, SignedMask };

// Signed samples are shifted up by half their range so that the unsigned output keeps their order.
// Masked samples stay at their bit position and are not moved down to bit 0.
struct SampleRule {
    Transform transform = Transform::Identity;
    std::uint32_t topBit = 0;    // 2^(bits - 1) for FlipTop
    std::uint32_t mask = 0;      // the stored bits in place
    std::uint32_t highValue = 0; // 2^highBit

    // FlipTop maps signed 16-bit values in order: 0x8000 (-32768) to 0, 0 to 0x8000 and 0xFFFF
    // (-1) to 0x7FFF. SignedMask does the same for fewer stored bits. With 12 bits and high bit
    // 11, 0xFFF (-1) plus 0x800 is 0x17FF, and the mask drops the carry and leaves 0x7FF.
    template <Transform kind, typename T>
    T Apply(T value) const noexcept
    {
        if constexpr (kind == Transform::FlipTop)
            return static_cast<T>(value ^ topBit);
        else if constexpr (kind == Transform::Mask)
            return static_cast<T>(value & mask);
        else if constexpr (kind == Transform::SignedMask)
            return static_cast<T>((value + highValue) & mask);
        else
            return value;
    }

    // Gives a padding value the same treatment as the pixels, but starting from a 32-bit number. A
    // value of -1 is handed through untouched whatever the transform.
    std::int32_t ApplyToPadding(std::int32_t value, int bits) const noexcept
    {
        if (value == -1)
            return -1;
        const auto v = static_cast<std::uint32_t>(value);
        // A shift by 32 would be undefined, hence the separate case.
        const std::uint32_t all = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
        switch (transform) {
        case Transform::FlipTop:
            // Subtracting the top bit and cutting to the sample width equals flipping it, and also
            // removes sign bits above the sample. For 16 bits -2000 becomes 32768 - 2000 = 30768.
            return static_cast<std::int32_t>((v - topBit) & all);
        case Transform::Mask:
            return static_cast<std::int32_t>(v & mask);
        case Transform::SignedMask:
            return static_cast<std::int32_t>((v + highValue) & mask);
        default:
            return value;
        }
    }
};

// Expects 1 <= bitsStored <= bits and bitsStored - 1 <= highBit < bits, as both callers check;
// otherwise the shifts below could be negative or too wide.
SampleRule MakeRule(int bits, int bitsStored, int highBit, bool isSigned)
{
    SampleRule rule;
    // When the stored bits fill the sample there is nothing to mask, and unsigned samples pass
    // unchanged.
    if (bitsStored == bits) {
        if (isSigned) {
            rule.transform = Transform::FlipTop;
            rule.topBit = 1u << (bits - 1);
        }
        return rule;
    }
    const std::uint32_t below = (highBit + 1 >= 32) ? 0xFFFFFFFFu : (1u << (highBit + 1)) - 1;
    // Keeps bitsStored bits ending at highBit. With 16 bits, 12 stored and high bit 15 the shift
    // is 4 and the mask 0xFFF0; with high bit 11 the shift is 0 and the mask 0xFFF.
    rule.mask = ((0xFFFFFFFFu << (highBit - bitsStored + 1)) & below) & ((1u << bits) - 1);
    rule.highValue = 1u << highBit;
    rule.transform = isSigned ? Transform::SignedMask : Transform::Mask;
    return rule;
}

// Runs function.operator()<kind>() for the frame's transform, so that each loop is compiled for
// one transform.
template <typename Function>
void WithTransform(Transform transform, Function&& function)
{
    switch (transform) {
    case Transform::FlipTop:
        function.template operator()<Transform::FlipTop>();
        break;
    case Transform::Mask:
        function.template operator()<Transform::Mask>();
        break;
    case Transform::SignedMask:
        function.template operator()<Transform::SignedMask>();
        break;
    default:
        function.template operator()<Transform::Identity>();
        break;
    }
}

// Stored samples (interleaved or by plane, packed rows) into output rows; three-sample pixels
// are reversed so that red, green, blue becomes blue, green, red.
template <typename T, Transform kind>
void StoredToOutput(const std::uint8_t* source, bool planar, int columns, int rows, int samples, bool reverse,
                    std::uint8_t* destination, std::size_t rowStride, const SampleRule& rule)
{
    const std::size_t plane = std::size_t(columns) * std::size_t(rows);
    const std::size_t rowSamples = std::size_t(columns) * std::size_t(samples);
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* out = destination + std::size_t(y) * rowStride;
        // Sample order is the same on both sides here, so the row is treated as one run of
        // samples. Source rows are packed, while output rows start at multiples of rowStride.
        if (samples == 1 || (!planar && !reverse)) {
            const std::uint8_t* in = source + std::size_t(y) * rowSamples * sizeof(T);
            for (std::size_t i = 0; i < rowSamples; ++i)
                Store<T>(out + i * sizeof(T), rule.template Apply<kind>(Load<T>(in + i * sizeof(T))));
            continue;
        }
        for (int x = 0; x < columns; ++x) {
            for (int s = 0; s < samples; ++s) {
                const std::size_t pixel = std::size_t(y) * std::size_t(columns) + std::size_t(x);
                // In an image 4 wide and 2 high, the pixel at x 1, y 1 has index 5. Its third
                // sample lies at 2 * 8 + 5 = 21 by plane and at 5 * 3 + 2 = 17 interleaved.
                const std::size_t in = planar ? std::size_t(s) * plane + pixel : pixel * std::size_t(samples) + std::size_t(s);
                // With three samples, index 0 goes to 2, 1 stays and 2 goes to 0.
                const int target = reverse ? samples - 1 - s : s;
                Store<T>(out + (std::size_t(x) * std::size_t(samples) + std::size_t(target)) * sizeof(T),
                         rule.template Apply<kind>(Load<T>(source + in * sizeof(T))));
            }
        }
    }
}

// Output rows to output rows (after a decoder), each sample through the rule.
template <typename T, Transform kind>
void DecodedToOutput(const std::uint8_t* source, int columns, int rows, int samples, std::uint8_t* destination,
                     std::size_t rowStride, const SampleRule& rule)
{
    const std::size_t rowSamples = std::size_t(columns) * std::size_t(samples);
    // Unchanged samples are copied by whole rows. The width passed is in samples, not pixels, and
    // both sides use the same stride.
    if constexpr (kind == Transform::Identity) {
        if constexpr (sizeof(T) == 1)
            CopyImage8(int(rowSamples), rows, source, rowStride, destination, rowStride);
        else
            CopyImage16(int(rowSamples), rows, reinterpret_cast<const std::uint16_t*>(source), rowStride,
                        reinterpret_cast<std::uint16_t*>(destination), rowStride);
        return;
    }
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* in = source + std::size_t(y) * rowStride;
        std::uint8_t* out = destination + std::size_t(y) * rowStride;
        for (std::size_t i = 0; i < rowSamples; ++i)
            Store<T>(out + i * sizeof(T), rule.template Apply<kind>(Load<T>(in + i * sizeof(T))));
    }
}

// Four 12-bit samples from every six bytes, read as three little-endian words.
std::vector<std::uint16_t> UnpackTwelveBit(const std::uint8_t* packed, std::size_t count)
{
    // Three spare entries let the last group write all four samples even when count is not a
    // multiple of four; the final resize cuts them off.
    std::vector<std::uint16_t> samples(count + 3);
    for (std::size_t i = 0, at = 0; i < count; i += 4, at += 6) {
        // The words 0x1234, 0x5678 and 0x9ABC give 0x234, 0x781, 0xC56 and 0x9AB.
        const std::uint16_t w0 = Load<std::uint16_t>(packed + at);
        const std::uint16_t w1 = Load<std::uint16_t>(packed + at + 2);
        const std::uint16_t w2 = Load<std::uint16_t>(packed + at + 4);
        samples[i] = w0 & 0xFFF;
        samples[i + 1] = static_cast<std::uint16_t>(((w1 & 0xFF) << 4) | (w0 >> 12));
        samples[i + 2] = static_cast<std::uint16_t>(((w2 & 0xF) << 8) | (w1 >> 8));
        samples[i + 3] = static_cast<std::uint16_t>(w2 >> 4);
    }
    samples.resize(count);
    return samples;
}

// Ranges that merely touch do not overlap. Addresses are compared as integers, since ordering
// pointers into different arrays has no defined result.
bool Overlaps(const std::uint8_t* a, std::size_t aLength, const std::uint8_t* b, std::size_t bLength)
{
    const auto first = reinterpret_cast<std::uintptr_t>(a);
    const auto second = reinterpret_cast<std::uintptr_t>(b);
    return first < second + bLength && second < first + aLength;
}

}

void ComputeOutputPadding(PixelDecodeFormat& format)
{
    // Samples of 12 bits are written as 16-bit words, so their rule is made for 16 bits.
    const int sampleBits = format.bitsAllocated == 12 ? 16 : format.bitsAllocated;
    // A format no rule can be made for keeps its padding values as given.
    if ((sampleBits != 8 && sampleBits != 16) || format.bitsStored < 1 || format.bitsStored > sampleBits ||
        format.highBit < format.bitsStored - 1 || format.highBit >= sampleBits) {
        format.outputPaddingValue = format.paddingValue;
        format.outputPaddingRangeLimit = format.paddingRangeLimit;
        return;
    }
    const SampleRule rule = MakeRule(sampleBits, format.bitsStored, format.highBit, format.pixelRepresentation == 1);
    format.outputPaddingValue = rule.ApplyToPadding(format.paddingValue, sampleBits);
    format.outputPaddingRangeLimit = rule.ApplyToPadding(format.paddingRangeLimit, sampleBits);
}

void ConvertPixels(const std::uint8_t* source, std::size_t sourceLength, std::uint8_t* destination,
                   std::size_t destinationSize, PixelSource kind, PixelDecodeFormat& format)
{
    // Set first, so that the early returns and the colour routes, which skip the sample rule,
    // still leave defined output values.
    format.outputPaddingValue = format.paddingValue;
    format.outputPaddingRangeLimit = format.paddingRangeLimit;
    if (destination == nullptr || format.columns <= 0 || format.rows <= 0)
        return;
    const int columns = format.columns;
    const int rows = format.rows;
    const int samples = format.samplesPerPixel;
    const int bits = format.bitsAllocated;
    const std::size_t rowStride = format.rowStride;
    // Limits the clearing below to the caller's buffer when the rows would not fit into it.
    const std::size_t outputBytes = std::min(destinationSize, rowStride * std::size_t(rows));
    const bool raw = kind == PixelSource::Stored;
    const int sampleBits = bits == 12 ? 12 : bits;
    const bool valid = (bits == 8 || bits == 12 || bits == 16) && samples >= 1 && samples <= 4 &&
                       format.bitsStored >= 1 && format.bitsStored <= sampleBits &&
                       format.highBit >= format.bitsStored - 1 && format.highBit < sampleBits &&
                       rowStride * std::size_t(rows) <= destinationSize;
    const std::size_t outputSampleBytes = bits == 8 ? 1 : 2;
    // A row must hold all its samples at output size, two bytes each for 12 and 16 bits. A format
    // that fails the checks yields a zeroed image instead of a partial one.
    if (!valid || rowStride < std::size_t(columns) * std::size_t(samples) * outputSampleBytes) {
        std::memset(destination, 0, outputBytes);
        return;
    }

    const std::size_t count = std::size_t(columns) * std::size_t(rows) * std::size_t(samples);
    const bool ybr422 = raw && bits == 8 && format.bitsStored == 8 && format.photometric == 5;
    // The planar setting counts for stored data with encodingKind 0 alone; a single sample per
    // pixel makes it meaningless.
    const bool planar = raw && format.encodingKind == 0 && format.planarConfiguration == 1 && samples > 1 && !ybr422;
    std::size_t needed = rowStride * std::size_t(rows);
    if (raw) {
        // Five samples need (5 + 3) / 4 * 6 = 12 bytes, two whole groups.
        if (bits == 12)
            needed = (count + 3) / 4 * 6;  // the unpacking reads whole groups of six bytes
        else if (ybr422)
            needed = std::size_t(columns) * std::size_t(rows) * 2;
        else
            needed = count * (bits / 8);
    }
    // A stored frame shorter than its geometry is read as far as it goes and the rest taken as
    // zero bytes; a source laid out differently from the output is copied aside when the two
    // share memory.
    const bool sameLayout = !raw || (!planar && bits != 12 && format.photometric != 3 && !ybr422 &&
                                     rowStride == count / std::size_t(rows) * (bits / 8) && samples != 3);
    std::vector<std::uint8_t> copy;
    // A null source is thus handled as one of length 0, and the copy below supplies zero bytes for
    // the whole frame.
    if (source == nullptr)
        sourceLength = 0;
    if (sourceLength < needed || (!sameLayout && Overlaps(source, needed, destination, outputBytes))) {
        // Zero bytes filled in for missing data still pass through the conversion, so in a signed
        // 16-bit frame they come out as 0x8000, not 0.
        copy.assign(needed + 6, 0);
        if (sourceLength > 0)
            std::memcpy(copy.data(), source, std::min(sourceLength, needed));
        source = copy.data();
    }

    if (raw && bits == 8 && format.bitsStored == 8 && format.photometric == 3 && samples == 3) {
        const std::size_t plane = std::size_t(columns) * std::size_t(rows);
        for (int y = 0; y < rows; ++y) {
            std::uint8_t* out = destination + std::size_t(y) * rowStride;
            for (int x = 0; x < columns; ++x) {
                const std::size_t pixel = std::size_t(y) * std::size_t(columns) + std::size_t(x);
                // Planes are taken apart here: the formulas need each pixel's own three values.
                const std::uint8_t luma = planar ? source[pixel] : source[3 * pixel];
                const std::uint8_t blueDifference = planar ? source[plane + pixel] : source[3 * pixel + 1];
                const std::uint8_t redDifference = planar ? source[2 * plane + pixel] : source[3 * pixel + 2];
                detail::YbrToBgr(luma, blueDifference, redDifference, out + 3 * std::size_t(x));
            }
        }
        return;
    }
    if (ybr422 && samples == 3) {
        for (int y = 0; y < rows; ++y) {
            std::uint8_t* out = destination + std::size_t(y) * rowStride;
            for (int x = 0; x < columns; ++x) {
                const std::size_t pixel = std::size_t(y) * std::size_t(columns) + std::size_t(x);
                // Two neighbouring pixels share four bytes: two lumas, then one blue and one red
                // difference. Pixel 5 uses the group at byte 8, with its luma at byte 9 and the
                // differences at 10 and 11.
                const std::uint8_t* pair = source + (pixel / 2) * 4;
                detail::YbrToBgr(pair[pixel % 2], pair[2], pair[3], out + 3 * std::size_t(x));
            }
        }
        return;
    }

    const SampleRule rule = MakeRule(sampleBits == 12 ? 16 : sampleBits, format.bitsStored, format.highBit,
                                     format.pixelRepresentation == 1);
    ComputeOutputPadding(format);
    // Decoded pixels keep the sample order they arrive in.
    const bool reverse = raw && samples == 3;
    if (!raw) {
        WithTransform(rule.transform, [&]<Transform kind>() {
            if (bits == 8)
                DecodedToOutput<std::uint8_t, kind>(source, columns, rows, samples, destination, rowStride, rule);
            else
                DecodedToOutput<std::uint16_t, kind>(source, columns, rows, samples, destination, rowStride, rule);
        });
        return;
    }
    // Declared outside the branch because source points into it until the loops below are done.
    std::vector<std::uint16_t> unpacked;
    if (bits == 12) {
        unpacked = UnpackTwelveBit(source, count);
        source = reinterpret_cast<const std::uint8_t*>(unpacked.data());
    }
    // After unpacking, 12-bit samples are ordinary 16-bit words and take the same branch as those.
    WithTransform(rule.transform, [&]<Transform kind>() {
        if (bits == 8)
            StoredToOutput<std::uint8_t, kind>(source, planar, columns, rows, samples, reverse, destination, rowStride, rule);
        else
            StoredToOutput<std::uint16_t, kind>(source, planar, columns, rows, samples, reverse, destination, rowStride,
                                                rule);
    });
}

}
