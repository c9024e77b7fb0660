// The series selection button's menu, opened by a click and driven by injected keys and clicks
// over Doe^Peter's studies: the entries it offers, the choice it applies and reports, and the
// waiting entry that follows the loads the button asks for while the menu is open.
#include "tests/browser/series/SeriesButtonScene.h"

#include "browser/series/SeriesMenu.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/MenuScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace seriesbuttontest {
namespace {

using Kind = ShownEntry::Kind;

int EntryOf(const std::vector<ShownEntry>& entries, const void* object)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].kind == Kind::Series && entries[i].object == object)
            return static_cast<int>(i);
    return -1;
}

// --- Choosing from the menu -------------------------------------------------------------------------

TEST_F(SeriesButtonScene, AClickOpensTheSeriesMenuAndTheChosenEntryBecomesTheSelection)
{
    DoeOpenStudies& studies = Open({""});
    const SeriesPtr scout = studies.Series("", 4);
    const SeriesPtr other = studies.Series("", 5);
    struct Case {
        const char* name;
        bool noneItem;                     // a "none" item at 0 before the series
        int selectedItem;                  // selected before the click
        std::function<const void*()> pick; // the entry's series, null for "none"; empty: Escape
        std::string picture;               // the menu as shown
        int expectedItem;                  // selected afterwards
    };
    const std::vector<Case> cases = {
        {"a series entry", false, -1, [&] { return other.get(); }, "4 5", 1},
        {"the selected entry again", false, 1, [&] { return other.get(); }, "4 5*", 1},
        {"none offered first", true, 2, [] { return static_cast<const void*>(nullptr); }, "none 4 5*", 0},
        {"none checked while nothing is selected", true, -1, [&] { return scout.get(); }, "none* 4 5", 1},
        {"closed without a choice", true, 1, {}, "none 4* 5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->ResetContent();
        if (c.noneItem)
            button->InsertSeriesItem(0, L"None", nullptr);
        Fill({scout, other}, nullptr);
        button->SetCurSel(c.selectedItem);
        buttontest::Log().clear();
        std::vector<ShownEntry> shown;
        qvtest::MenuScript script({[&](HWND) {
            CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
            ASSERT_NE(popup, nullptr) << "the click opened no menu";
            shown = ShownEntries(popup);
            if (!c.pick) {
                qvtest::InjectKey(VK_ESCAPE);
                return;
            }
            const int entry = EntryOf(shown, c.pick());
            ASSERT_GE(entry, 0);
            qvtest::InjectClick(qvtest::ItemCentreOf(popup, entry));
        }});
        ClickButton();
        EXPECT_EQ(PictureOf(shown), c.picture) << "the two series of one study are direct entries";
        for (const ShownEntry& entry : shown)
            EXPECT_EQ(entry.kind, Kind::Series);
        if (c.noneItem) {
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown[0].text, L"None");
        }
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
        EXPECT_EQ(button->GetCurSel(), c.expectedItem);
        EXPECT_EQ(HeardChoices(), c.pick ? 1 : 0) << "WM_COMMAND (identifier, 1) after a choice only";
    }
}

TEST_F(SeriesButtonScene, AButtonWithoutSeriesOffersNoneAndGetsANoneItem)
{
    Open({""});
    Fill({}, nullptr);
    ASSERT_EQ(button->GetCount(), 0);
    std::vector<ShownEntry> shown;
    qvtest::MenuScript script({[&](HWND) {
        CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
        ASSERT_NE(popup, nullptr);
        shown = ShownEntries(popup);
        qvtest::InjectClick(qvtest::ItemCentreOf(popup, 0));
    }});
    ClickButton();
    EXPECT_EQ(PictureOf(shown), "none");
    ASSERT_EQ(button->GetCount(), 1);
    EXPECT_EQ(button->GetItemData(0), 0u);
    EXPECT_EQ(button->GetCurSel(), 0);
    EXPECT_EQ(HeardChoices(), 1);
}

// --- Loads while the menu is open ---------------------------------------------------------------------

