// Loading the waiting images of a range behind the progress window, with a stand-in for the
// loader's grouped requests: what reaches the loader, when a window opens, when the failure
// message shows, and that a cancel returns only once the running content has stopped.
#include "studies/OnDemandLoadWithProgress.h"

#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "studies/CWorkerThread.h"
#include "studies/HeadlessProgressDlg.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/TestImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using LocalStudies::OnDemandLoadStatus;
using OnDemandLoad::Grouped::detail::Content;
using OnDemandLoad::Grouped::detail::Handle;
using ImagePtr = utility::intrusive_ptr<odm::Image>;

// An image whose object the test sets; waiting images miss their one frame.
struct TestImage {
    utility::intrusive_ptr<imagecoretest::RecordObject> object;
    ImagePtr image;
};

// Builds a 4 x 4 image with one frame, whose length of 16 is four rows at a stride of 4. Record
// object, image and frame source are tied together first and the status is set at the end, so one
// helper serves waiting, loaded and failed images alike.
TestImage MakeImage(OnDemandLoadStatus status)
{
    TestImage made{imagecoretest::MakeRecordObject(), nullptr};
    auto image = qvtest::TestImage::Make(made.object);
    ImageData::DicomPixelDescription description;
    description.columns = 4;
    description.rows = 4;
    description.rowStride = 4;
    description.frameCount = 1;
    const ImageData::DicomFrameTableEntry frames[1] = {{1000, 16}};
    image->SetFrameSource(ImageData::DICOM::Create(made.object, nullptr, description, frames, 1, nullptr, true));
    made.object->SetOnDemandLoadStatus(status);
    made.image = image;
    return made;
}

// The loader's grouped requests as the test plays them.
class GroupedStandIn {
public:
    // What a request does at once: nothing (the content runs until the test ends it) or end it
    // with every member loaded or failed.
    enum class Run { Hold, Load, Fail, Cancelled, Stopped };

    explicit GroupedStandIn(Run run) : m_run(run) {}

    OnDemandLoad::detail::GroupedTracking Tracking()
    {
        OnDemandLoad::detail::GroupedTracking tracking;
        tracking.loadImages = [this](Content::Images images) {
            // The request hooks change the recorded fields under the lock. The tests read them
            // without it, which works because they look after the call under test has returned.
            std::lock_guard guard(lock);
            // Noted before the check for a stopped loader, so a refused request still shows which
            // images were asked for, while current stays null.
            requested = images;
            if (m_run == Run::Stopped)
                return Handle(); // a stopped loader takes no request
            auto content = std::make_shared<Content>(images, nullptr);
            // With Hold the content goes back with done unset and its images still waiting;
            // nothing but the wait hook ends it then.
            if (m_run != Run::Hold) {
                // A Cancelled run also leaves its images Loaded, as Fail alone sets Failed. The
                // false answer of a cancelled load therefore has to come from the content's
                // cancelled flag and cannot come from the image states.
                for (const ImagePtr& image : images)
                    image->GetDicomObject()->SetOnDemandLoadStatus(
                        m_run == Run::Fail ? OnDemandLoadStatus::Failed : OnDemandLoadStatus::Loaded);
                content->progress = images.size();
                content->cancelled = m_run == Run::Cancelled;
                // The content is finished before its handle leaves the hook, so the caller's first
                // look at it already finds the end state.
                content->done = true;
            }
            current = content;
            return Handle(content);
        };
        // Objects get no new status here. The hook counts the request and reports full progress,
        // for example 2 for two objects, which is the number the worker's position is compared
        // with later.
        tracking.loadObjects = [this](Content::Objects objects) {
            auto content = std::make_shared<Content>(objects, nullptr);
            content->progress = objects.size();
            content->done = true;
            std::lock_guard guard(lock);
            ++objectRequests;
            return Handle(content);
        };
        // Plays the loader's wait after a cancel: it marks the content cancelled and done itself,
        // since no thread is working on it, and leaves a flag by which a test can tell that the
        // wait took place.
        tracking.wait = [this](const Handle& content) {
            // The running content is asked to cancel and ends.
            content->cancelled = true;
            content->done = true;
            waitedAndStopped = true;
        };
        // Gives up the time slice instead of sleeping, so polling for the end of a content adds no
        // fixed delay to the tests.
        tracking.pause = [] { std::this_thread::yield(); };
        return tracking;
    }

