// The ROI page's structure list: the structures of every open study in the structure order with
// their colours, the current one selected (the caption while none is), a choice that makes its
// structure current after dropping the edit in progress, colour changes that reach the swatches
// without a rebuild, and the command buttons as the main frame's update rules leave them.
#include "tests/toolspanel/pages/RoiPagesScene.h"

#include "platform/controls/ComboBoxMessages.h"
#include "tests/WindowScreenshot.h"
#include "toolspanel/pages/CToolsRoisTab.h"
#include "ui/controls/CColoredChoiceButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace roi_list_tests {

using P = CToolsRoisTab;
using roitest::FakePtr;
using roitest::SeriesPtr;
using roitest::StudyPtr;

const std::string kStudyUid = studytest::kRoot + "211.";

class RoiList : public roitest::RoiPageScene<CToolsRoisTab> {
protected:
    ::testing::AssertionResult MakePage() { return MakePageIn(IDD_TOOLS_ROIS_TAB, L"roi list", SIZE{300, 120}); }

    CColoredChoiceButton& List() { return static_cast<CColoredChoiceButton&>(Control(P::IDC_SELECT_ROI)); }
    std::vector<std::wstring> ListedNames()
    {
        std::vector<std::wstring> names;
        names.reserve(static_cast<std::size_t>(List().GetCount()));
        for (int index = 0; index < List().GetCount(); ++index)
            names.push_back(List().GetLBText(index));
        return names;
    }
    // The user's choice of item `index`, as the choice button reports it.
    void Choose(int index)
    {
        List().SetCurSel(index);
        m_page->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(P::IDC_SELECT_ROI, CBN_SELCHANGE)),
                            reinterpret_cast<LPARAM>(List().GetSafeHwnd()));
    }
    static void Notify(NotificationCode code, UINT_PTR first = 0)
    {
        NotificationManagerHolder::Get().Send(code, first);
    }

    framestest::NotificationRecorder<NotificationCode::CurrentStructureChanged> m_currentChanges;
};

TEST_F(RoiList, StructuresFollowTheStructureOrderWhateverTheirNames)
{
    ASSERT_TRUE(MakePage());
    struct Numbered {
        int study; // index among the case's studies
        std::int32_t number;
        const char* modality;
    };
    struct Filing {
        int study;  // the container it is filed in
        int series; // index among the case's series; -1 none
        const wchar_t* name;
        std::uint32_t rgb;
        int rank; // the services' order: creation within a series, or alone with `ranksAlone`
    };
    struct Case {
        const char* what;
        bool ranksAlone;
        int studies;
        std::vector<Numbered> series;
        std::vector<Filing> filed; // in filing order
        std::vector<std::wstring> listed;
    };
    const Case cases[] = {
        {"the first study before the second, in it the series numbered 1 before 3, and the one "
         "without a series after every one with",
         false,
         2,
         {{0, 3, "CT"}, {0, 1, "MR"}, {1, 1, "CT"}},
         {{1, 2, L"Aorta", 0x0000FF, 1},
          {0, -1, L"Adrenal", 0x00FFFF, 0},
          {0, 0, L"Zygoma", 0xFF0000, 2},
          {0, 0, L"Yolk", 0x00FF00, 1},
          {0, 1, L"Xiphoid", 0x808080, 5}},
         {L"Xiphoid", L"Yolk", L"Zygoma", L"Aorta", L"Adrenal"}},
        {"one series in creation order, neither by name nor as filed",
         false,
         1,
         {{0, 4, "CT"}},
         {{0, 0, L"Gamma", 0x102030, 2}, {0, 0, L"Alpha", 0x405060, 3}, {0, 0, L"Beta", 0x708090, 1}},
         {L"Beta", L"Gamma", L"Alpha"}},
        {"no series: after the one with",
         false,
         1,
         {{0, 2, "CT"}},
         {{0, -1, L"Adrenal", 0x00FFFF, 0}, {0, 0, L"Zebra", 0x123456, 1}},
         {L"Zebra", L"Adrenal"}},
        // The services' order set against every other order the list could keep: filing,
        // names, studies, series and the one without a series.
        {"the services' order, whatever the filing, names, studies and series",
         true,
         2,
         {{0, 1, "CT"}, {1, 1, "CT"}},
         {{0, 0, L"Alpha", 0x010203, 3}, {1, 1, L"Beta", 0x040506, 2}, {0, -1, L"Gamma", 0x070809, 1}},
         {L"Gamma", L"Beta", L"Alpha"}},
    };
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseStudies();
        m_structures.ranksAlone = c.ranksAlone;
        std::vector<StudyPtr> studies;
        studies.reserve(static_cast<std::size_t>(c.studies));
        for (int study = 0; study < c.studies; ++study)
            studies.push_back(OpenStudy(kStudyUid + "order." + std::to_string(++opened)));
        std::vector<SeriesPtr> series;
        for (const Numbered& n : c.series)
            series.push_back(MakeSeries(studies.at(static_cast<std::size_t>(n.study)), n.number, n.modality));
        std::map<std::wstring, std::uint32_t> colours;
        for (const Filing& f : c.filed) {
            File(studies.at(static_cast<std::size_t>(f.study)),
                 f.series >= 0 ? series.at(static_cast<std::size_t>(f.series)) : nullptr, f.name, f.rgb, f.rank);
            colours[f.name] = f.rgb;
        }
        m_page->FillRoiList();

        EXPECT_EQ(ListedNames(), c.listed);
        for (int index = 0; index < List().GetCount(); ++index) {
            SCOPED_TRACE(index);
            const ChoiceItem* item = List().GetItem(index);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->tooltip, item->text) << "the second text is the name again";
            EXPECT_NE(item->data, 0u);
            const std::uint32_t rgb = colours.at(item->text);
            COLORREF colour = 0;
            ASSERT_TRUE(List().GetItemColor(index, colour));
            EXPECT_EQ(colour, RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        }
    }
}

