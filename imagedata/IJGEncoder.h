#pragma once
// JPEG encoding in memory over the toolkit's 8-, 12- and 16-bit builds of the IJG library.
// Result codes: 0 done, -2 out of memory, -4 no compressor or no input, -7 the library reported
// an error, or the mode is not available for the sample size.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace ImageData {

// Modes: 0 baseline, 1 extended sequential, 2 spectral selection, 3 progressive, 4 lossless.
// Colour models of Encode: 1, 2 monochrome; 4, 6 RGB and ARGB; 7 CMYK; 8, 9, 10 the YBR family;
// anything else is passed as an unknown colour space.
class IJGCompress {
public:
    IJGCompress(int quality, int predictor, int pointTransform, int mode)
        : m_quality(quality), m_predictor(predictor), m_pointTransform(pointTransform), m_mode(mode)
    {
    }
    virtual ~IJGCompress() = default;
    IJGCompress(const IJGCompress&) = delete;
    IJGCompress& operator=(const IJGCompress&) = delete;

    // pixels: rows of columns x samplesPerPixel samples of BytesPerSample() bytes each;
    // rowStride 0 means packed rows. On 0 the output is the exact JPEG stream.
    virtual int Encode(std::unique_ptr<std::uint8_t[]>& output, std::size_t& outputSize, const void* pixels,
                       std::size_t pixelByteCount, int colorModel, int samplesPerPixel, int columns, int rows,
                       std::size_t rowStride) = 0;
    virtual int BytesPerSample() const = 0;
    virtual int BitsPerSample() const = 0;

protected:
    int m_quality;
    int m_predictor;
    int m_pointTransform;
    int m_mode;
};

class IJGCompress8bit final : public IJGCompress {
public:
    using IJGCompress::IJGCompress;
    int Encode(std::unique_ptr<std::uint8_t[]>& output, std::size_t& outputSize, const void* pixels,
               std::size_t pixelByteCount, int colorModel, int samplesPerPixel, int columns, int rows,
               std::size_t rowStride) override;
    int BytesPerSample() const override { return 1; }
    int BitsPerSample() const override { return 8; }
};

class IJGCompress12bit final : public IJGCompress {
public:
    using IJGCompress::IJGCompress;
    // Baseline is not defined for 12-bit samples: mode 0 encodes as extended sequential.
    int Encode(std::unique_ptr<std::uint8_t[]>& output, std::size_t& outputSize, const void* pixels,
               std::size_t pixelByteCount, int colorModel, int samplesPerPixel, int columns, int rows,
               std::size_t rowStride) override;
    int BytesPerSample() const override { return 2; }
    int BitsPerSample() const override { return 12; }
};

class IJGCompress16bit final : public IJGCompress {
public:
    // 16-bit samples exist only in the lossless process; any other mode gives -7.
    IJGCompress16bit(int predictor, int pointTransform, int mode) : IJGCompress(0, predictor, pointTransform, mode) {}
    int Encode(std::unique_ptr<std::uint8_t[]>& output, std::size_t& outputSize, const void* pixels,
               std::size_t pixelByteCount, int colorModel, int samplesPerPixel, int columns, int rows,
               std::size_t rowStride) override;
    int BytesPerSample() const override { return 2; }
    int BitsPerSample() const override { return 16; }
};

class IJGEncoder {
public:
    IJGEncoder() = default;
    virtual ~IJGEncoder() = default;
    IJGEncoder(const IJGEncoder&) = delete;
    IJGEncoder& operator=(const IJGEncoder&) = delete;

    // Replaces the compressor: lossless (mode 4) by bitsAllocated up to 8, 12 or 16 with that
    // predictor and point transform; other modes 8-bit up to bitsAllocated 8, else 12-bit, with
    // that quality. 0, or -2 when it cannot be allocated.
    [[nodiscard]] int Create(int mode, int bitsAllocated, int qualityOrPredictor, int pointTransform);
    int Encode(std::unique_ptr<std::uint8_t[]>& output, std::size_t& outputSize, const void* pixels,
               std::size_t pixelByteCount, int colorModel, int samplesPerPixel, int columns, int rows,
               std::size_t rowStride);
    const IJGCompress* Compressor() const noexcept { return m_compressor.get(); }

private:
    std::unique_ptr<IJGCompress> m_compressor;
};

}
