// A 1920 x 1080 frame compressed to Motion JPEG through the compression manager, beside
// libjpeg compressing the same rows directly in the same run.
#include "platform/base/BitmapInfo.h"
#include "platform/media/VideoCompression.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cstdlib>
#include <vector>

namespace {

// Times JPEG compression of one bottom-up BGR frame in two ways: through the ICSeqCompressFrame
// calls and through libjpeg itself. Frame builds the pixels once and both benchmarks use them, at
// matching quality. The manager's sequence is opened and closed outside the timed loop, while the
// libjpeg side sets up and frees a compressor for every frame.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Rows are padded to a multiple of 4 bytes as in a bitmap; 1920 * 3 = 5760 already is one.
constexpr std::size_t kStride = (kWidth * 3 + 3) / 4 * 4;

// A frame of smooth gradients with a little texture, closer to a picture than noise.
const std::vector<unsigned char>& Frame()
{
    static const std::vector<unsigned char> frame = [] {
        std::vector<unsigned char> bytes(kStride * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                unsigned char* pixel = bytes.data() + static_cast<std::size_t>(y) * kStride + static_cast<std::size_t>(x) * 3;
                // The largest values are 239 + 7 = 246, 215 and 249, so no channel wraps.
                pixel[0] = static_cast<unsigned char>(x / 8 + ((x * y) & 7));
                pixel[1] = static_cast<unsigned char>(y / 5);
                pixel[2] = static_cast<unsigned char>((x + y) / 12);
            }
        return bytes;
    }();
    return frame;
}

void BM_CompressionManager(benchmark::State& state)
{
    BITMAPINFO input{};
    input.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    input.bmiHeader.biWidth = kWidth;
    input.bmiHeader.biHeight = kHeight;
    input.bmiHeader.biPlanes = 1;
    input.bmiHeader.biBitCount = 24;
    const HIC compressor = ICOpen(ICTYPE_VIDEO, mmioFOURCC('M', 'J', 'P', 'G'), ICMODE_COMPRESS);
    COMPVARS vars{};
    vars.cbSize = sizeof vars;
    vars.dwFlags = ICMF_COMPVARS_VALID;
    vars.hic = compressor;
    // The manager's scale ends at 10000, so 9000 pairs with the 90 of 100 given to libjpeg.
    vars.lQ = 9000;
    ICSeqCompressFrameStart(&vars, &input);
    std::vector<unsigned char> frame = Frame();
    for (auto _ : state) {
        LONG size = 0;
        BOOL key = FALSE;
        benchmark::DoNotOptimize(ICSeqCompressFrame(&vars, 0, frame.data(), &key, &size));
    }
    ICSeqCompressFrameEnd(&vars);
    ICClose(compressor);
}
BENCHMARK(BM_CompressionManager)->Unit(benchmark::kMillisecond);

void BM_LibjpegDirectly(benchmark::State& state)
{
    const std::vector<unsigned char>& frame = Frame();
    for (auto _ : state) {
        jpeg_compress_struct compressor{};
        jpeg_error_mgr errors{};
        compressor.err = jpeg_std_error(&errors);
        jpeg_create_compress(&compressor);
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        // A null buffer and zero size make libjpeg allocate the output; it belongs to the caller,
        // hence the free at the end of the iteration.
        jpeg_mem_dest(&compressor, &buffer, &size);
        compressor.image_width = kWidth;
        compressor.image_height = kHeight;
        compressor.input_components = 3;
        compressor.in_color_space = JCS_EXT_BGR;
        // The defaults depend on in_color_space, so that is set first; they also reset the
        // quality, so that is set after.
        jpeg_set_defaults(&compressor);
        jpeg_set_quality(&compressor, 90, TRUE);
        jpeg_start_compress(&compressor, TRUE);
        while (compressor.next_scanline < compressor.image_height) {
            // The first row to compress is the last in memory: scanline 0 takes row 1079.
            JSAMPROW row = const_cast<JSAMPROW>(frame.data() + (kHeight - 1 - compressor.next_scanline) * kStride);
            jpeg_write_scanlines(&compressor, &row, 1);
        }
        jpeg_finish_compress(&compressor);
        jpeg_destroy_compress(&compressor);
        benchmark::DoNotOptimize(buffer);
        std::free(buffer);
    }
}
BENCHMARK(BM_LibjpegDirectly)->Unit(benchmark::kMillisecond);

}
