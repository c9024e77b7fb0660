// One measurements list across frames: a frame that opens its list asks every other frame,
// on their own interface threads, to close theirs through the notification manager.
#include "app/notify/NotificationManagerHolder.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/frames/FrameThreads.h"

#include <gtest/gtest.h>

namespace measurementslist_tests {

using framestest::FrameThreadTest;
using framestest::TestFrame;

class MeasurementsList : public FrameThreadTest {};

TEST_F(MeasurementsList, OpeningItInASecondFrameClosesTheFirstFramesList)
{
    TestFrame* first = LoadTestFrame();
    ASSERT_NE(first, nullptr);
    TestFrame* second = StartFrameThread();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(ThreadOf(second), ::GetCurrentThreadId());
    NotificationManagerHolder::Get().Register(*first);
    // A receiver is served on the thread that registered it.
    second->RunInFrameThread([second] { NotificationManagerHolder::Get().Register(*second); });

    first->ShowMeasurementsList(true);
    CWnd* firstList = first->GetMeasurementsList();
    ASSERT_NE(firstList, nullptr);
    EXPECT_TRUE(m_fakes.log.listsDestroyed.empty()) << "the second frame had no list to close";

    second->RunInFrameThread([second] { second->ShowMeasurementsList(true); });
    EXPECT_EQ(first->GetMeasurementsList(), nullptr) << "closed before the second frame's send returned";
    EXPECT_EQ(m_fakes.log.listsDestroyed, std::vector<CWnd*>{firstList});
    CWnd* secondList = nullptr;
    second->RunInFrameThread([second, &secondList] { secondList = second->GetMeasurementsList(); });
    EXPECT_NE(secondList, nullptr);
    ASSERT_EQ(m_fakes.log.listsMade.size(), 2u);
    EXPECT_EQ(m_fakes.log.listsMade[1].first, second);
    EXPECT_EQ(m_fakes.log.listsMade[1].second, static_cast<UINT>(IDD_MEASUREMENTS_LIST));

    // Opening it again where it is open keeps the list and makes no other.
    second->RunInFrameThread([second] { second->ShowMeasurementsList(true); });
    EXPECT_EQ(m_fakes.log.listsMade.size(), 2u);

    second->RunInFrameThread([second] { NotificationManagerHolder::Get().Unregister(*second); });
    NotificationManagerHolder::Get().Unregister(*first);
}

}