TEST_F(RoiList, TheCurrentStructureIsSelectedAndWithoutOneTheCaptionShows)
{
    const StudyPtr study = OpenStudy(kStudyUid + "3");
    const SeriesPtr series = MakeSeries(study, 5);
    File(study, series, L"Liver", 0x112233, 1);
    const FakePtr kidneys = File(study, series, L"Kidneys & Ureters", 0x445566, 2);
    ASSERT_TRUE(MakePage());
    EXPECT_EQ(List().GetCurSel(), -1);
    EXPECT_EQ(TextOf(P::IDC_SELECT_ROI), L"Select a region");
    EXPECT_TRUE(IsEnabled(P::IDC_SELECT_ROI));

    MakeCurrent(kidneys);
    EXPECT_EQ(List().GetCurSel(), 1);
    EXPECT_EQ(TextOf(P::IDC_SELECT_ROI), L"Kidneys & Ureters") << "names as they stand";
    EXPECT_TRUE(List().IsSwatchShown());
    EXPECT_EQ(List().GetSwatchColor(), RGB(0x44, 0x55, 0x66));

    // A rebuild keeps the current structure selected, and loses the selection with it.
    Notify(NotificationCode::StructureAdded);
    EXPECT_EQ(List().GetCurSel(), 1);
    m_structures.current = nullptr;
    Notify(NotificationCode::StudyContentChanged);
    EXPECT_EQ(List().GetCurSel(), -1);
    EXPECT_EQ(TextOf(P::IDC_SELECT_ROI), L"Select a region");
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "roi-list-page.png");
}

TEST_F(RoiList, AnEmptyListIsDisabledWithItsCaptionAndTheButtonsFollowTheFrame)
{
    ASSERT_TRUE(MakePage());
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_FALSE(IsEnabled(P::IDC_SELECT_ROI));
    EXPECT_EQ(TextOf(P::IDC_SELECT_ROI), L"Select a region");
    // Without open studies the frame allows none of the four commands; deleting needs a current
    // structure.
    for (int id : {P::IDC_BTN_SELECT, P::IDC_NEW_ROI, P::IDC_DEL_ROI, P::IDC_ROI_ADMINISTRATION})
        EXPECT_FALSE(IsEnabled(id)) << id;

    const StudyPtr study = OpenStudy(kStudyUid + "4");
    const FakePtr liver = File(study, MakeSeries(study, 2), L"Liver", 0x112233);
    Notify(NotificationCode::StructureAdded);
    EXPECT_TRUE(IsEnabled(P::IDC_SELECT_ROI)) << "the first structure's arrival alone enables the list";
    Notify(NotificationCode::MouseActionChanged);
    EXPECT_FALSE(IsEnabled(P::IDC_DEL_ROI)) << "no current structure to delete";
    MakeCurrent(liver);
    EXPECT_TRUE(IsEnabled(P::IDC_DEL_ROI));

    // The structure's deletion: the list is rebuilt and refreshed without it.
    Filed(study).clear();
    m_structures.current = nullptr;
    Notify(NotificationCode::StructureDeleted, reinterpret_cast<UINT_PTR>(liver.get()));
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_FALSE(IsEnabled(P::IDC_SELECT_ROI));
    EXPECT_FALSE(IsEnabled(P::IDC_DEL_ROI));
}

