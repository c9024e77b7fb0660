// 64 x 64 thumbnails of 200 copies of pydicom's CT_small (128 x 128, signed 16-bit): through the
// concrete image's BuildThumbnail (a graph of its own per thumbnail with only the zoom/pan
// stage, over a frame source that decodes the copy's pixel bytes held in memory) and through the
// toolkit's DicomImage (createScaledImage, getOutputData) over the same copies, in the same run.
// Both start from the encoded pixel data for every thumbnail; the warm variant shows the graph
// alone, with the decoded frame kept by the source.
#include "imagedata/DICOM.h"
#include "imagedata/DicomFrameTableEntry.h"
#include "imagedata/DicomPixelDescription.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/Pool.h"
#include "objectmodel/Series.h"
#include "objectmodel/Slice_C.h"
#include "tests/imagedata/FakeDicomObject.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#ifndef QV_PYDICOM_TEST_FILES
// A build may define its own directory; it goes without a trailing slash, as LoadCopies adds one
// before the file name.
#define QV_PYDICOM_TEST_FILES "/usr/lib/python3/dist-packages/pydicom/data/test_files"
#endif

namespace {

constexpr int kCopies = 200;
constexpr std::int32_t kEdge = 64;

// The three vectors run in parallel: index i is the same copy in each. While ready is false they
// are empty and must not be indexed, so each benchmark tests it first.
struct Copies {
    ImageData::DicomPixelDescription description;
    std::vector<utility::intrusive_ptr<qvtest::FakeDicomObject>> objects;
    std::vector<utility::intrusive_ptr<Slice_C>> images;
    std::vector<std::unique_ptr<DcmFileFormat>> files;
    E_TransferSyntax transferSyntax = EXS_Unknown;
    std::uint32_t frameBytes = 0;
    bool ready = false;
};

// The copy's object holds nothing but the pixel bytes, hence a table of one frame at offset 0 that
// spans them all. The object at this index, the description and frameBytes must be set before the
// call.
utility::intrusive_ptr<ImageData::DICOM> MakeSource(const Copies& copies, int index)
{
    const ImageData::DicomFrameTableEntry table[] = {{0, copies.frameBytes}};
    return ImageData::DICOM::Create(copies.objects[std::size_t(index)], nullptr, copies.description, table, 1,
                                    nullptr, false);
}

// Loads on the first call, from whichever benchmark runs first, and hands the same copies to the
// later ones. A failed load is kept as well: it is not tried again, and each benchmark then skips
// with an error.
Copies& LoadCopies()
{
    static Copies copies = [] {
        // Nothing is evicted while the benchmark runs.
        ManagedMemory::LibraryCounters().totalLimit = std::uint64_t{1} << 30;
        // The two pools' limits of 512 MiB add up to the total of 1 GiB set above. They are set
        // once and stay for the whole process.
        ManagedMemory::Pool::Get(ManagedMemory::PoolReference::Sources).limit = std::uint64_t{512} << 20;
        ManagedMemory::Pool::Get(ManagedMemory::PoolReference::Processing).limit = std::uint64_t{512} << 20;

        Copies c;
        const std::string path = std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm";
        DcmFileFormat original;
        // With all values in memory, the copies made below need no disk access when the timed
        // loops read them.
        if (original.loadFile(path.c_str()).bad() || original.loadAllDataIntoMemory().bad())
            return c;
        DcmDataset& d = *original.getDataset();
        c.transferSyntax = d.getOriginalXfer();
        Uint16 columns = 0, rows = 0, bitsAllocated = 0, bitsStored = 0, highBit = 0, representation = 0;
        Float64 slope = 1, intercept = 0;
        const Uint16* pixels = nullptr;
        unsigned long count = 0;
        // Only 16-bit samples go on, because the row stride and the frame size below count two
        // bytes for each.
        if (d.findAndGetUint16(DCM_Columns, columns).bad() || d.findAndGetUint16(DCM_Rows, rows).bad() ||
            d.findAndGetUint16(DCM_BitsAllocated, bitsAllocated).bad() ||
            d.findAndGetUint16(DCM_BitsStored, bitsStored).bad() || d.findAndGetUint16(DCM_HighBit, highBit).bad() ||
            d.findAndGetUint16(DCM_PixelRepresentation, representation).bad() ||
            d.findAndGetUint16Array(DCM_PixelData, pixels, &count).bad() || bitsAllocated != 16)
            return c;
        d.findAndGetFloat64(DCM_RescaleSlope, slope);
        d.findAndGetFloat64(DCM_RescaleIntercept, intercept);
        auto& description = c.description;
        description.columns = columns;
        description.rows = rows;
        // In bytes: 128 columns give 256.
        description.rowStride = 2 * columns;
        description.bitsAllocatedRounded = description.bitsAllocated = bitsAllocated;
        description.bitsStored = bitsStored;
        description.highBit = highBit;
        description.pixelRepresentation = representation;
        description.photometric = 1;
        description.rescaleSlope = slope;
        description.rescaleIntercept = intercept;
        // DCMTK counts the array in 16-bit words: 128 x 128 is 16,384 words, so 32,768 bytes.
        c.frameBytes = static_cast<std::uint32_t>(count * 2);

        std::vector<std::uint8_t> bytes(c.frameBytes);
        // The pointer leads into the original's dataset, so the bytes are copied out before that
        // goes away at the end of the lambda.
        std::memcpy(bytes.data(), pixels, bytes.size());
        for (int i = 0; i < kCopies; ++i) {
            // The object goes in first: the image is created over it, and MakeSource looks it up
            // by index.
            c.objects.emplace_back(new qvtest::FakeDicomObject(bytes));
            c.images.push_back(Slice_C::Create(c.objects.back(), nullptr));
            c.images.back()->SetFrameSource(MakeSource(c, i));
            // Copying a DcmFileFormat clones its dataset, so each DicomImage later reads pixel
            // data of its own.
            c.files.push_back(std::make_unique<DcmFileFormat>(original));
        }
        // Set last, so that each early return above leaves it false.
        c.ready = true;
        return c;
    }();
    return copies;
}

void BM_BuildThumbnail(benchmark::State& state)
{
    Copies& copies = LoadCopies();
    if (!copies.ready) {
        state.SkipWithError("CT_small.dcm could not be read");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i) {
            Slice_C& image = *copies.images[std::size_t(i)];
            // A new source decodes the frame again, as an image just imported does.
            state.PauseTiming();
            // This changes the shared images: the source put in here stays with its image after
            // the benchmark ends.
            image.SetFrameSource(MakeSource(copies, i));
            state.ResumeTiming();
            auto thumbnail = image.BuildThumbnail(0, 0, kEdge, false);
            if (!thumbnail || thumbnail->width != kEdge) {
                state.SkipWithError("no thumbnail");
                return;
            }
            benchmark::DoNotOptimize(thumbnail->Pixels().data());
        }
    }
    // One iteration is a pass over all 200 copies, so a reported 10 ms would mean 50 microseconds
    // a thumbnail.
    state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_BuildThumbnail)->Unit(benchmark::kMillisecond);

