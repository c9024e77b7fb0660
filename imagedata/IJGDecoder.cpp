#include "imagedata/IJGDecoder.h"

#include "imagedata/JpegHeaderScan.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcerror.h>
#include <dcmtk/dcmjpeg/djcparam.h>
#include <dcmtk/dcmjpeg/djdijg12.h>
#include <dcmtk/dcmjpeg/djdijg16.h>
#include <dcmtk/dcmjpeg/djdijg8.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace ImageData {

namespace {

// The IJG library's colour space codes.
constexpr int kUnknownSpace = 0;
constexpr int kGreySpace = 1;
constexpr int kRgbSpace = 2;
constexpr int kYCbCrSpace = 3;
constexpr int kCmykSpace = 4;
constexpr int kYcckSpace = 5;

const DJCodecParameter& Parameter(E_DecompressionColorSpaceConversion conversion)
{
    static const DJCodecParameter never(ECC_lossyYCbCr, EDC_never, EUC_never, EPC_default);
    static const DJCodecParameter always(ECC_lossyYCbCr, EDC_always, EUC_never, EPC_default);
    static const DJCodecParameter guess(ECC_lossyYCbCr, EDC_guess, EUC_never, EPC_default);
    switch (conversion) {
    case EDC_never:
        return never;
    case EDC_always:
        return always;
    default:
        return guess;
    }
}

// The colour space the library assumes for a stream without being told.
int GuessedColorSpace(const JpegFrameHeader& header)
{
    switch (header.components) {
    case 1:
        return kGreySpace;
    case 3:
        if (header.jfif)
            return kYCbCrSpace;
        if (header.adobe)
            return header.adobeTransform == 0 ? kRgbSpace : kYCbCrSpace;
        if (header.componentIds[0] == 'R' && header.componentIds[1] == 'G' && header.componentIds[2] == 'B')
            return kRgbSpace;
        return kYCbCrSpace;
    case 4:
        if (header.adobe)
            return header.adobeTransform == 0 ? kCmykSpace : kYcckSpace;
        return kCmykSpace;
    default:
        return kUnknownSpace;
    }
}

// Without a JFIF or Adobe marker only identifiers 'R', 'G', 'B' say what a three-component
// stream holds; for any other identifiers the image's own description decides.
bool HintDecides(const JpegFrameHeader& header, int hint)
{
    return hint != 0 && header.components == 3 && !header.jfif && !header.adobe &&
           !(header.componentIds[0] == 'R' && header.componentIds[1] == 'G' && header.componentIds[2] == 'B');
}

}

struct IJGDecoder::Impl {
    int state = 0;  // 0 nothing read, 1 header pending, 2 header read, 3 scanlines in progress, 4 done
    JpegHeaderScan scan;
    // Pieces handed in that the library has not seen yet: it is created only once the header
    // shows how the stream's colour is to be taken.
    std::vector<std::pair<const std::uint8_t*, std::size_t>> pending;
    std::unique_ptr<DJDecoder> library;
    int colorModel = 0;
    int colorSpace = kUnknownSpace;
    std::unique_ptr<std::uint8_t[]> allocated;  // DecodeAllocating's output until it is handed over
    std::size_t allocatedSize = 0;
};

IJGDecoder::IJGDecoder(SampleDepth depth, int colorConversion, int colorHint)
    : m_depth(depth), m_colorConversion(colorConversion), m_colorHint(colorHint)
{
}

IJGDecoder::~IJGDecoder() = default;

int IJGDecoder::Init()
{
    Destroy();
    m_impl.reset(new (std::nothrow) Impl);
    return m_impl ? 0 : -2;
}

void IJGDecoder::Destroy()
{
    m_impl.reset();
}

int IJGDecoder::TakeHeader(const std::uint8_t* input, std::size_t inputLength)
{
    Impl& impl = *m_impl;
    impl.pending.emplace_back(input, inputLength);
    if (impl.state >= 2)
        return 0;
    switch (impl.scan.Feed(input, inputLength)) {
    case JpegHeaderScan::Status::NeedMore:
        impl.state = 1;
        return -1;
    case JpegHeaderScan::Status::Invalid:
        Destroy();
        return -3;
    case JpegHeaderScan::Status::Complete:
        break;
    }
    const JpegFrameHeader& header = impl.scan.Header();
    E_DecompressionColorSpaceConversion conversion = EDC_guess;
    impl.colorSpace = GuessedColorSpace(header);
    if (HintDecides(header, m_colorHint)) {
        // The toolkit passes the samples through unchanged for "never", and always converts
        // from YCbCr otherwise: the two readings of such a stream.
        conversion = m_colorHint == 2 ? EDC_never : EDC_always;
        impl.colorSpace = m_colorHint == 2 ? kRgbSpace : kYCbCrSpace;
    }
    if (m_colorConversion != 0)
        impl.colorModel = header.components == 1 ? 1 : header.components == 3 ? 2 : 0;
    const DJCodecParameter& parameter = Parameter(conversion);
    const bool ybr = impl.colorSpace == kYCbCrSpace;
    switch (m_depth) {
    case SampleDepth::Bits8:
        impl.library.reset(new (std::nothrow) DJDecompressIJG8Bit(parameter, ybr));
        break;
    case SampleDepth::Bits12:
        impl.library.reset(new (std::nothrow) DJDecompressIJG12Bit(parameter, ybr));
        break;
    case SampleDepth::Bits16:
        impl.library.reset(new (std::nothrow) DJDecompressIJG16Bit(parameter, ybr));
        break;
    }
    if (!impl.library)
        return -2;
    const OFCondition status = impl.library->init();
    if (status.bad()) {
        const bool memory = status == EC_MemoryExhausted;
        Destroy();
        return memory ? -2 : -3;
    }
    impl.state = 2;
    return 0;
}

