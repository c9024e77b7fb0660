// An image is brought up to date through its study's container before every drawing, so the
// answer for an image that nothing has changed since must cost about what finding its entries
// does: two look-ups of its UID in maps of strings and the load of its version.
#include "bench/imagedata/AlternateTiming.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include "objectmodel/CPresentationStateWL.h"
#include "objectmodel/Series.h"
#include "objectmodel/Slice_C.h"
#include "presentation/states/PresentationStatesContainer_C.h"
#include "tests/objectmodel/FakeDicomObject.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kImages = 200;
constexpr const char* kSeriesUid = "1.2.826.0.1.3680043.10.543.7.1";

std::string ImageUid(int index)
{
    return "1.2.826.0.1.3680043.10.543.7.2." + std::to_string(index + 1);
}

// A stored object that knows its SOP Instance UID, as the local store's records do.
class StoredObject final : public objectmodeltest::FakeDicomObject {
public:
    StoredObject(DcmDataset& data, std::string uid) : FakeDicomObject(data), m_uid(std::move(uid)) {}
    std::string GetSOPInstanceUID() override { return m_uid; }
    bool IsIdentityKnown() override { return true; }

private:
    std::string m_uid;
};

// How often the container asked the modules anything: an image that is up to date must be
// answered without them.
std::atomic<long> g_moduleCalls{0};

// A window/level module that changes the image once, as the real one does on its first apply.
class WindowLevelModule final : public CPresentationStateWL {
public:
    explicit WindowLevelModule(PresentationStatesContainer_C::ModuleArguments a)
        : CPresentationStateWL(std::move(a.object), std::move(a.referencedImageUid), std::move(a.referencedSeriesUid),
                               std::move(a.sopClassUid), std::move(a.frames), a.itemIndex)
    {
    }
    std::uint32_t GetPresetCount(const ImagePtr&) override { return 0; }
    bool GetPreset(const ImagePtr&, std::uint32_t, ImageData::WindowLevelPreset&) override { return false; }
    bool IsAppliedTo(const ImagePtr& image) override
    {
        ++g_moduleCalls;
        return PresentationState_C::IsAppliedTo(image);
    }
    bool ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache) override
    {
        ++g_moduleCalls;
        if (!IsReadyToApply(image))
            return false;
        static_cast<void>(PresentationState_C::ApplyToImage(image, cache));
        return true;
    }
};

// The makers are process-wide: every way out of the benchmark drops them.
class RegisteredWindowLevelMaker {
public:
    RegisteredWindowLevelMaker()
    {
        PresentationStatesContainer_C::RegisterModuleMaker(
            DCM_SoftcopyVOILUTSequence, [](PresentationStatesContainer_C::ModuleArguments arguments) {
                return PresentationStatesContainer_C::StatePtr(new WindowLevelModule(std::move(arguments)));
            });
    }
    RegisteredWindowLevelMaker(const RegisteredWindowLevelMaker&) = delete;
    RegisteredWindowLevelMaker& operator=(const RegisteredWindowLevelMaker&) = delete;
    ~RegisteredWindowLevelMaker() { PresentationStatesContainer_C::ClearModuleMakers(); }
};

// One presentation state over the 200 images of one series with one Softcopy VOI LUT item
// that names no images, so that it concerns all of them: one image container per image.
utility::intrusive_ptr<LocalStudies::IDicomObject> PresentationStateOverAllImages()
{
    const std::string uid = "1.2.826.0.1.3680043.10.543.7.3";
    DcmDataset data;
    data.putAndInsertString(DCM_SOPClassUID, UID_GrayscaleSoftcopyPresentationStateStorage);
    data.putAndInsertString(DCM_SOPInstanceUID, uid.c_str());
    data.putAndInsertString(DCM_PresentationCreationDate, "20240301");
    data.putAndInsertString(DCM_PresentationCreationTime, "101500");
    DcmItem* series = nullptr;
    data.findOrCreateSequenceItem(DCM_ReferencedSeriesSequence, series, 0);
    series->putAndInsertString(DCM_SeriesInstanceUID, kSeriesUid);
    for (int i = 0; i < kImages; ++i) {
        DcmItem* image = nullptr;
        series->findOrCreateSequenceItem(DCM_ReferencedImageSequence, image, i);
        image->putAndInsertString(DCM_ReferencedSOPClassUID, UID_CTImageStorage);
        image->putAndInsertString(DCM_ReferencedSOPInstanceUID, ImageUid(i).c_str());
    }
    DcmItem* voi = nullptr;
    data.findOrCreateSequenceItem(DCM_SoftcopyVOILUTSequence, voi, 0);
    voi->putAndInsertString(DCM_WindowCenter, "40");
    voi->putAndInsertString(DCM_WindowWidth, "400");
    return utility::intrusive_ptr<LocalStudies::IDicomObject>(new StoredObject(data, uid));
}

void UpdateOfAnImageUpToDateBesideTwoLookUpsAndALoad(benchmark::State& state)
{
    const RegisteredWindowLevelMaker maker;
    PresentationStatesContainer_C container;
    if (!container.AddPresentationState(PresentationStateOverAllImages())) {
        state.SkipWithError("the presentation state was not read");
        return;
    }

    DcmDataset imageData;
    imageData.putAndInsertString(DCM_SOPClassUID, UID_CTImageStorage);
    const utility::intrusive_ptr<LocalStudies::IDicomObject> imageObject(
        new objectmodeltest::FakeDicomObject(imageData));
    std::vector<utility::intrusive_ptr<odm::Image>> images;
    std::vector<std::int32_t> versions;
    std::vector<std::string> uids;
    for (int i = 0; i < kImages; ++i) {
        const utility::intrusive_ptr<Slice_C> image = Slice_C::Create(imageObject, nullptr);
        image->SetInstanceKey({ImageUid(i), -1, 1});
        image->SetSopInstanceKey({ImageUid(i), -1, 1});
        container.ApplyToImage(image);
        if (image->GetAppliedPresentationStateVersion() == 0) {
            state.SkipWithError("an image was not brought up to date");
            return;
        }
        images.emplace_back(image);
        versions.push_back(image->GetAppliedPresentationStateVersion());
        uids.push_back(ImageUid(i));
    }

    // The same UIDs in two maps of strings, and a version per image.
    std::map<std::string, int> studyEntries;
    std::map<std::string, int> imageEntries;
    for (int i = 0; i < kImages; ++i) {
        studyEntries.emplace(uids[i], i);
        imageEntries.emplace(uids[i], i);
    }
    const std::atomic<std::int32_t> version{1};

    QvBench::Alternate(
        state, "update_up_to_date", "two_lookups_and_load",
        [&] {
            const long callsBefore = g_moduleCalls.load();
            bool unchanged = true;
            for (std::size_t i = 0; i < images.size(); ++i) {
                container.ApplyToImage(images[i]);
                unchanged = unchanged && images[i]->GetAppliedPresentationStateVersion() == versions[i];
            }
            return unchanged && g_moduleCalls.load() == callsBefore;
        },
        [&] {
            int found = 0;
            for (const std::string& uid : uids) {
                const auto study = studyEntries.find(uid);
                const auto image = imageEntries.find(uid);
                const std::int32_t seen = version.load();
                benchmark::DoNotOptimize(seen);
                found += study != studyEntries.end() && image != imageEntries.end();
            }
            benchmark::DoNotOptimize(found);
            return found == kImages;
        });
}

BENCHMARK(UpdateOfAnImageUpToDateBesideTwoLookUpsAndALoad)->Unit(benchmark::kMicrosecond);

}
