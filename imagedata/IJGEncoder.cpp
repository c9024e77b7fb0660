/*
 * Turns uncompressed pixels into a JPEG stream in memory. Create picks a compressor by mode and
 * bits allocated, and IJGEncoder::Encode forwards to it, so Create has to succeed first. The three
 * compressor bodies follow one path: check the arguments, pack the rows if needed, build a toolkit
 * compressor for this one call, encode, and let TakeOutput turn status and buffer into a result
 * code and an owned copy. They differ in sample type and in the modes they accept.
 */
#include "imagedata/IJGEncoder.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcerror.h>
#include <dcmtk/dcmimgle/diutils.h>
#include <dcmtk/dcmjpeg/djcparam.h>
#include <dcmtk/dcmjpeg/djeijg12.h>
#include <dcmtk/dcmjpeg/djeijg16.h>
#include <dcmtk/dcmjpeg/djeijg8.h>

#include <cstring>
#include <new>
#include <vector>

namespace ImageData {

namespace {

// The library's own defaults: RGB input becomes YCbCr with 2 x 2 luminance sampling.
const DJCodecParameter& Parameter()
{
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // each toolkit compressor that is given it.
    static const DJCodecParameter parameter(ECC_lossyYCbCr, EDC_photometricInterpretation, EUC_never, EPC_default,
                                            OFFalse, OFFalse, OFFalse, OFFalse, 0, 0, 0, OFTrue, ESS_411);
    return parameter;
}

EP_Interpretation Interpretation(int colorModel)
{
    switch (colorModel) {
    case 1:
        return EPI_Monochrome1;
    case 2:
        return EPI_Monochrome2;
    case 3:
        return EPI_PaletteColor;
    case 4:
        return EPI_RGB;
    case 5:
        return EPI_HSV;
    case 6:
        return EPI_ARGB;
    case 7:
        return EPI_CMYK;
    case 8:
        return EPI_YBR_Full;
    case 9:
        return EPI_YBR_Full_422;
    case 10:
        return EPI_YBR_Partial_422;
    default:
        return EPI_Unknown;
    }
}

bool ValidShape(const void* pixels, int samplesPerPixel, int columns, int rows)
{
    return pixels != nullptr && samplesPerPixel > 0 && columns > 0 && rows > 0;
}

// The toolkit reads packed rows; other strides are packed first.
template <typename Sample>
const Sample* PackedRows(const void* pixels, int samplesPerPixel, int columns, int rows, std::size_t rowStride,
                         std::vector<Sample>& storage)
{
    // Bytes in a row without padding, widened before multiplying so the product is not formed in
    // int. With 3 columns of one 2-byte sample it is 6; at a stride of 8, row 2 is copied from
    // byte 16 to byte 12.
    const std::size_t rowBytes = std::size_t(columns) * std::size_t(samplesPerPixel) * sizeof(Sample);
    // No copy in this case: the result points at the caller's pixels. Otherwise it points into
    // storage, which therefore has to outlive the encode.
    if (rowStride == 0 || rowStride == rowBytes)
        return static_cast<const Sample*>(pixels);
    storage.resize(rowBytes / sizeof(Sample) * std::size_t(rows));
    const auto* source = static_cast<const std::uint8_t*>(pixels);
    for (int y = 0; y < rows; ++y)
        std::memcpy(reinterpret_cast<std::uint8_t*>(storage.data()) + std::size_t(y) * rowBytes,
                    source + std::size_t(y) * rowStride, rowBytes);
    return storage.data();
}

// The toolkit pads its output to an even length with one zero byte behind the end-of-image
// marker; the stream itself ends at that marker.
int TakeOutput(const OFCondition& status, Uint8* stream, Uint32 length, std::unique_ptr<std::uint8_t[]>& output,
               std::size_t& outputSize)
{
    // Ownership is taken before any test, so the error returns below also free a buffer the
    // toolkit may have left.
    std::unique_ptr<Uint8[]> owned(stream);
    if (status == EC_MemoryExhausted)
        return -2;
    if (status.bad() || !owned)
        return -7;
    std::size_t size = length;
    // The zero is cut only right behind the marker; a stream that ends otherwise keeps its full
    // length. A stream of 1001 bytes arrives as 1002 ending FF D9 00 and leaves as 1001.
    if (size >= 3 && owned[size - 1] == 0 && owned[size - 3] == 0xFF && owned[size - 2] == 0xD9)
        --size;
    // Up to here output is untouched, so a failed encode leaves the caller's old buffer in place;
    // a failed allocation leaves it empty.
    output.reset(new (std::nothrow) std::uint8_t[size]);
    if (!output)
        return -2;
    std::memcpy(output.get(), owned.get(), size);
    outputSize = size;
    return 0;
}

EJ_Mode LibraryMode(int mode)
{
    switch (mode) {
    case 0:
        return EJM_baseline;
    case 1:
        return EJM_sequential;
    case 2:
        return EJM_spectralSelection;
    case 3:
        return EJM_progressive;
    // Mode 4, but a number out of range would land here too, so callers test ValidMode first.
    default:
        return EJM_lossless;
    }
}

bool ValidMode(int mode)
{
    return mode >= 0 && mode <= 4;
}

}

int IJGCompress8bit::Encode(std::unique_ptr<std::uint8_t[]>& output, std::size_t& outputSize, const void* pixels,
                            std::size_t, int colorModel, int samplesPerPixel, int columns, int rows,
                            std::size_t rowStride)
{
    if (!ValidShape(pixels, samplesPerPixel, columns, rows))
        return -4;
    // The toolkit takes these three as Uint16: 65535 is the largest value that survives the casts
    // below, and 65536 would become 0.
    if (!ValidMode(m_mode) || columns > 0xFFFF || rows > 0xFFFF || samplesPerPixel > 0xFFFF)
        return -7;
    std::vector<std::uint8_t> storage;
    const auto* packed = PackedRows<std::uint8_t>(pixels, samplesPerPixel, columns, rows, rowStride, storage);
    // Lossless needs the constructor with predictor and point transform, the other modes the one
    // with a quality; the settings of the other kind are ignored.
    std::unique_ptr<DJCompressIJG8Bit> compressor(
        m_mode == 4 ? new (std::nothrow) DJCompressIJG8Bit(Parameter(), EJM_lossless, m_predictor, m_pointTransform)
                    : new (std::nothrow) DJCompressIJG8Bit(Parameter(), LibraryMode(m_mode), static_cast<Uint8>(m_quality)));
    if (!compressor)
        return -2;
    Uint8* stream = nullptr;
    Uint32 length = 0;
    const OFCondition status =
        compressor->encode(static_cast<Uint16>(columns), static_cast<Uint16>(rows), Interpretation(colorModel),
                           static_cast<Uint16>(samplesPerPixel), const_cast<Uint8*>(packed), stream, length);
    return TakeOutput(status, stream, length, output, outputSize);
}

int IJGCompress12bit::Encode(std::unique_ptr<std::uint8_t[]>& output, std::size_t& outputSize, const void* pixels,
                             std::size_t, int colorModel, int samplesPerPixel, int columns, int rows,
                             std::size_t rowStride)
{
    if (!ValidShape(pixels, samplesPerPixel, columns, rows))
        return -4;
    if (!ValidMode(m_mode) || columns > 0xFFFF || rows > 0xFFFF || samplesPerPixel > 0xFFFF)
        return -7;
    std::vector<std::uint16_t> storage;
    const auto* packed = PackedRows<std::uint16_t>(pixels, samplesPerPixel, columns, rows, rowStride, storage);
    // Modes 1 to 3 pass through unchanged. In mode 4 this value goes unused, as the lossless
    // constructor is chosen below.
    const EJ_Mode mode = m_mode == 0 ? EJM_sequential : LibraryMode(m_mode);
    std::unique_ptr<DJCompressIJG12Bit> compressor(
        m_mode == 4 ? new (std::nothrow) DJCompressIJG12Bit(Parameter(), EJM_lossless, m_predictor, m_pointTransform)
                    : new (std::nothrow) DJCompressIJG12Bit(Parameter(), mode, static_cast<Uint8>(m_quality)));
    if (!compressor)
        return -2;
    Uint8* stream = nullptr;
    Uint32 length = 0;
    const OFCondition status =
        compressor->encode(static_cast<Uint16>(columns), static_cast<Uint16>(rows), Interpretation(colorModel),
                           static_cast<Uint16>(samplesPerPixel), const_cast<Uint16*>(packed), stream, length);
    return TakeOutput(status, stream, length, output, outputSize);
}

int IJGCompress16bit::Encode(std::unique_ptr<std::uint8_t[]>& output, std::size_t& outputSize, const void* pixels,
                             std::size_t, int colorModel, int samplesPerPixel, int columns, int rows,
                             std::size_t rowStride)
{
    if (!ValidShape(pixels, samplesPerPixel, columns, rows))
        return -4;
    if (m_mode != 4 || columns > 0xFFFF || rows > 0xFFFF || samplesPerPixel > 0xFFFF)
        return -7;
    std::vector<std::uint16_t> storage;
    const auto* packed = PackedRows<std::uint16_t>(pixels, samplesPerPixel, columns, rows, rowStride, storage);
    std::unique_ptr<DJCompressIJG16Bit> compressor(
        new (std::nothrow) DJCompressIJG16Bit(Parameter(), EJM_lossless, m_predictor, m_pointTransform));
    if (!compressor)
        return -2;
    Uint8* stream = nullptr;
    Uint32 length = 0;
    const OFCondition status =
        compressor->encode(static_cast<Uint16>(columns), static_cast<Uint16>(rows), Interpretation(colorModel),
                           static_cast<Uint16>(samplesPerPixel), const_cast<Uint16*>(packed), stream, length);
    return TakeOutput(status, stream, length, output, outputSize);
}

int IJGEncoder::Create(int mode, int bitsAllocated, int qualityOrPredictor, int pointTransform)
{
    // The old compressor goes first, so after -2 there is none and Encode answers -4 until a later
    // Create succeeds.
    m_compressor.reset();
    if (mode == 4) {
        // Takes the smallest build that holds the samples: 8 bits go to 8-bit, 10 to 12-bit, 16 to
        // 16-bit. The 90 only fills the quality parameter, which the lossless path does not read.
        if (bitsAllocated < 9)
            m_compressor.reset(new (std::nothrow) IJGCompress8bit(90, qualityOrPredictor, pointTransform, mode));
        else if (bitsAllocated < 13)
            m_compressor.reset(new (std::nothrow) IJGCompress12bit(90, qualityOrPredictor, pointTransform, mode));
        else
            m_compressor.reset(new (std::nothrow) IJGCompress16bit(qualityOrPredictor, pointTransform, mode));
    } else if (bitsAllocated < 9) {
        m_compressor.reset(new (std::nothrow) IJGCompress8bit(qualityOrPredictor, 1, 0, mode));
    } else {
        // Also taken for 16 bits allocated, so the sample values themselves have to fit in 12
        // bits. An unknown mode is accepted here and refused with -7 by Encode.
        m_compressor.reset(new (std::nothrow) IJGCompress12bit(qualityOrPredictor, 1, 0, mode));
    }
    return m_compressor ? 0 : -2;
}

int IJGEncoder::Encode(std::unique_ptr<std::uint8_t[]>& output, std::size_t& outputSize, const void* pixels,
                       std::size_t pixelByteCount, int colorModel, int samplesPerPixel, int columns, int rows,
                       std::size_t rowStride)
{
    if (!m_compressor)
        return -4;
    return m_compressor->Encode(output, outputSize, pixels, pixelByteCount, colorModel, samplesPerPixel, columns, rows,
                                rowStride);
}

}