int IJGDecoder::Run(std::uint8_t* output, std::size_t outputSize, unsigned alignment)
{
    Impl& impl = *m_impl;
    const JpegFrameHeader& header = impl.scan.Header();
    const std::size_t rowSize = std::size_t(header.width) * std::size_t(header.components) * std::size_t(BytesPerSample());
    std::size_t pitch = rowSize;
    if (alignment >= 2)
        pitch = (rowSize + alignment - 1) / alignment * alignment;
    const std::size_t needed = pitch * std::size_t(header.height);
    if (outputSize < needed)
        return -5;
    // The library is told the exact frame size so that it writes rows packed inside it.
    const auto librarySize = static_cast<Uint32>(std::min<std::size_t>(needed, std::numeric_limits<Uint32>::max()));
    while (!impl.pending.empty()) {
        auto [piece, length] = impl.pending.front();
        impl.pending.erase(impl.pending.begin());
        const OFCondition status = impl.library->decode(const_cast<Uint8*>(piece),
                                                        static_cast<Uint32>(std::min<std::size_t>(length, std::numeric_limits<Uint32>::max())),
                                                        output, librarySize, OFFalse);
        if (status == EJ_Suspension) {
            impl.state = 3;
            continue;
        }
        if (status.bad()) {
            const bool memory = status == EC_MemoryExhausted;
            Destroy();
            return memory ? -2 : -3;
        }
        // Spread the packed rows out to the pitch, last row first so no row is overwritten
        // before it has moved.
        if (pitch != rowSize) {
            for (std::size_t row = std::size_t(header.height); row-- > 0;) {
                std::memmove(output + row * pitch, output + row * rowSize, rowSize);
                std::memset(output + row * pitch + rowSize, 0, pitch - rowSize);
            }
        }
        impl.pending.clear();
        impl.state = 4;
        return 0;
    }
    return -1;
}

int IJGDecoder::Decode(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output, std::size_t outputSize,
                       unsigned alignment)
{
    if (!m_impl || m_impl->state == 4 || input == nullptr || inputLength == 0 || output == nullptr)
        return -4;
    if (const int result = TakeHeader(input, inputLength); result != 0)
        return result;
    return Run(output, outputSize, alignment);
}

int IJGDecoder::DecodeAllocating(const std::uint8_t* input, std::size_t inputLength,
                                 std::unique_ptr<std::uint8_t[]>& output, std::size_t& outputSize, unsigned alignment)
{
    if (!m_impl || m_impl->state == 4 || input == nullptr || inputLength == 0)
        return -4;
    if (const int result = TakeHeader(input, inputLength); result != 0)
        return result;
    Impl& impl = *m_impl;
    if (!impl.allocated) {
        const JpegFrameHeader& header = impl.scan.Header();
        const std::size_t rowSize = std::size_t(header.width) * std::size_t(header.components) * std::size_t(BytesPerSample());
        const std::size_t pitch = alignment >= 2 ? (rowSize + alignment - 1) / alignment * alignment : rowSize;
        impl.allocatedSize = pitch * std::size_t(header.height);
        impl.allocated.reset(new (std::nothrow) std::uint8_t[impl.allocatedSize > 0 ? impl.allocatedSize : 1]);
        if (!impl.allocated)
            return -2;
    }
    const int result = Run(impl.allocated.get(), impl.allocatedSize, alignment);
    if (result == 0) {
        output = std::move(m_impl->allocated);
        outputSize = m_impl->allocatedSize;
    }
    return result;
}

int IJGDecoder::GetColorModel() const
{
    return m_impl ? m_impl->colorModel : 0;
}

int IJGDecoder::ReadHeader(const std::uint8_t* input, std::size_t inputLength, JpegInfo& info)
{
    if (!m_impl || m_impl->state == 4 || input == nullptr || inputLength == 0)
        return -4;
    if (m_impl->state < 2) {
        if (const int result = TakeHeader(input, inputLength); result != 0)
            return result;
    }
    GetInfo(info);
    return 0;
}

void IJGDecoder::GetInfo(JpegInfo& info) const
{
    info = JpegInfo{};
    info.bytesPerSample = BytesPerSample();
    if (!m_impl || m_impl->state < 2)
        return;
    const JpegFrameHeader& header = m_impl->scan.Header();
    info.componentCount = header.components;
    info.colorSpace = m_impl->colorSpace;
    info.height = header.height;
    info.width = header.width;
}

}
