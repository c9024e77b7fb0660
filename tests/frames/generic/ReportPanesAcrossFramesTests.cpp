// One report edit pane per report across the frames of the program: a frame that opens a report
// asks every other frame, on its own interface thread, to close its panes of that report first.
#include "app/notify/NotificationManagerHolder.h"
#include "tests/frames/FrameThreads.h"
#include "tests/frames/ReportPaneFakes.h"

#include <gtest/gtest.h>

namespace reportpanesacrossframes_tests {

using frames::ReportClass;
using frames::ReportReference;
using framestest::FrameThreadTest;
using framestest::ReportFakes;
using framestest::TestFrame;

class ReportPanesAcrossFrames : public FrameThreadTest {
protected:
    ReportFakes m_reports;
};

TEST_F(ReportPanesAcrossFrames, OpeningAReportInAnotherFrameClosesThePanesOfThatReportHere)
{
    // The first frame lives on the test's own thread and the second on a thread of its own, so
    // calls on the second go through RunInFrameThread.
    TestFrame* first = LoadTestFrame();
    ASSERT_NE(first, nullptr);
    TestFrame* second = StartFrameThread();
    ASSERT_NE(second, nullptr);
    NotificationManagerHolder::Get().Register(*first);
    second->RunInFrameThread([second] { NotificationManagerHolder::Get().Register(*second); });

    // The first two are separate objects with the same identity and study, so a match by address
    // would leave the first frame's pane open.
    Report_C report(ReportClass::Structured, "SR 1", "1.2.1");
    Report_C sameDocument(ReportClass::Structured, "SR 1", "1.2.1");
    Report_C other(ReportClass::Structured, "SR 2", "1.2.1");
    first->OpenReport(ReportReference(&report));
    first->OpenReport(ReportReference(&other));
    ASSERT_EQ(first->GetReportEditPanes().size(), 2u);
    // The last pane in the list belongs to "SR 2", which must survive.
    CDockablePane* kept = first->GetReportEditPanes().back();

    std::size_t secondPanes = 0;
    // The lambda writes to a local variable that is read right after the call, so the call has to
    // wait until the other thread is done.
    second->RunInFrameThread([second, &sameDocument, &secondPanes] {
        second->OpenReport(ReportReference(&sameDocument));
        secondPanes = second->GetReportEditPanes().size();
    });
    EXPECT_EQ(secondPanes, 1u) << "no frame refused";
    ASSERT_EQ(first->GetReportEditPanes().size(), 1u) << "closed before the second frame's send returned";
    EXPECT_EQ(first->GetReportEditPanes().front(), kept);
    EXPECT_EQ(m_reports.log.panesDeleted, 1);
    EXPECT_EQ(report.references, 0);

    // The panes hold references to the local Report_C objects, so both frames close theirs before
    // those go out of scope.
    second->RunInFrameThread([second] {
        second->CloseReportPanesOfStudy("");
        NotificationManagerHolder::Get().Unregister(*second);
    });
    first->CloseReportPanesOfStudy("");
    NotificationManagerHolder::Get().Unregister(*first);
    EXPECT_EQ(sameDocument.references + other.references, 0);
}

}
