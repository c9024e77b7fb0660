// Frames of a series of 512 x 512 16-bit phantoms, compressed when the benchmark starts (JPEG
// lossless, JPEG-LS, RLE), through the DICOM frame source (encoded bytes read from an object held
// in memory, decoded, converted and lent) and through the toolkit's DicomImage with its decoders
// registered; and pydicom's JPEG 2000 frame through the source, alone and alternating with OpenJPEG
// decoding the same bytes from plain memory (the ratio of the two).
#include "bench/imagedata/AlternateTiming.h"
#include "bench/imagedata/PlainOpenJpeg.h"
#include "imagedata/DICOM.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/Pool.h"
#include "tests/imagedata/FakeDicomObject.h"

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
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef QV_PYDICOM_TEST_FILES
// A definition given at build time replaces this default. Only the JPEG 2000 benchmarks read from
// the folder; if their file cannot be loaded they report an error, and the phantom benchmarks
// still run.
#define QV_PYDICOM_TEST_FILES "/usr/lib/python3/dist-packages/pydicom/data/test_files"
#endif

namespace {

constexpr Uint16 kSide = 512;
constexpr int kSeriesLength = 4;

// The temporary folder is made on construction and removed with its contents on destruction. The
// process id in its name, as in qv-source-bench-4242, keeps runs at the same time apart.
struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qv-source-bench-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder()
    {
        // With an error code the removal reports a failure there instead of throwing; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Both statics are made on the first call and last until the program exits, so the files are still
// on disk when DicomImageToolkit loads them by path.
const std::string& FolderPath()
{
    static const Folder folder;
    static const std::string path = folder.path.string();
    return path;
}

// A body with a ring and noise of its own per image, so that the codecs have work of a CT's kind.
std::string WritePhantom(int image)
{
    const std::string path = FolderPath() + "/phantom" + std::to_string(image) + ".dcm";
    DcmFileFormat file;
    DcmDataset& d = *file.getDataset();
    char uid[100];
    d.putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
    d.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
    d.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    d.putAndInsertUint16(DCM_SamplesPerPixel, 1);
    d.putAndInsertUint16(DCM_Rows, kSide);
    d.putAndInsertUint16(DCM_Columns, kSide);
    d.putAndInsertUint16(DCM_BitsAllocated, 16);
    d.putAndInsertUint16(DCM_BitsStored, 16);
    d.putAndInsertUint16(DCM_HighBit, 15);
    d.putAndInsertUint16(DCM_PixelRepresentation, 0);
    std::vector<Uint16> pixels(std::size_t(kSide) * kSide);
    // Each image has its own fixed seed: the noise differs between images but is the same in every
    // run.
    std::uint32_t noise = 12345u + std::uint32_t(image);
    for (std::size_t y = 0; y < kSide; ++y)
        for (std::size_t x = 0; x < kSide; ++x) {
            const double dx = double(x) - 256.0;
            // The centre moves up four rows per image, from row 256 in image 0 to row 244 in image
            // 3.
            const double dy = double(y) - 256.0 + image * 4;
            const double r = dx * dx + dy * dy;
            // The unsigned arithmetic wraps on purpose. The noise is taken from bit 16 upwards
            // because the low bits of such a generator repeat after a few steps.
            noise = noise * 1103515245u + 12345u;
            // Within 200 pixels of the centre the body slopes up from 30000; outside it is flat at
            // 1000. In image 0, x = 411 and y = 256 give 30000 + 667 * 8 = 35336. That pixel is
            // 155 from the centre, inside the ring, so 9000 is added: 44336 before noise of 0 to
            // 63. No sum reaches 45000, so the cast to 16 bits loses nothing.
            const int base = r < 200.0 * 200.0 ? 30000 + int(x + y) * 8 : 1000;
            pixels[y * kSide + x] = static_cast<Uint16>(base + int((noise >> 16) & 63) +
                                                        (r > 150.0 * 150.0 && r < 160.0 * 160.0 ? 9000 : 0));
        }
    d.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
    file.saveFile(path.c_str(), EXS_LittleEndianExplicit);
    return path;
}

// One encoded image held as a stored object: its first item's value is the object's whole file.
struct EncodedImage {
    std::string path;
    std::vector<std::uint8_t> frame;   // the item's value
    ImageData::DicomPixelDescription description;
    utility::intrusive_ptr<ImageData::DICOM> source;
};

// Fills `image` from the file: the header values, the bytes of its single fragment and a source
// that reads those bytes. On false the image may be partly filled, so the callers drop it.
bool Describe(const std::string& path, int kind, EncodedImage& image)
{
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return false;
    DcmDataset& d = *file.getDataset();
    auto& description = image.description;
    Uint16 value = 0;
    // A missing attribute counts as 0 and does not make Describe fail.
    const auto get = [&](const DcmTagKey& key) { return d.findAndGetUint16(key, value).good() ? int(value) : 0; };
    description.columns = get(DCM_Columns);
    description.rows = get(DCM_Rows);
    description.bitsAllocated = description.bitsAllocatedRounded = get(DCM_BitsAllocated);
    description.bitsStored = get(DCM_BitsStored);
    description.highBit = get(DCM_HighBit);
    description.pixelRepresentation = get(DCM_PixelRepresentation);
    // This takes one sample of two bytes per pixel as given: 512 columns make rows of 1024 bytes.
    description.rowStride = description.columns * 2;
    description.encodingKind = kind;
    DcmElement* element = nullptr;
    DcmPixelSequence* sequence = nullptr;
    const DcmRepresentationParameter* parameter = nullptr;
    DcmPixelItem* item = nullptr;
    Uint8* bytes = nullptr;
    // Item 0 of an encapsulated pixel sequence is the offset table, so a count of 2 means one
    // fragment, at index 1. The order of the checks matters, since later ones use pointers that
    // earlier ones set.
    if (d.findAndGetElement(DCM_PixelData, element).bad() ||
        static_cast<DcmPixelData*>(element)->getEncapsulatedRepresentation(d.getOriginalXfer(), parameter, sequence).bad() ||
        sequence == nullptr || sequence->card() != 2 || sequence->getItem(item, 1).bad() ||
        item->getUint8Array(bytes).bad())
        return false;
    // The bytes belong to the item inside `file`, which is destroyed on return, so they are
    // copied.
    std::vector<std::uint8_t> frame(bytes, bytes + item->getLength());
    // The object holds the frame's bytes and nothing else of the file, so its one frame starts at
    // 0 and has the full length.
    const ImageData::DicomFrameTableEntry table[] = {{0, std::uint32_t(frame.size())}};
    utility::intrusive_ptr<qvtest::FakeDicomObject> object(new qvtest::FakeDicomObject(frame));
    image.path = path;
    image.frame = frame;
    image.source = ImageData::DICOM::Create(object, nullptr, description, table, 1, nullptr, false);
    return bool(image.source);
}

// The first call compresses every phantom with all three tools, whichever kind is asked for; later
// calls return the stored result. Callers fetch the series before their timed loop, which keeps
// this work out of the measurement.
const std::vector<EncodedImage>& Series(int kind)
{
    static const std::vector<std::vector<EncodedImage>> all = [] {
        // Kinds serve as indexes, so six slots are needed for kind 5. Slots without a tool stay
        // empty.
        std::vector<std::vector<EncodedImage>> series(6);
        const std::pair<int, const char*> tools[] = {{1, "dcmcjpeg +e1"}, {5, "dcmcjpls"}, {2, "dcmcrle"}};
        for (int image = 0; image < kSeriesLength; ++image) {
            const std::string phantom = WritePhantom(image);
            for (const auto& [toolKind, tool] : tools) {
                const std::string out = FolderPath() + "/kind" + std::to_string(toolKind) + "_" + std::to_string(image) + ".dcm";
                const std::string command = std::string(tool) + " " + phantom + " " + out + " >/dev/null 2>&1";
                EncodedImage encoded;
                // Describe runs only once the tool has succeeded. An image that fails either step
                // is left out, and a kind with no images is reported by the benchmark as an error.
                if (std::system(command.c_str()) == 0 && Describe(out, toolKind, encoded))
                    series[std::size_t(toolKind)].push_back(std::move(encoded));
            }
        }
        return series;
    }();
    return all[std::size_t(kind)];
}

// Budgets large enough that the benchmark measures decoding, not eviction.
void SetBudgets()
{
    // The total is 1 GiB and each of the two pools gets 512 MiB, while a decoded phantom frame
    // takes 512 KiB.
    ManagedMemory::LibraryCounters().totalLimit = std::uint64_t{1} << 30;
    ManagedMemory::Pool::Get(ManagedMemory::PoolReference::Sources).limit = std::uint64_t{512} << 20;
    ManagedMemory::Pool::Get(ManagedMemory::PoolReference::Processing).limit = std::uint64_t{512} << 20;
}

// Each image of the series in turn: its frame is given up after use (as an eviction would), so
// every request reads and decodes anew.
void ThroughSource(benchmark::State& state, const std::vector<EncodedImage>& series)
{
    if (series.empty()) {
        state.SkipWithError("no encoded images");
        return;
    }
    SetBudgets();
    std::size_t next = 0;
    for (auto _ : state) {
        // The index wraps, so four images are visited as 0, 1, 2, 3, 0, and a series of one is
        // decoded again each time.
        ImageData::DICOM& source = *series[next++ % series.size()].source;
        ImageData::FrameData frame = source.GetFrame(0);
        if (!frame.IsValid())
            state.SkipWithError("no frame");
        benchmark::DoNotOptimize(frame.pixels);
        // The lent frame is given back before the source is asked to release. Both steps are
        // inside the timed iteration.
        frame.Reset();
        source.Release();
    }
}

void DicomSource(benchmark::State& state) { ThroughSource(state, Series(int(state.range(0)))); }

void DicomImageToolkit(benchmark::State& state)
{
    const auto& series = Series(int(state.range(0)));
    // DicomImage finds its decoders in the toolkit's global list, so they are registered before
    // the loop and removed after it.
    DJDecoderRegistration::registerCodecs();
    DJLSDecoderRegistration::registerCodecs();
    DcmRLEDecoderRegistration::registerCodecs();
    std::vector<std::unique_ptr<DcmFileFormat>> originals;
    for (const EncodedImage& image : series) {
        originals.push_back(std::make_unique<DcmFileFormat>());
        if (originals.back()->loadFile(image.path.c_str()).bad())
            originals.pop_back();
    }
    // Once an error is set the loop below runs no iterations, so the modulo by an empty list's
    // size is not reached, while the cleanup at the end still runs.
    if (originals.empty())
        state.SkipWithError("no encoded images");
    std::size_t next = 0;
    for (auto _ : state) {
        // A fresh copy holds only the compressed form, so each image decodes anew.
        state.PauseTiming();
        auto copy = std::make_unique<DcmFileFormat>(*originals[next++ % originals.size()]);
        state.ResumeTiming();
        DicomImage image(copy->getDataset(), copy->getDataset()->getOriginalXfer());
        // The intermediate data is the decoded image before any window or output rendering, so the
        // time covers decoding and the conversion into that form.
        if (image.getStatus() != EIS_Normal || image.getInterData() == nullptr)
            state.SkipWithError("toolkit could not decode");
        else
            benchmark::DoNotOptimize(image.getInterData()->getData());
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    DJDecoderRegistration::cleanup();
    DJLSDecoderRegistration::cleanup();
    DcmRLEDecoderRegistration::cleanup();
}

BENCHMARK(DicomSource)->Arg(1)->Arg(5)->Arg(2)->ArgName("kind")->Unit(benchmark::kMillisecond);
BENCHMARK(DicomImageToolkit)->Arg(1)->Arg(5)->Arg(2)->ArgName("kind")->Unit(benchmark::kMillisecond);

// Gives a series of one, or an empty one if the file cannot be described, so that ThroughSource
// can treat it like a phantom series.
const std::vector<EncodedImage>& Jpeg2000Series()
{
    static const std::vector<EncodedImage> series = [] {
        std::vector<EncodedImage> one(1);
        if (!Describe(std::string(QV_PYDICOM_TEST_FILES) + "/JPEG2000.dcm", 3, one[0]))
            one.clear();
        return one;
    }();
    return series;
}

void DicomSourceJpeg2000(benchmark::State& state) { ThroughSource(state, Jpeg2000Series()); }

// The source (first) and OpenJPEG from plain memory (second) in turn on the same frame; reports
// the mean of each in microseconds and their ratio.
void RatioSourceToPlainJpeg2000(benchmark::State& state)
{
    const auto& series = Jpeg2000Series();
    if (series.empty()) {
        state.SkipWithError("no encoded image");
        return;
    }
    SetBudgets();
    const EncodedImage& image = series.front();
    // Allocated once, outside the timing. Its size is also the number of samples the plain decoder
    // is told to write.
    std::vector<std::uint16_t> plain(std::size_t(image.description.columns) * std::size_t(image.description.rows));
    QvBench::Alternate(
        state, "source", "plain",
        [&] {
            ImageData::FrameData frame = image.source->GetFrame(0);
            // Validity is read before Reset gives the frame up.
            const bool decoded = frame.IsValid();
            benchmark::DoNotOptimize(frame.pixels);
            frame.Reset();
            image.source->Release();
            return decoded;
        },
        [&] {
            const bool decoded = QvBench::DecodeJpeg2000FromPlainMemory(image.frame.data(), image.frame.size(),
                                                                        plain.data(), plain.size());
            benchmark::DoNotOptimize(plain.data());
            return decoded;
        });
}

BENCHMARK(DicomSourceJpeg2000)->Unit(benchmark::kMillisecond);
BENCHMARK(RatioSourceToPlainJpeg2000)->Unit(benchmark::kMillisecond);

}
