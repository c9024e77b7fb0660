/*
 * Produces a turned or mirrored copy of the input stage's frame and keeps the node's geometry in
 * step with it. The geometry is derived from the orientation code, so a new code is stored before
 * the geometry is copied. ComputeFrame checks the input, allocates the output and picks a path:
 * whole-row copies for codes 0 and 1, TurnPixels for 2 to 7. TurnPixels selects the pixel size,
 * and Turn then selects row reversal or the tiled transposition. A complete input that cannot be
 * turned is passed through with its own geometry.
 */
#include "imagedata/Rotate.h"

#include "core/threads/ProcessorTopology.h"
#include "imagedata/BitmapViewDataProvider.h"
#include "imagedata/DataProperties.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/StageId.h"
#include "imagedata/ViewDataProvider.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ImageData {
namespace {

// Quarter turns work in square tiles so that the rows read and the rows written of one tile
// stay in cache; large frames split the output rows over a few threads.
constexpr std::int64_t kTile = 64;
// The comparison with it is strict: a 256 x 256 frame, exactly 65536 pixels, still runs on one
// thread.
constexpr std::uint64_t kParallelAbovePixels = 65536;

int ThreadCount()
{
    return static_cast<int>(std::min<std::uint64_t>(GetPhysicalCoreCount(), 4));
}

struct Planes {
    const std::uint8_t* input;
    std::uint64_t inputStride;
    std::int64_t width;   // of the input
    std::int64_t height;
    std::uint8_t* output;
    std::uint64_t outputStride;
};

// Holds one pixel as plain bytes, so its size is exactly PixelBytes without padding and its
// alignment is 1. Pointer steps therefore land correctly on 3 and 6 byte pixels too, and one
// assignment moves all samples of a pixel.
template <std::size_t PixelBytes>
struct Pixel {
    std::uint8_t bytes[PixelBytes];
};

// Output (y, x) of a quarter-turn code, from the input's row and column.
template <std::size_t PixelBytes>
void Transpose(const Planes& p, std::int32_t code, bool parallel)
{
    using P = Pixel<PixelBytes>;
    const std::int64_t outWidth = p.height;
    const std::int64_t outHeight = p.width;
    const auto inputAt = [&p](std::int64_t row, std::int64_t column) {
        return reinterpret_cast<const P*>(p.input + static_cast<std::uint64_t>(row) * p.inputStride) + column;
    };
    // Rounds up so that a partial last block is kept: 130 output rows give 3 blocks, the last with
    // 2 rows. Each block owns its output rows, so no two threads write the same one.
    const std::int64_t blocks = (outHeight + kTile - 1) / kTile;
#pragma omp parallel for schedule(static) num_threads(ThreadCount()) if (parallel)
    for (std::int64_t block = 0; block < blocks; ++block) {
        const std::int64_t yEnd = std::min(outHeight, (block + 1) * kTile);
        for (std::int64_t xStart = 0; xStart < outWidth; xStart += kTile) {
            const std::int64_t xEnd = std::min(outWidth, xStart + kTile);
            for (std::int64_t y = block * kTile; y < yEnd; ++y) {
                P* out = reinterpret_cast<P*>(p.output + static_cast<std::uint64_t>(y) * p.outputStride);
                for (std::int64_t x = xStart; x < xEnd; ++x) {
                    // For an input 3 wide and 2 high, code 2 fills output (0, 0) from row 1,
                    // column 0 (bottom left) and output (2, 1) from row 0, column 2 (top right).
                    switch (code) {
                    case 2: out[x] = *inputAt(p.height - 1 - x, y); break;
                    case 3: out[x] = *inputAt(x, y); break;
                    case 6: out[x] = *inputAt(x, p.width - 1 - y); break;
                    default: out[x] = *inputAt(p.height - 1 - x, p.width - 1 - y); break;
                    }
                }
            }
        }
    }
}

// Codes 4 (half turn) and 5 (flip left to right): each output row is an input row reversed.
template <std::size_t PixelBytes>
void Reverse(const Planes& p, std::int32_t code)
{
    using P = Pixel<PixelBytes>;
    for (std::int64_t y = 0; y < p.height; ++y) {
        const std::int64_t row = code == 4 ? p.height - 1 - y : y;
        const P* in = reinterpret_cast<const P*>(p.input + static_cast<std::uint64_t>(row) * p.inputStride);
        P* out = reinterpret_cast<P*>(p.output + static_cast<std::uint64_t>(y) * p.outputStride);
        for (std::int64_t x = 0; x < p.width; ++x)
            out[x] = in[p.width - 1 - x];
    }
}

template <std::size_t PixelBytes>
void Turn(const Planes& p, std::int32_t code, bool parallel)
{
    // Codes 4 and 5 keep width and height and need no tiles, since input and output are both
    // walked row by row.
    if (code == 4 || code == 5)
        Reverse<PixelBytes>(p, code);
    else
        Transpose<PixelBytes>(p, code, parallel);
}

// Codes 2 to 7; false for pixel sizes it does not handle.
bool TurnPixels(const Planes& p, std::int32_t code, std::uint32_t pixelBytes, bool parallel)
{
    switch (pixelBytes) {
    case 1: Turn<1>(p, code, parallel); return true;
    case 2: Turn<2>(p, code, parallel); return true;
    case 3: Turn<3>(p, code, parallel); return true;
    case 4: Turn<4>(p, code, parallel); return true;
    case 6: Turn<6>(p, code, parallel); return true;
    default: return false;
    }
}

}