// Leaves each image the source it already has, where BM_BuildThumbnail swaps it. A source whose
// frame was not yet decoded does that work in the first pass; the later passes find it kept.
void BM_BuildThumbnailDecodedFrameKept(benchmark::State& state)
{
    Copies& copies = LoadCopies();
    if (!copies.ready) {
        state.SkipWithError("CT_small.dcm could not be read");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i) {
            auto thumbnail = copies.images[std::size_t(i)]->BuildThumbnail(0, 0, kEdge, false);
            if (!thumbnail) {
                state.SkipWithError("no thumbnail");
                return;
            }
            benchmark::DoNotOptimize(thumbnail->Pixels().data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_BuildThumbnailDecodedFrameKept)->Unit(benchmark::kMillisecond);

// The DicomImage is constructed inside the timed loop, so each thumbnail pays for reading the
// pixel data again, as in BM_BuildThumbnail.
void BM_DicomImageScaled(benchmark::State& state)
{
    Copies& copies = LoadCopies();
    if (!copies.ready) {
        state.SkipWithError("CT_small.dcm could not be read");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i) {
            DicomImage image(copies.files[std::size_t(i)]->getDataset(), copies.transferSyntax);
            // createScaledImage returns a new image that the caller must delete, or null, also
            // when the source image is not valid.
            std::unique_ptr<DicomImage> scaled(image.createScaledImage(static_cast<unsigned long>(kEdge),
                                                                       static_cast<unsigned long>(kEdge)));
            // The one null test below covers both a failed scaling and a failed rendering. The
            // buffer, rendered at 16 bits a sample, belongs to the scaled image and lives no
            // longer than it does.
            const void* output = scaled ? scaled->getOutputData(16) : nullptr;
            if (output == nullptr) {
                state.SkipWithError("no scaled image");
                return;
            }
            benchmark::DoNotOptimize(output);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_DicomImageScaled)->Unit(benchmark::kMillisecond);

}
