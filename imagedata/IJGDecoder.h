#pragma once
// JPEG decoders over the toolkit's 8-, 12- and 16-bit builds of the IJG library. A frame may be
// handed in pieces (one encapsulated item at a time): a call that runs out of input returns -1
// and the next call continues with the next piece. Every entry point returns a result code:
//   0 done, -1 suspended (more input needed), -2 out of memory, -3 the library reported a
//   decoding error (the decompressor is gone: -4 until Init), -4 bad argument, -5 output too small.
// Pieces already handed in must stay valid until the decode ends: the library may re-read the
// unread tail of an earlier piece when it resumes.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace ImageData {

// Header information, five 32-bit values: component count, the JPEG colour space (the IJG
// library's code: 0 unknown, 1 grey, 2 RGB, 3 YCbCr, 4 CMYK, 5 YCCK), height, width and bytes
// per output sample.
struct JpegInfo {
    std::int32_t componentCount = 0;
    std::int32_t colorSpace = 0;
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t bytesPerSample = 0;
};

class IJGDecoder {
public:
    enum class SampleDepth { Bits8, Bits12, Bits16 };

    // colorHint: 0 none, 2 the image is RGB, any other value YCbCr. It decides three-component
    // streams that carry neither a JFIF nor an Adobe marker and whose component identifiers are
    // not 'R', 'G', 'B'; every other stream is taken as the library guesses it.
    IJGDecoder(SampleDepth depth, int colorConversion, int colorHint);
    virtual ~IJGDecoder();
    IJGDecoder(const IJGDecoder&) = delete;
    IJGDecoder& operator=(const IJGDecoder&) = delete;

    virtual int Init();
    // Rows go top-down into output; the pitch is the row size, or with alignment 2 or more the
    // row size rounded up to a multiple of alignment, the padding zeroed. The output must hold
    // pitch x height bytes (-5 before any row is written otherwise).
    virtual int Decode(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output, std::size_t outputSize,
                       unsigned alignment);
    // As Decode into an output of pitch x height bytes that it allocates; handed over on 0.
    virtual int DecodeAllocating(const std::uint8_t* input, std::size_t inputLength,
                                 std::unique_ptr<std::uint8_t[]>& output, std::size_t& outputSize, unsigned alignment);
    // 0 unknown, 1 greyscale, 2 RGB; known once the header was read with colour conversion on.
    virtual int GetColorModel() const;
    // Reads the header only: 0 with info written, -1 when more input is needed, -3, -4. The
    // piece counts as handed in: a following Decode continues behind it.
    virtual int ReadHeader(const std::uint8_t* input, std::size_t inputLength, JpegInfo& info);
    virtual void GetInfo(JpegInfo& info) const;

    int BytesPerSample() const noexcept { return m_depth == SampleDepth::Bits8 ? 1 : 2; }

private:
    struct Impl;
    int TakeHeader(const std::uint8_t* input, std::size_t inputLength);
    int Run(std::uint8_t* output, std::size_t outputSize, unsigned alignment);
    void Destroy();

    SampleDepth m_depth;
    int m_colorConversion;
    int m_colorHint;
    std::unique_ptr<Impl> m_impl;  // the decompressor; null before Init and after an error
};

class IJGDecoder8Bit final : public IJGDecoder {
public:
    IJGDecoder8Bit(int colorConversion, int colorHint) : IJGDecoder(SampleDepth::Bits8, colorConversion, colorHint) {}
};

class IJGDecoder12Bit final : public IJGDecoder {
public:
    IJGDecoder12Bit(int colorConversion, int colorHint) : IJGDecoder(SampleDepth::Bits12, colorConversion, colorHint) {}
};

class IJGDecoder16Bit final : public IJGDecoder {
public:
    IJGDecoder16Bit(int colorConversion, int colorHint) : IJGDecoder(SampleDepth::Bits16, colorConversion, colorHint) {}
};

}
