// The process-wide new-image announcement: an image the import files into an open study is
// announced once with the series that now holds it, on the subscriber's thread.
#include "platform/base/SystemInfo.h"
#include "platform/window/MessageFunctions.h"
#include "studies/OnDemandImageEvents.h"
#include "tests/studies/ImportTestSupport.h"

#include <thread>
#include <vector>

namespace {

using importtest::StudyPtr;

using NewImageEventHandler = events::handler<decltype(OnDemandLoad::Image::NewImageAdded)>;

class NewImageEvent : public importtest::ImportFixture {
protected:
    NewImageEvent() { OnDemandLoad::Image::NewImageAdded.Subscribe(m_handler); }
    ~NewImageEvent() override { m_handler.Unsubscribe(); }

    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> announced;
    std::vector<std::thread::id> threads;

private:
    NewImageEventHandler m_handler{[this](utility::intrusive_ptr<odm::SeriesBase_C> series) {
        announced.push_back(std::move(series));
        threads.push_back(std::this_thread::get_id());
    }};
};

TEST_F(NewImageEvent, AnImportedImageIsAnnouncedOnceWithItsSeries)
{
    const auto object = Store(studytest::kPydicom + "MR_small.dcm");
    ASSERT_TRUE(object);
    const std::string studyUid = object->GetStudyInstanceUID();
    // The import runs on a thread of its own, as the loaders do, while this thread serves its
    // messages: the announcement is delivered here through them.
    const DWORD testThread = ::GetCurrentThreadId();
    std::thread importer([&] {
        CDICOMServices services(nullptr, nullptr);
        services.LoadStudyObjects(studyUid, {object->GetSOPInstanceUID()}, nullptr);
        ::PostThreadMessageW(testThread, WM_QUIT, 0, 0);
    });
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&message);
    importer.join();

    const StudyPtr study = OpenStudies().FindStudy(studyUid);
    ASSERT_TRUE(study);
    const auto seriesList = study->GetSeriesDict().GetSeriesList(false);
    ASSERT_EQ(seriesList.size(), 1u);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], *seriesList.begin());
    EXPECT_EQ(announced[0]->GetImageCount(), 1);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
}

TEST_F(NewImageEvent, AnImageWithoutASeriesIsNotAnnounced)
{
    const auto object = Store(studytest::kPydicom + "CT_small.dcm");
    ASSERT_TRUE(object);
    studytest::StudyCloser closer;
    const StudyPtr study = closer.Keep(Study_C::Create(studytest::MakeRecord(object->GetStudyInstanceUID()), false));
    study->NotifyNewImageAdded(Slice_C::Create(object, nullptr));
    study->NotifyNewImageAdded(nullptr);
    EXPECT_TRUE(announced.empty());
}

}
