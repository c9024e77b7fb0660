// The ROI page's list and properties sub-dialogs side by side: a colour chosen on the properties
// reaches the list's swatches through the properties' notification, and the list keeps its items.
#include "tests/toolspanel/pages/RoiPagesScene.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/dialogs/CColorDialog.h"
#include "platform/window/CommonDialogAnswer.h"
#include "toolspanel/pages/CToolsRoiPropertiesTab.h"
#include "toolspanel/pages/CToolsRoisTab.h"
#include "ui/controls/CColoredChoiceButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace roi_pages_together_tests {

using roitest::FakePtr;
using roitest::SeriesPtr;
using roitest::StudyPtr;

class RoiPagesTogether : public roitest::RoiPageScene<CToolsRoiPropertiesTab> {
protected:
    void TearDown() override
    {
        if (m_list && m_list->GetSafeHwnd() != nullptr)
            m_list->DestroyWindow();
        m_list.reset();
        roitest::RoiPageScene<CToolsRoiPropertiesTab>::TearDown();
    }
    // The properties page, then the list page beside it in the same host.
    ::testing::AssertionResult MakePages()
    {
        ::testing::AssertionResult made = MakePageIn(IDD_TOOLS_ROI_PROP_TAB, L"roi pages", SIZE{300, 520});
        if (!made)
            return made;
        m_list = std::make_unique<CToolsRoisTab>();
        if (m_list->Create(IDD_TOOLS_ROIS_TAB, &m_host) == FALSE)
            return ::testing::AssertionFailure() << "the list page's window is not made from its template";
        m_list->SetWindowPos(nullptr, 0, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_list->ShowWindow(SW_SHOW);
        return ::testing::AssertionSuccess();
    }
    CColoredChoiceButton& List()
    {
        return static_cast<CColoredChoiceButton&>(*m_list->GetDlgItem(CToolsRoisTab::IDC_SELECT_ROI));
    }

    std::unique_ptr<CToolsRoisTab> m_list;
};

TEST_F(RoiPagesTogether, AColourChosenOnThePropertiesReachesTheListWithoutARebuild)
{
    const StudyPtr study = OpenStudy(studytest::kRoot + "211.together");
    const SeriesPtr series = MakeSeries(study, 1);
    const FakePtr liver = File(study, series, L"Liver", 0x112233, 1);
    const FakePtr spleen = File(study, series, L"Spleen", 0x445566, 2);
    m_structures.current = liver;
    ASSERT_TRUE(MakePages());
    ASSERT_EQ(List().GetCount(), 2);
    ASSERT_EQ(List().GetCurSel(), 0);
    const std::vector<const ChoiceItem*> items{List().GetItem(0), List().GetItem(1)};
    const std::vector<DWORD_PTR> data{List().GetItemData(0), List().GetItemData(1)};

    // A basic colour with red, green and blue all different, so that a swap gone wrong shows.
    const int pick = roitest::BasicColourOfDistinctChannels();
    ASSERT_GE(pick, 0);
    const COLORREF picked = CColorDialog::BasicColours()[static_cast<std::size_t>(pick)];

    // A rebuild would show the new name: the colour change must not bring it.
    spleen->name = L"Renamed";
    platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
        EXPECT_TRUE(session.ChooseBasicColour(pick));
        EXPECT_TRUE(session.PressOK());
    });
    Control(CToolsRoiPropertiesTab::IDC_COLORBUT).SendMessage(BM_CLICK);
    platform::RegisterCommonDialogAnswerer({});

    ASSERT_EQ(List().GetCount(), 2);
    EXPECT_EQ((std::vector<const ChoiceItem*>{List().GetItem(0), List().GetItem(1)}), items);
    EXPECT_EQ((std::vector<DWORD_PTR>{List().GetItemData(0), List().GetItemData(1)}), data);
    EXPECT_EQ(List().GetLBText(1), L"Spleen");
    COLORREF colour = 0;
    ASSERT_TRUE(List().GetItemColor(0, colour));
    EXPECT_EQ(colour, picked);
    EXPECT_EQ(List().GetSwatchColor(), picked);
    ASSERT_TRUE(List().GetItemColor(1, colour));
    EXPECT_EQ(colour, RGB(0x44, 0x55, 0x66));
}

}