Rotate::Rotate(Graph* graph, ViewDataProvider& provider) : Processing(ManagedMemory::PoolReference::Processing, graph)
{
    m_stageType = kRotateStage;
    m_orientation = provider.GetProcessingType().orientation;
    CopyGeometryFromView(provider);
}

Rotate::Rotate(Graph* graph, const DataProperties& properties)
    : Processing(ManagedMemory::PoolReference::Processing, graph, properties)
{
    m_stageType = kRotateStage;
    m_orientation = properties.processing.orientation;
    if (IsQuarterTurn(m_orientation))
        std::swap(geometry.width, geometry.height);
}

Rotate::~Rotate()
{
    // Out of the pool list before the members go.
    Unlink();
}

void Rotate::CopyGeometryFromView(ViewDataProvider& provider)
{
    // Another kind of provider, or a view without a source, leaves the geometry as it is.
    if (auto* bitmapView = dynamic_cast<BitmapViewDataProvider*>(&provider)) {
        if (const utility::intrusive_ptr<Source> source = bitmapView->GetSource())
            CopyGeometry(source.get());
    }
}

void Rotate::CopyGeometry(const Data* other)
{
    if (other == nullptr)
        return;
    FrameGeometry shape = other->geometry;
    if (IsQuarterTurn(m_orientation))
        std::swap(shape.width, shape.height);
    // Computed after the exchange, as the stride belongs to the output's rows: an 8-bit,
    // one-sample input of 100 x 50 under code 2 becomes 50 wide with a stride of 64.
    shape.rowStride = FrameGeometry::AlignedRowStride(shape.width, shape.bitsAllocated, shape.samplesPerPixel);
    // Written only when it differs, so that threads computing the frame again leave an
    // unchanged geometry alone while others read it.
    if (!(geometry == shape))
        geometry = shape;
}

bool Rotate::UpdateFromProvider(ViewDataProvider& provider)
{
    const std::int32_t code = provider.GetProcessingType().orientation;
    if (code == m_orientation.load())
        return false;
    m_orientation = code;
    CopyGeometryFromView(provider);
    Invalidate();
    return true;
}

FrameData Rotate::ComputeFrame()
{
    if (m_input == nullptr)
        return {};
    FrameData input;
    GetInputFrame(input, *m_input);
    if (!input.IsValid())
        return {};

    // Read once, so that the checks and the pixel loops below agree on one code even if another
    // thread stores a new one meanwhile.
    const std::int32_t code = m_orientation.load();
    const FrameGeometry source = m_input->geometry;
    // Bits round up to whole bytes: 12 bits with one sample take 2 bytes. A negative sample count
    // becomes 0, which makes rowBytes 0 and passes the input through.
    const std::uint32_t pixelBytes =
        ((source.bitsAllocated + 7) / 8) * static_cast<std::uint32_t>(std::max(source.samplesPerPixel, 0));
    const std::uint64_t rowBytes = std::uint64_t{source.width} * pixelBytes;
    const bool known = code >= 0 && code <= 7 && (code <= 1 || pixelBytes == 1 || pixelBytes == 2 ||
                                                 pixelBytes == 3 || pixelBytes == 4 || pixelBytes == 6);
    // The last row needs only its pixels, not its padding: 10 rows of 50 bytes at a stride of 64
    // need 64 x 9 + 50 = 626 bytes. The height test comes first because height - 1 would wrap at
    // 0.
    const bool whole = source.height > 0 && source.rowStride >= rowBytes &&
                       input.byteSize >= std::uint64_t{source.rowStride} * (source.height - 1) + rowBytes;
    if (!whole)
        return {};
    m_computed = true;
    if (!known || rowBytes == 0) {
        // Shown as it is: the node describes the input's frame.
        if (!(geometry == source))
            geometry = source;
        return input;
    }

    const FrameGeometry shape = geometry;
    ManagedMemory::Token token = AllocateToken(std::uint64_t{shape.rowStride} * shape.height);
    if (token.IsEmpty()) {
        // Undoes the mark set above, as no frame was made.
        m_computed = false;
        return {};
    }
    const Planes planes{static_cast<const std::uint8_t*>(input.pixels),
                        source.rowStride,
                        source.width,
                        source.height,
                        static_cast<std::uint8_t*>(token.Data()),
                        shape.rowStride};
    if (code <= 1) {
        for (std::uint32_t y = 0; y < source.height; ++y) {
            // With 4 rows, code 1 fills output row 0 from input row 3.
            const std::uint32_t row = code == 0 ? y : source.height - 1 - y;
            std::memcpy(planes.output + std::uint64_t{y} * planes.outputStride,
                        planes.input + std::uint64_t{row} * planes.inputStride, rowBytes);
        }
    } else {
        const bool parallel = std::uint64_t{source.width} * source.height > kParallelAbovePixels;
        TurnPixels(planes, code, pixelBytes, parallel);
    }
    input.Reset();
    Touch();
    FrameData out;
    // The token moves into the release object, so this function no longer owns the buffer when it
    // returns the frame.
    LendFrame(out, new ImageFrameRelease_Token(std::move(token)));
    return out;
}

void Rotate::SaveState(DataProperties& properties)
{
    properties.EnableStage(kStageRotate);
    properties.SetOrientation(m_orientation.load());
}

}