    std::mutex lock;
    Content::Images requested;
    // Stays null until a request is accepted, which is how a test sees that none was made.
    std::shared_ptr<Content> current;
    int objectRequests = 0;
    // Atomic because the wait hook sets it without taking the lock.
    std::atomic<bool> waitedAndStopped{false};

private:
    Run m_run;
};

class LoadImagesWithProgress : public ::testing::Test {
protected:
    // Message box records and the dialog maker are process-wide, so the fixture empties the one
    // and replaces the other before each test.
    LoadImagesWithProgress()
    {
        platform::ClearRecordedMessageBoxCalls();
        CProgressDlg::RegisterMaker([this](const std::wstring& caption, CWorkerThread& worker, bool cancellable,
                                           HWND parent) -> std::unique_ptr<CProgressDlg> {
            ++windows;
            auto dialog = std::make_unique<HeadlessProgressDlg>(caption, worker, cancellable, parent);
            captionSeen = dialog->GetCaption();
            // Reads the worker's maximum before the test's own hook runs, so a hook that presses
            // Cancel cannot influence the value that is checked.
            dialog->onOpened = [this](HeadlessProgressDlg& opened) {
                maximumAtOpen = opened.GetWorker().progressMaximum.load();
                if (onOpened)
                    onOpened(opened);
            };
            return dialog;
        });
    }
    // The maker captures this fixture and must be gone before the fixture's members are destroyed;
    // otherwise a later dialog would call into a dead object.
    ~LoadImagesWithProgress() override { CProgressDlg::RegisterMaker(nullptr); }

    // Keeps the order of the made images, on which the comparison with the requested list depends.
    static std::vector<ImagePtr> Images(const std::vector<TestImage>& made)
    {
        std::vector<ImagePtr> images;
        for (const TestImage& one : made)
            images.push_back(one.image);
        return images;
    }
    static std::size_t Messages() { return platform::RecordedMessageBoxCalls().size(); }

    int windows = 0;
    // Starts at -1 so that a window that never opened differs from one that opened with a maximum
    // of 0.
    std::int32_t maximumAtOpen = -1;
    std::wstring captionSeen;
    std::function<void(HeadlessProgressDlg&)> onOpened;
};

constexpr UINT kMessage = IDS_REG_FAILED_ONDEMAND_LOADING;

