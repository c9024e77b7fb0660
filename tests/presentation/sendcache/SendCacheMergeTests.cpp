// A sending cache that ends beside its study's container: it takes over what the container's own
// cache collected from single-image updates, except the codes it holds itself, and the container's
// cache is empty afterwards. The container reads presentation states that dcmpsmk made for
// pydicom's CT_small and MR_small from a temporary local store; a stand-in displayed-area module
// queues each image it is applied to under the notification kind the test gives its image.
#include "presentation/states/NotificationSendCache.h"

#include "app/notify/NotificationManagerHolder.h"
#include "objectmodel/Slice_C.h"
#include "presentation/states/PresentationStatesContainer_C.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/objectmodel/SliceTestImages.h"
#include "tests/objectmodel/TestFiles.h"
#include "tests/objectmodel/presentationstates/PresentationStateFiles.h"
#include "tests/presentation/PresentationTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace sendcachemergetest {

using Cache = PresentationState_C::NotificationSendCache;
using Container = PresentationStatesContainer_C;
using ImagePtr = PresentationState_C::ImagePtr;
using objectmodeltest::PydicomFile;
using presentationtest::ImageSet;
using presentationtest::ImageSetRecorder;

std::string SopInstanceUidOf(const std::string& path)
{
    DcmFileFormat file;
    OFString uid;
    if (file.loadFile(path.c_str()).good())
        file.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, uid);
    return uid.c_str();
}

// A displayed-area module that queues the image it is applied to under the kind `kinds` gives
// its referenced image.
Container::StatePtr QueueingModule(Container::ModuleArguments a, const std::map<std::string, std::int32_t>& kinds)
{
    presentationtest::ModuleHooks hooks;
    hooks.queuedKind = kinds.at(a.referencedImageUid);
    return Container::StatePtr(new presentationtest::StandInModule<PresentationState_C>(
        std::move(hooks), PresentationState_C::kKindDisplayedArea, std::move(a.object), a.referencedImageUid,
        std::move(a.referencedSeriesUid), std::move(a.sopClassUid), std::move(a.frames), a.itemIndex));
}

class SendCacheMergeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_store.IsOpen());
        for (const char* name : {"CT_small.dcm", "MR_small.dcm"}) {
            const std::string path = m_store.File(std::string("state-") + name);
            ASSERT_TRUE(presentationstatetest::MakePresentationState(PydicomFile(name), path)) << name;
            ASSERT_TRUE(presentationstatetest::PassesPresentationStateCheck(path)) << name;
            m_states.push_back(m_store.Add(path));
            ASSERT_TRUE(m_states.back()) << name;
        }
        m_ctUid = SopInstanceUidOf(PydicomFile("CT_small.dcm"));
        m_mrUid = SopInstanceUidOf(PydicomFile("MR_small.dcm"));
        ASSERT_FALSE(m_ctUid.empty());
        ASSERT_FALSE(m_mrUid.empty());
        // The CT image's updates queue overlays and shutters (76), the MR image's window/level (79).
        m_kinds = {{m_ctUid, 0}, {m_mrUid, 3}};
        Container::ClearModuleMakers();
        Container::RegisterModuleMaker(
            DCM_DisplayedAreaSelectionSequence,
            [this](Container::ModuleArguments arguments) { return QueueingModule(std::move(arguments), m_kinds); });
        NotificationManagerHolder::Get().Register(m_recorder);
    }
    void TearDown() override
    {
        NotificationManagerHolder::Get().Unregister(m_recorder);
        Container::ClearModuleMakers();
    }

    static ImagePtr MakeImage(const std::string& uid)
    {
        const auto slice = slicetest::MakeSlice();
        slice->SetInstanceKey(odm::ImageInstanceKey{uid, -1, 0});
        return slice;
    }

    qvtest::TemporaryStore m_store;
    std::vector<utility::intrusive_ptr<LocalStudies::DicomObject>> m_states;
    std::string m_ctUid;
    std::string m_mrUid;
    std::map<std::string, std::int32_t> m_kinds;
    ImageSetRecorder m_recorder;
};

TEST_F(SendCacheMergeTest, ASendingCacheTakesOverTheCodesItDoesNotHold)
{
    // A is the sending cache's own image; B (CT) and C (MR) were updated one by one, which left
    // B under code 76 and C under code 79 in the container's own cache.
    enum Image { A, B, C };
    struct Case {
        std::string name;
        bool collectOnly;
        std::vector<std::pair<std::int32_t, Image>> own;
        std::vector<std::pair<std::uint32_t, std::set<Image>>> sent;
        // What the container's cache still holds afterwards.
        std::map<std::int32_t, std::set<Image>> left;
    };
    const std::vector<Case> cases{
        {"76 held: it keeps its own images of 76", false, {{0, A}}, {{76, {A}}, {79, {C}}}, {}},
        {"nothing held: it sends the container's codes", false, {}, {{76, {B}}, {79, {C}}}, {}},
        {"77 held: every code goes out once", false, {{1, A}}, {{76, {B}}, {77, {A}}, {79, {C}}}, {}},
        {"collect-only: nothing goes out or moves", true, {{0, A}}, {}, {{76, {B}}, {79, {C}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ImagePtr> images{MakeImage("1.2.826.0.1.3680043.10.543.61"), MakeImage(m_ctUid),
                                           MakeImage(m_mrUid)};
        Container container;
        for (const auto& state : m_states)
            ASSERT_TRUE(container.AddPresentationState(state));
        container.UpdateImage(images[B]);
        container.UpdateImage(images[C]);
        const std::size_t before = m_recorder.Deliveries().size();
        {
            Cache cache(&container, c.collectOnly);
            for (const auto& [kind, image] : c.own)
                cache.Add(kind, images[image]);
        }
        const auto all = m_recorder.Deliveries();
        const std::vector<presentationtest::ImageSetDelivery> deliveries(all.begin() + before, all.end());
        ASSERT_EQ(deliveries.size(), c.sent.size());
        for (std::size_t i = 0; i < deliveries.size(); ++i) {
            SCOPED_TRACE(c.sent[i].first);
            EXPECT_EQ(deliveries[i].code, c.sent[i].first);
            ImageSet expected;
            for (const Image image : c.sent[i].second)
                expected.insert(images[image].get());
            EXPECT_EQ(deliveries[i].images, expected);
        }
        Cache::PendingMap left;
        for (const auto& [code, set] : c.left)
            for (const Image image : set)
                left[code].insert(images[image]);
        EXPECT_EQ(container.TakePendingNotifications(), left);
    }
}

}