// Brain-MRA's series 2 is the selection, 1 and 700 are loading, and so is series 2 of Carotids.
// In Brain-MRA's popup each animation step brings the popup up to date and asks for the next
// loading series of that study; a finished series enters in menu order before the waiting entry,
// which goes once nothing of the study loads, whatever other studies still load.
TEST_F(SeriesButtonScene, LoadsCompletedWhileTheMenuIsOpenEnterInOrderAndTheWaitingEntryGoesWithTheLast)
{
    DoeOpenStudies& studies = Open();
    const SeriesPtr selected = studies.Series("Brain-MRA", 2);
    const SeriesPtr first = studies.Series("Brain-MRA", 1);
    const SeriesPtr angio = studies.Series("Brain-MRA", 700);
    const SeriesPtr carotid = studies.Series("Carotids", 2);
    browsertest::MakeLoading(first, "1.2.826.0.1.3680043.10.543.207.11");
    browsertest::MakeLoading(angio, "1.2.826.0.1.3680043.10.543.207.12");
    browsertest::MakeLoading(carotid, "1.2.826.0.1.3680043.10.543.207.13");
    // The provider offers 700 before 1: the button asks for 700 first.
    std::vector<SeriesPtr> offered{angio, first};
    for (const SeriesPtr& each : studies.all)
        if (each != angio && each != first)
            offered.push_back(each);
    Fill(offered, selected);
    ASSERT_EQ(button->GetCurSel(), ItemOf(selected));

    // Brain-MRA's place among the study entries, in the thumbnail order of the studies.
    int studyIndex = -1;
    int index = 0;
    for (const auto& study : *studies.open.container.GetSortedStudies()) {
        if (study == studies.StudyOf("Brain-MRA"))
            studyIndex = index;
        ++index;
    }
    ASSERT_GE(studyIndex, 0);

    std::vector<std::string> pictures;
    CMFCPopupMenu* top = nullptr;
    const auto afterStep = [&](HWND popup) {
        SendAnimationStep();
        pictures.push_back(PictureOf(ShownEntries(CMFCPopupMenu::GetActiveMenu())));
        KeepTurning(popup);
    };
    qvtest::MenuScript script({
        [&](HWND) {
            top = CMFCPopupMenu::GetActiveMenu();
            ASSERT_NE(top, nullptr);
            const std::vector<ShownEntry> studiesShown = ShownEntries(top);
            ASSERT_EQ(studiesShown.size(), 4u);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(studiesShown[static_cast<std::size_t>(i)].kind, Kind::Study);
                EXPECT_EQ(studiesShown[static_cast<std::size_t>(i)].checked, i == studyIndex)
                    << "the study of the selection is checked";
            }
            for (int i = 0; i <= studyIndex; ++i)
                qvtest::InjectKey(VK_DOWN);
            qvtest::InjectKey(VK_RIGHT);
        },
        [&](HWND popup) {
            CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu();
            ASSERT_NE(active, nullptr);
            ASSERT_NE(active, top) << "Brain-MRA's popup did not open";
            pictures.push_back(PictureOf(ShownEntries(active)));
            // The top-level popup of a grouped menu is left to its study popups.
            afterStep(popup);
        },
        [&](HWND popup) {
            loader.Permit();
            loader.WaitForCompletion();
            afterStep(popup);
            SaveScreenWhenAsked("series-menu-waiting.png");
        },
        [&](HWND popup) {
            loader.Permit();
            loader.WaitForCompletion();
            afterStep(popup);
            loader.PermitAll();
        },
        [&](HWND) {
            CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu();
            ASSERT_NE(active, nullptr);
            const int entry = EntryOf(ShownEntries(active), angio.get());
            ASSERT_GE(entry, 0);
            qvtest::InjectClick(qvtest::ItemCentreOf(active, entry));
        },
    });
    ClickButton();

    const std::vector<std::string> expectedPictures = {
        "2* W",     // as opened: the loading series give way to one waiting entry
        "2* W",     // the first step asks for 700
        "2* 700 W", // 700 came, before the waiting entry; 1 is asked for
        "1 2* 700", // 1 came at the top and the study loads no more
    };
    EXPECT_EQ(pictures, expectedPictures);
    const std::vector<browser::SeriesRef> requested = loader.Requested();
    ASSERT_GE(requested.size(), 3u);
    EXPECT_EQ(requested[0], angio);
    EXPECT_EQ(requested[1], first);
    EXPECT_EQ(requested[2], carotid) << "then the loading series of any study";
    EXPECT_EQ(button->GetCurSel(), ItemOf(angio));
    EXPECT_EQ(HeardChoices(), 1);

    // The first step after the menu went stops the animation and lets the load of Carotids end.
    ASSERT_TRUE(button->IsWaiting());
    SendAnimationStep();
    EXPECT_FALSE(button->IsWaiting());
    EXPECT_FALSE(button->HasPendingLoad());
}

