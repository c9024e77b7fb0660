// The load status of an image of a 1,000-frame object that is half loaded, as every view,
// thumbnail and list asks it: answered from the kept missing ranges while the object's range
// counter stands, against the computation each delivery makes necessary.
#include <benchmark/benchmark.h>

#include "imagedata/DICOM.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/TestImage.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int kFrames = 1000;
constexpr std::uint32_t kFrameBytes = 512 * 512 * 2;
constexpr std::uint64_t kFirstFrame = 4096;

struct HalfLoadedImage {
    utility::intrusive_ptr<imagecoretest::RecordObject> object = imagecoretest::MakeRecordObject();
    utility::intrusive_ptr<qvtest::TestImage> image = qvtest::TestImage::Make(object);

    HalfLoadedImage()
    {
        ImageData::DicomPixelDescription description;
        description.columns = 512;
        description.rows = 512;
        description.rowStride = 1024;
        description.bitsAllocatedRounded = description.bitsAllocated = description.bitsStored = 16;
        description.highBit = 15;
        description.frameCount = kFrames;
        std::vector<ImageData::DicomFrameTableEntry> frames;
        for (int i = 0; i < kFrames; ++i)
            frames.push_back({kFirstFrame + std::uint64_t{kFrameBytes} * std::uint64_t(i), kFrameBytes});
        image->SetFrameSource(
            ImageData::DICOM::Create(object, nullptr, description, frames.data(), frames.size(), nullptr, true));
        object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Waiting);
        // Every other frame delivered, each as a range of its own.
        for (int i = 0; i < kFrames; i += 2)
            object->AddLoadedRange({frames[std::size_t(i)].offset, 0, kFrameBytes});
    }
};

void StatusWhileTheCounterStands(benchmark::State& state)
{
    HalfLoadedImage loading;
    // The first question computes the ranges; the loop measures the answers that follow.
    benchmark::DoNotOptimize(loading.image->GetOnDemandLoadStatus());
    for (auto _ : state)
        benchmark::DoNotOptimize(loading.image->GetOnDemandLoadStatus());
}

void StatusAfterEveryDelivery(benchmark::State& state)
{
    HalfLoadedImage loading;
    for (auto _ : state) {
        loading.object->MoveCounter();
        benchmark::DoNotOptimize(loading.image->GetOnDemandLoadStatus());
    }
}

}

BENCHMARK(StatusWhileTheCounterStands);
BENCHMARK(StatusAfterEveryDelivery);
