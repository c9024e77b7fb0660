#pragma once
// What the studies-list tests share: an owner page that answers the list's questions as the test
// sets them, and a scene that shows a CStudiesListCtrl in a flat dialog on the headless screen
// (the list taken over from the dialog's template, as a search page takes its list over), with
// studies lists made from records, rows built from a list as a refill builds them, and
// embedded series lists made by hand. Registry and settings live under the program's own home.
#include "browser/list/CListCtrlPlus.h"
#include "browser/list/CStudiesListCtrl.h"
#include "browser/list/StudiesListItem.h"
#include "browser/list/StudiesListOwner.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/ListOfStudies.h"
#include "dicom/SERIES.h"
#include "dicom/STUDY.h"
#include "dicom/Study.h"
#include "dicom/StudiesList.h"
#include "dicom/StudiesSource.h"
#include "dicom/StudiesSourceKey.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "studies/CDICOMServices.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/platform/registry/RegistryTestSupport.h"
#include "ui/dialogs/CFlatDialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace browsertest {

inline const bool kBrowserTestHome = qvtest::PrepareRegistryEnvironment(nullptr);

inline constexpr WORD kListId = 1000;
// The list's place in the page's template, in dialog units.
inline constexpr short kListWidth = 380;
inline constexpr short kListHeight = 200;

using StudyPtr = utility::intrusive_ptr<DicomServices::Study>;
using ListPtr = utility::intrusive_ptr<DicomServices::StudiesList>;

// Services that count the series lists asked of them, and answer with `answer` when a test
// gives one.
class TestListServices final : public CDICOMServices {
public:
    TestListServices() : CDICOMServices(nullptr, nullptr) {}
    bool GetStudySeries(const STUDY& record, std::vector<SERIES>& series) override
    {
        ++seriesQueries;
        if (!answer)
            return CDICOMServices::GetStudySeries(record, series);
        series = *answer;
        return answered;
    }
    int seriesQueries = 0;
    std::optional<std::vector<SERIES>> answer;
    bool answered = true;
};

// The page that holds the list: its source key and services as the test sets them; opening is
// counted.
class TestListOwner : public StudiesListOwner {
public:
    zodcm::StudiesSourceKey GetSourceKey() const override { return sourceKey; }
    CDICOMServices& GetServices() override { return services; }
    void OpenSelected() override { ++opened; }

    zodcm::StudiesSourceKey sourceKey;
    TestListServices services;
    int opened = 0;
};

// The page's window: a flat dialog that takes its template's list over with the studies list
// before the skinned dialog gives its other children skinned objects, as a search page does. It
// ignores Enter and Escape, so that a test's keys never close it.
class StudiesPage : public CFlatDialog {
public:
    StudiesPage() : CFlatDialog(0u) {}
    BOOL OnInitDialog() override
    {
        if (list != nullptr)
            tookOver = list->SubclassDlgItem(kListId, this) != FALSE;
        return CFlatDialog::OnInitDialog();
    }
    void OnOK() override {}
    void OnCancel() override {}

    CStudiesListCtrl* list = nullptr; // The scene destroys the page's window before the list object.
    bool tookOver = false;
};

// A studies list of the records, in this order; each record's study joins the list.
inline ListPtr MakeStudiesList(const std::vector<STUDY>& records)
{
    ListPtr list(new DicomServices::StudiesList());
    list->Modify([&](DicomServices::ListOfStudies& studies, bool&) {
        for (const STUDY& record : records)
            studies.Append(StudyPtr(new DicomServices::Study(record, list.get())));
    });
    return list;
}

// The list's studies in list order.
inline std::vector<StudyPtr> StudiesOf(const ListPtr& list)
{
    std::vector<StudyPtr> studies;
    list->Visit([&](const DicomServices::ListOfStudies& all) {
        studies.assign(all.GetStudies().begin(), all.GetStudies().end());
    });
    return studies;
}

// The record's study of the list with this UID; null when none.
inline StudyPtr FindStudy(const ListPtr& list, const std::string& uid)
{
    for (const StudyPtr& study : StudiesOf(list)) {
        bool found = false;
        study->Read([&](const STUDY& record) { found = record.studyInstanceUID == uid; });
        if (found)
            return study;
    }
    return nullptr;
}