// A popup whose series all load and none of which is the selection shows only its waiting entry,
// which carries no command: the steps still ask for its series, and they enter as they come.
TEST_F(SeriesButtonScene, APopupThatStartsWithItsWaitingEntryAsksForItsSeriesAndListsThem)
{
    struct Case {
        const char* name;
        std::vector<std::string> studies; // opened; "" is the CT study
        std::string loadingStudy;         // its two series load
        std::int32_t firstNumber;
        std::int32_t secondNumber;
        bool selectInCt; // the CT study's series 4 is the selection; nothing is otherwise
    };
    const std::vector<Case> cases = {
        {"Brain's popup with the selection in CT", {"", "Brain"}, "Brain", 1, 2, true},
        {"a direct menu without a selection", {""}, "", 4, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoeOpenStudies& studies = Open(c.studies);
        const SeriesPtr first = studies.Series(c.loadingStudy, c.firstNumber);
        const SeriesPtr second = studies.Series(c.loadingStudy, c.secondNumber);
        const std::string uids = "1.2.826.0.1.3680043.10.543.207.2" + std::to_string(c.studies.size());
        browsertest::MakeLoading(first, uids + ".1");
        browsertest::MakeLoading(second, uids + ".2");
        const std::size_t asked = loader.Requested().size();
        std::vector<SeriesPtr> offered{first, second};
        for (const SeriesPtr& each : studies.all)
            if (each != first && each != second)
                offered.push_back(each);
        Fill(offered, c.selectInCt ? studies.Series("", 4) : SeriesPtr());

        // The loading study's place among the study entries, when there are any.
        int studyIndex = -1;
        int index = 0;
        for (const auto& study : *studies.open.container.GetSortedStudies()) {
            if (study == studies.StudyOf(c.loadingStudy))
                studyIndex = index;
            ++index;
        }
        ASSERT_GE(studyIndex, 0);

        std::vector<std::string> pictures;
        std::vector<std::size_t> requestCounts;
        const auto step = [&](HWND popup) {
            SendAnimationStep();
            pictures.push_back(PictureOf(ShownEntries(CMFCPopupMenu::GetActiveMenu())));
            requestCounts.push_back(loader.Requested().size() - asked);
            KeepTurning(popup);
        };
        std::vector<qvtest::MenuStep> steps;
        if (c.studies.size() > 1)
            steps.emplace_back([&](HWND) {
                for (int i = 0; i <= studyIndex; ++i)
                    qvtest::InjectKey(VK_DOWN);
                qvtest::InjectKey(VK_RIGHT);
            });
        steps.emplace_back([&](HWND popup) {
            pictures.push_back(PictureOf(ShownEntries(CMFCPopupMenu::GetActiveMenu())));
            step(popup);
        });
        for (std::size_t load = 1; load <= 2; ++load)
            steps.emplace_back([&, load](HWND popup) {
                // A load runs only once the button asked for it.
                if (loader.Requested().size() - asked >= load) {
                    loader.Permit();
                    loader.WaitForCompletion();
                }
                step(popup);
            });
        steps.emplace_back([](HWND) { qvtest::InjectKey(VK_ESCAPE); });
        {
            qvtest::MenuScript script(std::move(steps));
            ClickButton();
            qvtest::CloseOpenPopups();
        }

        const std::string one = std::to_string(c.firstNumber);
        const std::string both = one + " " + std::to_string(c.secondNumber);
        EXPECT_EQ(pictures, (std::vector<std::string>{"W", "W", one + " W", both}));
        EXPECT_EQ(requestCounts, (std::vector<std::size_t>{1, 2, 2})) << "the first step asks for a series";
        const std::vector<browser::SeriesRef> requested = loader.Requested();
        EXPECT_EQ(
            std::vector<browser::SeriesRef>(requested.begin() + static_cast<std::ptrdiff_t>(asked), requested.end()),
            (std::vector<browser::SeriesRef>{first, second}));
        EXPECT_FALSE(button->IsWaiting()) << "nothing loads any more";
        EXPECT_EQ(HeardChoices(), 0);

        button->ResetContent();
        doe.reset();
    }
}

TEST_F(SeriesButtonScene, WithOnlyOneStudyTheLastLoadRemovesTheWaitingEntryOfTheDirectMenu)
{
    DoeOpenStudies& studies = Open({""});
    const SeriesPtr scout = studies.Series("", 4);
    const SeriesPtr other = studies.Series("", 5);
    browsertest::MakeLoading(other, "1.2.826.0.1.3680043.10.543.207.14");
    Fill({scout, other}, scout);
    std::vector<std::string> pictures;
    qvtest::MenuScript script({
        [&](HWND popup) {
            pictures.push_back(PictureOf(ShownEntries(CMFCPopupMenu::GetActiveMenu())));
            SendAnimationStep();
            loader.WaitForArrival();
            KeepTurning(popup);
        },
        [&](HWND) {
            loader.Permit();
            loader.WaitForCompletion();
            SendAnimationStep();
            pictures.push_back(PictureOf(ShownEntries(CMFCPopupMenu::GetActiveMenu())));
            qvtest::InjectKey(VK_ESCAPE);
        },
    });
    ClickButton();
    EXPECT_EQ(pictures, (std::vector<std::string>{"4* W", "4* 5"}));
    EXPECT_EQ(loader.Requested(), (std::vector<browser::SeriesRef>{other}));
    EXPECT_EQ(button->GetCurSel(), ItemOf(scout));
    EXPECT_EQ(HeardChoices(), 0);
}

// A view's context menu holds its series under a plain "Series" entry: a load that completes while
// that submenu is open brings its entry in, and the waiting entry goes with the last load.
TEST_F(SeriesButtonScene, ASeriesPopupUnderAPlainEntryIsBroughtUpToDate)
{
    DoeOpenStudies& studies = Open({""});
    const SeriesPtr scout = studies.Series("", 4);
    const SeriesPtr other = studies.Series("", 5);
    browsertest::MakeLoading(other, "1.2.826.0.1.3680043.10.543.207.31");
    const browser::SeriesRefList series{scout, other};

    CMenu menu;
    CMenu seriesMenu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(seriesMenu.CreatePopupMenu());
    ASSERT_TRUE(browser::BuildSeriesMenu({scout, other}, &seriesMenu, ID_MENUITEM_SERIES, {scout}, false, [] {
        return utility::intrusive_ptr<Animate::Bitmap>(new Animate::CWaiting({}));
    }));
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(seriesMenu.Detach()), L"&Series");

    std::vector<std::string> pictures;
    qvtest::MenuScript script({
        [](HWND) {
            qvtest::InjectKey(VK_DOWN);
            qvtest::InjectKey(VK_RIGHT);
        },
        [&](HWND) {
            CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
            ASSERT_NE(popup, nullptr);
            ASSERT_NE(popup->GetParentButton(), nullptr) << "the series submenu did not open";
            pictures.push_back(PictureOf(ShownEntries(popup)));
            const utility::intrusive_ptr<LocalStudies::IDicomObject> object(new loadertest::StatusObject(
                "1.2.826.0.1.3680043.10.543.207.31", LocalStudies::OnDemandLoadStatus::Loaded));
            ASSERT_TRUE(other->ReplaceVirtualImageByImage(qvtest::TestImage::Make(object, other)));
            browser::RefreshSeriesMenu(popup, series, {});
            pictures.push_back(PictureOf(ShownEntries(popup)));
            qvtest::InjectKey(VK_ESCAPE);
            qvtest::InjectKey(VK_ESCAPE);
        },
    });
    TrackPopupMenuOfApplication(menu.GetSafeHmenu(), 40, 40, CWnd::FromHandle(m_dialog));
    EXPECT_EQ(pictures, (std::vector<std::string>{"4* W", "4* 5"}));
}
}
}