// An image that has already failed makes the answer false and brings the message even though there
// is nothing to load and no window opens. The loader would load whatever it was asked for, so a
// null current shows that it was not asked.
TEST_F(LoadImagesWithProgress, RangesWithoutWaitingImagesNeedNoWindow)
{
    struct Case {
        const char* name;
        std::vector<OnDemandLoadStatus> statuses;
        bool answer;
        std::size_t messages;
    };
    const std::vector<Case> cases = {
        {"empty", {}, true, 0},
        {"all loaded", {OnDemandLoadStatus::Loaded, OnDemandLoadStatus::Loaded}, true, 0},
        {"one failed", {OnDemandLoadStatus::Loaded, OnDemandLoadStatus::Failed}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message count is exact for each case, so records of the case before must not remain.
        platform::ClearRecordedMessageBoxCalls();
        std::vector<TestImage> made;
        for (OnDemandLoadStatus status : c.statuses)
            made.push_back(MakeImage(status));
        const std::vector<ImagePtr> images = Images(made);
        GroupedStandIn loader(GroupedStandIn::Run::Load);
        EXPECT_EQ(OnDemandLoad::detail::LoadImagesWithProgress(images, kMessage, loader.Tracking()), c.answer);
        EXPECT_EQ(windows, 0);
        EXPECT_EQ(loader.current, nullptr) << "no request";
        ASSERT_EQ(Messages(), c.messages);
        if (c.messages != 0) {
            const auto box = platform::RecordedMessageBoxCalls().front();
            EXPECT_EQ(box.text, LoadStringText(kMessage));
            // The mask leaves the icon bits alone, so the buttons or other style flags of the box
            // do not matter here.
            EXPECT_EQ(box.style & MB_ICONMASK, MB_ICONERROR);
        }
    }
}

// With states Waiting, Loaded, Waiting the request must hold images 0 and 2 in that order, and the
// worker's maximum must already be 2 when the window opens. The loaded image in the middle would
// show up as 3 if it were counted.
TEST_F(LoadImagesWithProgress, TheWaitingImagesGoAsOneRequestBehindTheWindow)
{
    const std::vector<TestImage> made = {MakeImage(OnDemandLoadStatus::Waiting), MakeImage(OnDemandLoadStatus::Loaded),
                                         MakeImage(OnDemandLoadStatus::Waiting)};
    // Makes sure that the image passes on its object's waiting state, here the value 1; without
    // that the load would find nothing to do and the test would prove nothing.
    ASSERT_EQ(made[0].image->GetOnDemandLoadStatus(), 1);
    const std::vector<ImagePtr> images = Images(made);
    GroupedStandIn loader(GroupedStandIn::Run::Load);
    EXPECT_TRUE(OnDemandLoad::detail::LoadImagesWithProgress(images, kMessage, loader.Tracking()));
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(maximumAtOpen, 2);
    EXPECT_EQ(captionSeen, LoadStringText(IDS_ONDEMAND_PROGRESS_DLG) + L"...");
    EXPECT_EQ(loader.requested, (Content::Images{images[0], images[2]}));
    EXPECT_EQ(Messages(), 0u);
}

// The request itself ends normally and uncancelled. The false answer and the one message follow
// from the state in which the image was left.
TEST_F(LoadImagesWithProgress, ImagesThatEndFailedBringTheMessage)
{
    const std::vector<TestImage> made = {MakeImage(OnDemandLoadStatus::Waiting)};
    const std::vector<ImagePtr> images = Images(made);
    GroupedStandIn loader(GroupedStandIn::Run::Fail);
    EXPECT_FALSE(OnDemandLoad::detail::LoadImagesWithProgress(images, kMessage, loader.Tracking()));
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(Messages(), 1u);
}

TEST_F(LoadImagesWithProgress, ACancelledLoadAnswersFalseWithoutMessage)
{
    // The user cancels a running load; the grouped load itself reports a cancel; the user
    // cancels the wait of a loader that was stopped and took no request.
    struct Case {
        const char* name;
        GroupedStandIn::Run run;
        bool userCancels;
        bool waited;
    };
    const Case cases[] = {
        {"user", GroupedStandIn::Run::Hold, true, true},
        {"load", GroupedStandIn::Run::Cancelled, false, false},
        {"stopped loader", GroupedStandIn::Run::Stopped, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all three cases, so the window count starts anew for each. The
        // messages need no clearing, as none is expected in any case.
        windows = 0;
        const std::vector<TestImage> made = {MakeImage(OnDemandLoadStatus::Waiting),
                                             MakeImage(OnDemandLoadStatus::Waiting)};
        const std::vector<ImagePtr> images = Images(made);
        GroupedStandIn loader(c.run);
        // Set for each case, so that the cancel of the user case does not stay in place for the
        // next one. The empty std::function on the other side also gives both branches a common
        // type.
        onOpened = c.userCancels ? [](HeadlessProgressDlg& dialog) { dialog.PressCancel(); }
                                 : std::function<void(HeadlessProgressDlg&)>();
        EXPECT_FALSE(OnDemandLoad::detail::LoadImagesWithProgress(images, kMessage, loader.Tracking()));
        EXPECT_EQ(windows, 1);
        EXPECT_EQ(Messages(), 0u);
        // A user's cancel withdrew a running request and waited for its content.
        EXPECT_EQ(loader.waitedAndStopped.load(), c.waited);
    }
}

// The worker is never started; it only holds the progress position. An empty list answers true
// with no request, and two objects make one request that moves the position from 0 to 2.
TEST(GroupedTracking, ProgressReachesTheWorkerAndEmptyRangesMakeNoRequest)
{
    GroupedStandIn loader(GroupedStandIn::Run::Load);
    const auto tracking = loader.Tracking();
    CWorkerThread worker(nullptr, nullptr);
    worker.progressPosition = 0;
    EXPECT_TRUE(OnDemandLoad::detail::LoadGroupedObjectsAndTrack({}, worker, tracking));
    EXPECT_EQ(loader.objectRequests, 0);
    const Content::Objects objects = {imagecoretest::MakeRecordObject(), imagecoretest::MakeRecordObject()};
    EXPECT_TRUE(OnDemandLoad::detail::LoadGroupedObjectsAndTrack(objects, worker, tracking));
    EXPECT_EQ(loader.objectRequests, 1);
    EXPECT_EQ(worker.progressPosition.load(), 2);
}

}
