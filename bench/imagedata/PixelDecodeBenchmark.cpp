// Frames of a 512 x 512 16-bit phantom, compressed when the benchmark starts (JPEG lossless,
// JPEG-LS, RLE), decoded by the pipeline's frame decoders and by the toolkit's DicomImage with
// its decoders registered; and pydicom's JPEG 2000 frame through the item stream and through
// OpenJPEG reading plain memory.
#include "bench/imagedata/PlainOpenJpeg.h"
#include "imagedata/PixelDecodeFormat.h"
#include "imagedata/PixelDecoding.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>
#include <dcmtk/dcmdata/dcrledrg.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimgle/dcmimage.h>
#include <dcmtk/dcmjpeg/djdecode.h>
#include <dcmtk/dcmjpls/djdecode.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef QV_PYDICOM_TEST_FILES
// A definition given at build time replaces this default. Jpeg2000() is the one user of the
// folder.
#define QV_PYDICOM_TEST_FILES "/usr/lib/python3/dist-packages/pydicom/data/test_files"
#endif

namespace {

constexpr Uint16 kSide = 512;

// A default-made value stands for a kind that could not be compressed: its path and frame are
// empty. Ours and TruncatedJpegLs test the frame, Toolkit tests the path.
struct Compressed {
    std::string path;
    std::vector<std::uint8_t> frame;  // the one item's value
    ImageData::PixelDecodeFormat format;
};

// The run's own folder, removed when the program ends.
struct Scratch {
    // The process id keeps the folders of runs at the same time apart.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qv-pixel-bench-" + std::to_string(::getpid()));
    Scratch() { std::filesystem::create_directories(path); }
    ~Scratch()
    {
        // The error code takes a failed removal, so that nothing is thrown out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The folder is made on the first call and kept by the static until the program ends. Callers get
// a copy of its path.
std::string ScratchFolder()
{
    static const Scratch scratch;
    return scratch.path.string();
}

std::string WritePhantom()
{
    const std::string path = ScratchFolder() + "/phantom.dcm";
    // A phantom already in the folder is reused, so calling this again writes nothing.
    if (std::filesystem::exists(path))
        return path;
    DcmFileFormat file;
    DcmDataset& dataset = *file.getDataset();
    char uid[100];
    dataset.putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
    dataset.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
    dataset.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    dataset.putAndInsertUint16(DCM_SamplesPerPixel, 1);
    dataset.putAndInsertUint16(DCM_Rows, kSide);
    dataset.putAndInsertUint16(DCM_Columns, kSide);
    dataset.putAndInsertUint16(DCM_BitsAllocated, 16);
    dataset.putAndInsertUint16(DCM_BitsStored, 16);
    // All 16 bits are in use, so the highest stored bit is bit 15.
    dataset.putAndInsertUint16(DCM_HighBit, 15);
    dataset.putAndInsertUint16(DCM_PixelRepresentation, 0);
    // A smooth body with a ring and some noise, so that the codecs have work of a CT's kind.
    std::vector<Uint16> pixels(std::size_t(kSide) * kSide);
    // The fixed seed gives the same noise, and so the same input to the encoders, in every run.
    std::uint32_t noise = 12345;
    for (std::size_t y = 0; y < kSide; ++y)
        for (std::size_t x = 0; x < kSide; ++x) {
            const double dx = double(x) - 256.0;
            const double dy = double(y) - 256.0;
            const double r = dx * dx + dy * dy;
            // The unsigned product wraps on purpose; the noise comes from bit 16 upwards, where
            // the sequence repeats far later than in the lowest bits.
            noise = noise * 1103515245u + 12345u;
            // At x = 256 and y = 256 the base is 30000 + 512 * 8 = 34096. At x = 411 it is 35336,
            // and the ring adds 9000 because the distance of 155 lies between 150 and 160. The
            // largest sum is below 45000 and fits 16 bits.
            const int base = r < 200.0 * 200.0 ? 30000 + int(x + y) * 8 : 1000;
            pixels[y * kSide + x] = static_cast<Uint16>(base + int((noise >> 16) & 63) + (r > 150.0 * 150.0 && r < 160.0 * 160.0 ? 9000 : 0));
        }
    dataset.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
    file.saveFile(path.c_str(), EXS_LittleEndianExplicit);
    return path;
}

// Reads the header values and the first fragment of a compressed file. If the file cannot be
// loaded, the result has its path but an empty frame, so callers have to test the frame before
// they decode it.
Compressed Load(const std::string& path, int kind)
{
    Compressed result;
    result.path = path;
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return result;
    DcmDataset& dataset = *file.getDataset();
    auto& format = result.format;
    Uint16 value = 0;
    dataset.findAndGetUint16(DCM_Columns, value);
    format.columns = value;
    dataset.findAndGetUint16(DCM_Rows, value);
    format.rows = value;
    dataset.findAndGetUint16(DCM_BitsAllocated, value);
    format.bitsAllocated = value;
    dataset.findAndGetUint16(DCM_BitsStored, value);
    format.bitsStored = value;
    dataset.findAndGetUint16(DCM_HighBit, value);
    format.highBit = value;
    dataset.findAndGetUint16(DCM_PixelRepresentation, value);
    format.pixelRepresentation = value;
    format.photometric = 1;
    format.encodingKind = kind;
    // Two bytes per pixel are taken as given, so 512 columns make a stride of 1024.
    format.rowStride = std::uint32_t(format.columns * 2);
    DcmElement* element = nullptr;
    dataset.findAndGetElement(DCM_PixelData, element);
    DcmPixelSequence* sequence = nullptr;
    const DcmRepresentationParameter* parameter = nullptr;
    static_cast<DcmPixelData*>(element)->getEncapsulatedRepresentation(dataset.getOriginalXfer(), parameter, sequence);
    DcmPixelItem* item = nullptr;
    Uint8* bytes = nullptr;
    // Item 0 is the offset table and item 1 the first fragment. Its bytes belong to `file`, which
    // ends with this function, so they are copied. If a step fails the frame stays empty.
    if (sequence != nullptr && sequence->getItem(item, 1).good() && item->getUint8Array(bytes).good())
        result.frame.assign(bytes, bytes + item->getLength());
    return result;
}

// The first call writes the phantom and runs all three tools; later calls only index the result.
// The reference stays valid until the program exits. `kind` is used as an index and has to be from
// 0 to 5.
const Compressed& Phantom(int kind)
{
    static const std::vector<Compressed> all = [] {
        const std::string phantom = WritePhantom();
        const std::string folder = ScratchFolder();
        // Six slots make kind 5 a valid index; slots without a tool keep their empty default.
        std::vector<Compressed> loaded(6);
        const std::pair<int, const char*> tools[] = {{1, "dcmcjpeg +e1"}, {5, "dcmcjpls"}, {2, "dcmcrle"}};
        for (const auto& [toolKind, tool] : tools) {
            const std::string out = folder + "/kind" + std::to_string(toolKind) + ".dcm";
            const std::string command = std::string(tool) + " " + phantom + " " + out + " >/dev/null 2>&1";
            // A tool that is absent or fails returns a status other than 0 and leaves its slot
            // empty, which the benchmarks report as "no compressed phantom".
            if (std::system(command.c_str()) == 0)
                loaded[std::size_t(toolKind)] = Load(out, toolKind);
        }
        return loaded;
    }();
    return all[std::size_t(kind)];
}

void Ours(benchmark::State& state)
{
    const int kind = int(state.range(0));
    // A copy of its own, so the shared entry stays as it was loaded.
    Compressed input = Phantom(kind);
    if (input.frame.empty()) {
        state.SkipWithError("no compressed phantom");
        return;
    }
    // Sized for the decoded frame, 1024 * 512 = 524288 bytes, and reused so that the loop does not
    // time an allocation.
    std::vector<std::uint8_t> output(std::size_t(input.format.rowStride) * input.format.rows);
    for (auto _ : state) {
        bool ok = false;
        // Kind 1 is JPEG, 2 is RLE, and whatever else is registered goes to the JPEG-LS decoder.
        if (kind == 1)
            ok = ImageData::DecodeJpeg(input.frame.data(), input.frame.size(), input.format, output.data(), output.size());
        else if (kind == 2)
            ok = ImageData::DecodeRle(input.frame.data(), input.frame.size(), input.format, output.data(), output.size());
        else
            ok = ImageData::DecodeJpegLs(input.frame.data(), input.frame.size(), input.format, output.data(), output.size());
        // Converts in place, with the same buffer as source and target. `Decoded` tells it that
        // the samples come from a decoder, where NativeConversion passes `Stored`. This step is
        // part of the measured time.
        ImageData::ConvertPixels(output.data(), output.size(), output.data(), output.size(),
                                 ImageData::PixelSource::Decoded, input.format);
        if (!ok)
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(output.data());
    }
}

void Toolkit(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const Compressed& input = Phantom(kind);
    // DicomImage decodes through the toolkit's global list of codecs, so all three families are
    // registered before the loop, whichever kind is measured.
    DJDecoderRegistration::registerCodecs();
    DJLSDecoderRegistration::registerCodecs();
    DcmRLEDecoderRegistration::registerCodecs();
    DcmFileFormat original;
    if (input.path.empty() || original.loadFile(input.path.c_str()).bad()) {
        state.SkipWithError("no compressed phantom");
        return;
    }
    for (auto _ : state) {
        // A fresh copy holds only the compressed form, so each image decodes anew.
        state.PauseTiming();
        // Copying and freeing the file object are preparation and stay outside the timing.
        auto copy = std::make_unique<DcmFileFormat>(original);
        state.ResumeTiming();
        DicomImage image(copy->getDataset(), copy->getDataset()->getOriginalXfer());
        if (image.getStatus() != EIS_Normal || image.getInterData() == nullptr)
            state.SkipWithError("toolkit could not decode");
        benchmark::DoNotOptimize(image.getInterData()->getData());
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    DJDecoderRegistration::cleanup();
    DJLSDecoderRegistration::cleanup();
    DcmRLEDecoderRegistration::cleanup();
}

// The phantom's JPEG-LS frame cut short at `percent` of its length: the decoder's refusal must
// cost no more than a whole frame's decoding (the codec alone takes seconds on such streams).
void TruncatedJpegLs(benchmark::State& state)
{
    const Compressed& input = Phantom(5);
    if (input.frame.empty()) {
        state.SkipWithError("no compressed phantom");
        return;
    }
    // Multiplying before dividing keeps the precision: 33 percent of 1000 bytes is 330. The
    // division rounds down, so even at 99 percent at least one byte is missing.
    const std::size_t kept = input.frame.size() * std::size_t(state.range(0)) / 100;
    // The shortened bytes get a buffer of their own, which ends where the stream is cut.
    const std::vector<std::uint8_t> cut(input.frame.begin(), input.frame.begin() + std::ptrdiff_t(kept));
    std::vector<std::uint8_t> output(std::size_t(input.format.rowStride) * input.format.rows);
    for (auto _ : state) {
        // The test is the reverse of the other benchmarks: here a successful decode is the error.
        if (ImageData::DecodeJpegLs(cut.data(), cut.size(), input.format, output.data(), output.size()))
            state.SkipWithError("a cut stream decoded");
        benchmark::DoNotOptimize(output.data());
    }
}

BENCHMARK(Ours)->Arg(1)->Arg(5)->Arg(2)->ArgName("kind")->Unit(benchmark::kMillisecond);
// The cuts fall early, late and just before the end of the stream, so the refusal is timed after
// different amounts of valid data.
BENCHMARK(TruncatedJpegLs)->Arg(33)->Arg(67)->Arg(99)->ArgName("percent")->Unit(benchmark::kMillisecond);
BENCHMARK(Toolkit)->Arg(1)->Arg(5)->Arg(2)->ArgName("kind")->Unit(benchmark::kMillisecond);

// A native signed 16-bit frame of 512 x 512 moved into unsigned form (and 12 of 16 bits masked),
// against a plain copy of the same bytes.
void NativeConversion(benchmark::State& state)
{
    ImageData::PixelDecodeFormat format;
    format.columns = kSide;
    format.rows = kSide;
    format.bitsAllocated = 16;
    format.bitsStored = int(state.range(0));
    // The stored bits sit at the bottom of the word: 16 bits give a high bit of 15, and 12 bits
    // give 11.
    format.highBit = format.bitsStored - 1;
    format.pixelRepresentation = 1;
    format.rowStride = 2u * kSide;
    std::vector<std::uint8_t> stored(std::size_t(format.rowStride) * kSide);
    // The byte value wraps at 256, so index 37 gives 259 - 256 = 3. As 7 is odd, each run of 256
    // bytes holds every byte value, which also sets bits above the high bit for the 12-bit case to
    // mask.
    for (std::size_t i = 0; i < stored.size(); ++i)
        stored[i] = static_cast<std::uint8_t>(i * 7);
    std::vector<std::uint8_t> output(stored.size());
    for (auto _ : state) {
        // The target is a separate buffer, so every iteration converts the same untouched input.
        ImageData::ConvertPixels(stored.data(), stored.size(), output.data(), output.size(),
                                 ImageData::PixelSource::Stored, format);
        benchmark::DoNotOptimize(output.data());
    }
}

// Copies 524288 bytes, the same amount as NativeConversion, and so shows what moving the memory
// costs without converting it.
void PlainCopy(benchmark::State& state)
{
    std::vector<std::uint8_t> stored(std::size_t(2) * kSide * kSide, 3);
    std::vector<std::uint8_t> output(stored.size());
    for (auto _ : state) {
        std::memcpy(output.data(), stored.data(), stored.size());
        benchmark::DoNotOptimize(output.data());
    }
}

BENCHMARK(NativeConversion)->Arg(16)->Arg(12)->ArgName("bitsStored")->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainCopy)->Unit(benchmark::kMicrosecond);

// pydicom's JPEG 2000 frame (1024 x 256, 16-bit signed).
const Compressed& Jpeg2000()
{
    static const Compressed frame = [] {
        Compressed loaded = Load(std::string(QV_PYDICOM_TEST_FILES) + "/JPEG2000.dcm", 3);
        // Load has already set this from the dataset; 1 declares the samples signed, whatever was
        // read there.
        loaded.format.pixelRepresentation = 1;
        return loaded;
    }();
    return frame;
}

void Jpeg2000ThroughItemStream(benchmark::State& state)
{
    Compressed input = Jpeg2000();
    // Sized in bytes: 1024 columns * 2 * 256 rows = 524288.
    std::vector<std::uint8_t> output(std::size_t(input.format.rowStride) * input.format.rows);
    for (auto _ : state) {
        if (!ImageData::DecodeJpeg2000(input.frame.data(), input.frame.size(), input.format, output.data(), output.size()))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(output.data());
    }
}

void Jpeg2000FromPlainMemory(benchmark::State& state)
{
    const Compressed& input = Jpeg2000();
    // Sized in samples, not bytes, because the plain decoder counts 16-bit values: 1024 * 256 =
    // 262144.
    std::vector<std::uint16_t> output(std::size_t(input.format.columns) * input.format.rows);
    for (auto _ : state) {
        if (!QvBench::DecodeJpeg2000FromPlainMemory(input.frame.data(), input.frame.size(), output.data(),
                                                    output.size()))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(output.data());
    }
}

BENCHMARK(Jpeg2000ThroughItemStream)->Unit(benchmark::kMillisecond);
BENCHMARK(Jpeg2000FromPlainMemory)->Unit(benchmark::kMillisecond);

}
