// The skinned header over a plain list control whose header window it takes over.
#include "ui/controls/CHeaderCtrlEx.h"

#include "platform/mfc/controls/CListCtrl.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/controls/SolidStateStyle.h"

#include <gtest/gtest.h>

namespace headertest {

class HeaderSkin : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{10, 10, 310, 210}, m_parent.get(), kChildId));
        const HWND header = reinterpret_cast<HWND>(m_list.SendMessage(LVM_GETHEADER));
        ASSERT_NE(header, nullptr);
        ASSERT_TRUE(m_header.SubclassWindow(header));
    }
    void TearDown() override
    {
        if (m_list.GetSafeHwnd() != nullptr)
            m_list.DestroyWindow();
        SkinnedControlTest::TearDown();
    }

    CListCtrl m_list;
    CHeaderCtrlEx m_header;
};

TEST_F(HeaderSkin, TheListAnswersTheSkinnedHeader)
{
    EXPECT_EQ(m_list.GetHeaderCtrl(), &m_header);
    const styletest::SolidStateStyles styles({{L"HEADER_BACKGROUND_METRO_BLUE", 12}});
    EXPECT_TRUE(styles.Check());
}

}
