#pragma once
// Stand-in modules for the image container's tests, one per kind class, over presentation-state
// objects that hold their SOP Instance UID, their creation date and time and a load status the
// test sets. Every module logs its name when it is applied and then behaves as a real module
// does.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include "core/events/intrusive_ptr.h"
#include "objectmodel/Slice_C.h"
#include "tests/objectmodel/FakeDicomObject.h"
#include "tests/objectmodel/SliceTestImages.h"
#include "tests/presentation/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace imagestatestest {

inline constexpr const char* kImageUid = "1.2.826.0.1.3680043.10.543.22";
inline constexpr const char* kOtherImageUid = "1.2.826.0.1.3680043.10.543.23";
inline constexpr const char* kSeriesUid = "1.2.826.0.1.3680043.10.543.2";

using Log = std::vector<std::string>;
using ObjectPtr = PresentationState_C::ObjectPtr;
using ImagePtr = PresentationState_C::ImagePtr;

// A stored presentation-state object whose load status the test sets.
class StateObject final : public objectmodeltest::FakeDicomObject {
public:
    StateObject(DcmDataset& data, std::string uid) : FakeDicomObject(data), m_uid(std::move(uid)) {}
    std::string GetSOPInstanceUID() override { return m_uid; }
    bool IsIdentityKnown() override { return true; }
    LocalStudies::OnDemandLoadStatus GetOnDemandLoadStatus() override { return m_status.load(); }
    void SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus status) override { m_status.store(status); }

private:
    std::string m_uid;
    std::atomic<LocalStudies::OnDemandLoadStatus> m_status{LocalStudies::OnDemandLoadStatus::Loaded};
};

// `extra` adds the attributes a module reads (overlay groups, shutters).
inline utility::intrusive_ptr<StateObject> MakeStateObject(
    const std::string& uid, const char* date = "20240301", const char* time = "101500",
    LocalStudies::OnDemandLoadStatus status = LocalStudies::OnDemandLoadStatus::Loaded, DcmDataset* extra = nullptr)
{
    const std::unique_ptr<DcmDataset> copy =
        extra != nullptr ? std::make_unique<DcmDataset>(*extra) : std::make_unique<DcmDataset>();
    DcmDataset& data = *copy;
    data.putAndInsertString(DCM_SOPClassUID, UID_GrayscaleSoftcopyPresentationStateStorage);
    data.putAndInsertString(DCM_SOPInstanceUID, uid.c_str());
    if (date != nullptr)
        data.putAndInsertString(DCM_PresentationCreationDate, date);
    if (time != nullptr)
        data.putAndInsertString(DCM_PresentationCreationTime, time);
    utility::intrusive_ptr<StateObject> object(new StateObject(data, uid));
    EXPECT_TRUE(object->IsReady());
    object->SetOnDemandLoadStatus(status);
    return object;
}

// Where a module sits: its object, its 0-based frames (empty: all), its item and its image.
struct Placement {
    ObjectPtr object;
    std::vector<std::int32_t> frames;
    std::int32_t itemIndex = -1;
    std::string imageUid = kImageUid;
};

using WindowLevelState = presentationtest::StandInModule<presentationtest::WindowLevelStandIn>;
using RotationState = presentationtest::StandInModule<presentationtest::RotationStandIn>;
using ShutterState = presentationtest::StandInModule<presentationtest::ShutterStandIn>;
using OverlayState = presentationtest::StandInModule<presentationtest::OverlayStandIn>;

// A module that logs `name` whenever it is applied, read as the study container reads it (its
// creation date and time from its object); `held` is the shutter or overlay object it answers.
template <class Module, class... Held>
utility::intrusive_ptr<Module> MakeModule(Log& log, std::string name, const Placement& at, Held&&... held)
{
    presentationtest::ModuleHooks hooks;
    hooks.called = [&log, name = std::move(name)](const PresentationState_C&, const ImagePtr&) { log.push_back(name); };
    utility::intrusive_ptr<Module> module(new Module(std::move(hooks), at.object, at.imageUid, kSeriesUid,
                                                     UID_GrayscaleSoftcopyPresentationStateStorage, at.frames,
                                                     at.itemIndex));
    (module->Hold(std::forward<Held>(held)), ...);
    EXPECT_TRUE(module->Read());
    return module;
}

// An image whose presentation-state key is (uid, frame, kind) and whose instance key is
// (sopUid, -1, 1).
inline utility::intrusive_ptr<Slice_C> MakeImage(const std::string& uid, std::int32_t frame = -1,
                                                 std::int32_t keyKind = 1, const std::string& sopUid = {})
{
    utility::intrusive_ptr<Slice_C> image = slicetest::MakeSlice();
    image->SetInstanceKey({uid, frame, keyKind});
    image->SetSopInstanceKey({sopUid.empty() ? uid : sopUid, -1, 1});
    return image;
}

// Overlay group `group` of 16 x 16 pixels at the image's origin marking row `row` only.
inline void PutOverlayRow(DcmDataset& data, Uint16 group, int row)
{
    data.putAndInsertUint16(DcmTagKey(group, 0x0010), 16);
    data.putAndInsertUint16(DcmTagKey(group, 0x0011), 16);
    data.putAndInsertString(DcmTagKey(group, 0x0040), "G");
    const Sint16 origin[2] = {1, 1};
    data.putAndInsertSint16Array(DcmTagKey(group, 0x0050), origin, 2);
    data.putAndInsertUint16(DcmTagKey(group, 0x0100), 1);
    data.putAndInsertUint16(DcmTagKey(group, 0x0102), 0);
    // One bit per pixel, 16 pixels a row: word n is row n.
    std::vector<Uint16> words(16, 0);
    words[static_cast<std::size_t>(row)] = 0xFFFF;
    data.putAndInsertUint16Array(DcmTag(group, 0x3000, EVR_OW), words.data(), words.size());
}

}