TEST_F(RoiList, AColourChangeReachesTheSwatchesWithoutARebuild)
{
    const StudyPtr study = OpenStudy(kStudyUid + "5");
    const SeriesPtr series = MakeSeries(study, 1);
    const FakePtr liver = File(study, series, L"Liver", 0x112233, 1);
    const FakePtr spleen = File(study, series, L"Spleen", 0x445566, 2);
    ASSERT_TRUE(MakePage());
    MakeCurrent(liver);
    ASSERT_EQ(List().GetCount(), 2);

    // A rebuild would show the new name: the colour change must not bring it.
    spleen->name = L"Renamed";
    liver->color = 0xABCDEF;
    spleen->color = 0x010203;
    Notify(NotificationCode::StructurePropertiesChanged, reinterpret_cast<UINT_PTR>(liver.get()));
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Liver", L"Spleen"}));
    COLORREF colour = 0;
    ASSERT_TRUE(List().GetItemColor(0, colour));
    EXPECT_EQ(colour, RGB(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(List().GetSwatchColor(), RGB(0xAB, 0xCD, 0xEF));
    ASSERT_TRUE(List().GetItemColor(1, colour));
    EXPECT_EQ(colour, RGB(0x44, 0x55, 0x66)) << "only the structure named";

    // Another structure's change leaves the selected swatch alone; one without a structure, or
    // with a structure no longer open, changes nothing.
    Notify(NotificationCode::StructurePropertiesChanged, reinterpret_cast<UINT_PTR>(spleen.get()));
    ASSERT_TRUE(List().GetItemColor(1, colour));
    EXPECT_EQ(colour, RGB(0x01, 0x02, 0x03));
    EXPECT_EQ(List().GetSwatchColor(), RGB(0xAB, 0xCD, 0xEF));
    Notify(NotificationCode::StructurePropertiesChanged);
    const FakePtr gone = m_structures.Add(series, L"Gone", 0xFFFFFF);
    Notify(NotificationCode::StructurePropertiesChanged, reinterpret_cast<UINT_PTR>(gone.get()));
    EXPECT_EQ(List().GetSwatchColor(), RGB(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Liver", L"Spleen"}));
}

TEST_F(RoiList, AChoiceDropsTheEditAndMakesItsStructureCurrentOnce)
{
    const StudyPtr study = OpenStudy(kStudyUid + "6");
    const SeriesPtr series = MakeSeries(study, 1);
    const FakePtr liver = File(study, series, L"Liver", 0x112233, 1);
    const FakePtr spleen = File(study, series, L"Spleen", 0x445566, 2);
    ASSERT_TRUE(MakePage());
    MakeCurrent(liver);
    m_currentChanges.received.clear();

    Choose(1);
    EXPECT_EQ(m_structures.current, spleen);
    EXPECT_EQ(m_structures.editResets, 1);
    EXPECT_EQ(m_currentChanges.received.size(), 1u);
    EXPECT_EQ(List().GetCurSel(), 1);

    // The same structure again: the edit still goes, but nothing changed to tell.
    Choose(1);
    EXPECT_EQ(m_structures.editResets, 2);
    EXPECT_EQ(m_currentChanges.received.size(), 1u);

    // An item whose structure has gone meanwhile does nothing.
    Filed(study).erase(Filed(study).begin());
    Choose(0);
    EXPECT_EQ(m_structures.current, spleen);
    EXPECT_EQ(m_structures.editResets, 2);
}

}