class StudiesListScene : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kBrowserTestHome);
        HeadlessDialogTest::SetUp();
        using Builder = qvtest::DialogTemplateBuilder;
        Builder builder(WS_POPUP | WS_VISIBLE, 10, 10, kListWidth + 8, kListHeight + 8, L"Studies", 8, L"MS Shell Dlg");
        builder.Add({L"SysListView32", L"", kListId, ListStyle(), 4, 4, kListWidth, kListHeight});
        const std::vector<std::uint32_t> bytes = builder.Build();
        list = std::make_unique<CStudiesListCtrl>(&owner);
        page.list = list.get();
        ASSERT_TRUE(page.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())));
        ASSERT_TRUE(page.tookOver);
        SetActiveWindow(page.GetSafeHwnd());
        qvtest::PumpDialogInput();
    }
    void TearDown() override
    {
        if (list)
            list->RemoveAllRows();
        if (page.GetSafeHwnd() != nullptr)
            page.DestroyWindow();
        qvtest::DrainQueue();
        list.reset();
        HeadlessDialogTest::TearDown();
    }

    static DWORD ListStyle()
    {
        return WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
    }

    HWND ListWindow() const { return list->GetSafeHwnd(); }
    int ItemCount() const { return static_cast<int>(::SendMessageW(ListWindow(), LVM_GETITEMCOUNT, 0, 0)); }
    void SetItemCount(int count) const
    {
        ::SendMessageW(ListWindow(), LVM_SETITEMCOUNT, static_cast<WPARAM>(count), 0);
    }
    // The row the list view has its focus on; -1 for none.
    int FocusedRow() const
    {
        return static_cast<int>(
            ::SendMessageW(ListWindow(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), static_cast<LPARAM>(LVNI_FOCUSED)));
    }
    // The height of a row of `lines`: its top row's bounds, 0 before the first layout.
    static int RowHeight(const CListCtrl& lines)
    {
        RECT bounds{};
        lines.GetItemRect(0, &bounds, LVIR_BOUNDS);
        return bounds.bottom - bounds.top;
    }
    // The selected rows, in order.
    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (int row = -1;;) {
            row = static_cast<int>(::SendMessageW(ListWindow(), LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                                  static_cast<LPARAM>(LVNI_SELECTED)));
            if (row < 0)
                return rows;
            rows.push_back(row);
        }
    }
    void SelectRow(int row, bool selected = true) const
    {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED;
        item.state = selected ? LVIS_SELECTED : 0;
        ::SendMessageW(ListWindow(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }

    // Rebuilds the rows from the list's sorted studies under the list's lock, as a refill does,
    // and gives the list view the rows' count. Answers what the rebuild left of the saved rows it
    // brought back; the caller destroys it, as a refill does after the visit.
    std::vector<SavedExpandedRow> ShowStudies(const ListPtr& studies, const zodcm::StudiesSource& source,
                                              bool hideDuplicates, std::vector<SavedExpandedRow>& saved)
    {
        list->m_studies = studies;
        std::vector<SavedExpandedRow> spent;
        studies->VisitSorted(
            [&](std::span<const StudyPtr> sorted) { list->BuildRows(saved, spent, source, hideDuplicates, sorted); });
        SetItemCount(static_cast<int>(list->m_rows.size()));
        return spent;
    }
    void ShowStudies(const ListPtr& studies, const zodcm::StudiesSource& source, bool hideDuplicates = false)
    {
        std::vector<SavedExpandedRow> none;
        ShowStudies(studies, source, hideDuplicates, none);
    }

    // An embedded series list of `row`: a child of the studies list made as a plain skinned list
    // of one column; the test gives it its place.
    std::unique_ptr<CListCtrlPlus> MakeSeriesList(int row) const
    {
        auto series = std::make_unique<CListCtrlPlus>();
        EXPECT_TRUE(series->CreateEx(0, L"SysListView32", L"",
                                     WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0, 0, 200,
                                     60, ListWindow(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(2000 + row))));
        series->m_ownerRow = row;
        return series;
    }

    // For a look at what was drawn: the screen as a PNG in QV_SCREENSHOT_DIR when it is set.
    void SaveScreenWhenAsked(const char* name) const
    {
        const char* folder = std::getenv("QV_SCREENSHOT_DIR");
        if (folder == nullptr)
            return;
        ::RedrawWindow(page.GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        std::string error;
        EXPECT_TRUE(m_host->SaveScreenshot(std::filesystem::path(folder) / name, error)) << error;
    }

    TestListOwner owner;
    StudiesPage page;
    std::unique_ptr<CStudiesListCtrl> list;
};

}
