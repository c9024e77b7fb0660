#pragma once
// What the drawing tests share: a studies list of 900 x 400 pixels in a window of its own on a
// headless screen of 1024 x 768, with its drawing steps reachable; the studies of pydicom's
// dicomdirtests files filed in a temporary local store; rows expanded by hand as an expansion
// leaves them; the screen read back from a PNG the host wrote; and custom-draw records sent
// straight to the list over a DC of the test's own.
#include "browser/list/CListCtrlPlus.h"
#include "browser/list/CStudiesListCtrl.h"
#include "browser/list/StudiesListItem.h"
#include "browser/list/StudyTexts.h"
#include "platform/base/BitmapInfo.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/CustomDraw.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "tests/ImageScaleScope.h"
#include "tests/MessageQueue.h"
#include "tests/browser/DoeStudiesStore.h"
#include "tests/browser/TestListOwner.h"
#include "tests/browser/drawing/PixelProbes.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace drawingtest {

using browsertest::ListPtr;
using browsertest::StudyPtr;

inline constexpr int kListWidth = 900;
inline constexpr int kListHeight = 400;

// The list with its reflected drawing handlers and its column set-up over a table of the test.
class DrawnList final : public CStudiesListCtrl {
public:
    explicit DrawnList(StudiesListOwner* owner) : CStudiesListCtrl(owner) {}
    using CStudiesListCtrl::OnCustomDraw;
    using CStudiesListCtrl::OnGetDispInfo;
    using CStudiesListCtrl::OnSeriesListGetDispInfo;
    using CStudiesListCtrl::SetupColumnsFrom;
};

// A DC over a white 32-bit picture of the list's client size, with the font the list answers to
// WM_GETFONT selected, that custom-draw records carry to the list in place of the skinned list's
// own context.
class DrawTarget {
public:
    DrawTarget(int width, int height, HWND list)
    {
        const BITMAPINFO info = platform::DibInfo(width, -height, 32);
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_dc = CreateCompatibleDC(nullptr);
        m_previous = SelectObject(m_dc, m_bitmap);
        if (const auto font = reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0)); font != nullptr)
            m_previousFont = SelectObject(m_dc, font);
        const HBRUSH brush = CreateSolidBrush(kWhite);
        const RECT all{0, 0, width, height};
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
    }
    ~DrawTarget()
    {
        if (m_previousFont != nullptr)
            SelectObject(m_dc, m_previousFont);
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    HDC Dc() const { return m_dc; }
    Picture Read() const { return Picture::Of(m_bitmap); }

private:
    HBITMAP m_bitmap = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
    HGDIOBJ m_previousFont = nullptr;
};

// Doe^Archibald's and Doe^Peter's studies as the local store lists them.
struct DoeStudies {
    StudyPtr archibaldCt;  // CT, 1995-09-03
    StudyPtr archibaldCr;  // CR, 2001-01-01, three series
    StudyPtr peterCt;      // CT, 2001-01-01, two series
    StudyPtr peterBrain;   // MR "Brain", 2003-05-05 02:51:09
    StudyPtr peterMra;     // MR "Brain-MRA", 04:53:57
    StudyPtr peterCarotid; // MR "Carotids", 05:07:43
};

// A job of no work: the study has a job, which is all the list reads of it.
class IdleJob final : public IStudyJob {};

class DrawingScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(browsertest::kBrowserTestHome);
        m_host = platform::UseHeadlessDisplay({{{0, 0, 1024, 768}, {0, 0, 1024, 768}, true}});
        ASSERT_TRUE(m_host);
        platform::ResetInputState();
        platform::RegisterControlClasses();
        ASSERT_TRUE(m_holder.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                      kListWidth + 40, kListHeight + 40, nullptr, nullptr));
        list = std::make_unique<DrawnList>(&owner);
        ASSERT_TRUE(list->CreateEx(0, L"SysListView32", L"",
                                   WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 20, 20,
                                   kListWidth, kListHeight, m_holder.GetSafeHwnd(), reinterpret_cast<HMENU>(1000)));
        SetActiveWindow(m_holder.GetSafeHwnd());
        qvtest::DrainQueue();
    }
    void TearDown() override
    {
        if (list)
            list->RemoveAllRows();
        if (m_holder.GetSafeHwnd() != nullptr)
            m_holder.DestroyWindow();
        qvtest::DrainQueue();
        list.reset();
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }

    HWND ListWindow() const { return list->GetSafeHwnd(); }
    void SetItemCount() const
    {
        ::SendMessageW(ListWindow(), LVM_SETITEMCOUNT, static_cast<WPARAM>(list->m_rows.size()), 0);
    }
    // Rebuilds the rows from the list's sorted studies as a refill does.
    void ShowStudies(const ListPtr& studies, const zodcm::StudiesSource& source)
    {
        list->m_studies = studies;
        std::vector<SavedExpandedRow> none;
        std::vector<SavedExpandedRow> spent;
        studies->VisitSorted(
            [&](std::span<const StudyPtr> sorted) { list->BuildRows(none, spent, source, false, sorted); });
        SetItemCount();
    }

    // The columns: state, patient name, study date, time, modalities, description and reading
    // state, the last one from a column table that has that kind too.
    void SetUpColumns()
    {
        std::vector<CStudiesListCtrl::ColumnTableEntry> table = list->GetColumnTable();
        CStudiesListCtrl::ColumnTableEntry reading;
        reading.title = 0; // untitled: the language pack has no title for it yet
        reading.width = 100;
        reading.position = 16;
        table.push_back(reading);
        const int kinds = static_cast<int>(table.size());
        std::vector<std::int32_t> positions(static_cast<std::size_t>(kinds));
        std::iota(positions.begin(), positions.end(), 0);
        std::vector<std::int32_t> widths;
        for (int kind = 0; kind < kinds; ++kind) {
            const int width = ShownWidth(kind);
            widths.push_back(width);
            widths.push_back(width != 0 ? width : 60);
        }
        list->SetupColumnsFrom(table, positions.data(), widths.data(), true);
    }
    static int ShownWidth(int kind)
    {
        switch (kind) {
        case browser::kStateColumn:
            return 20;
        case browser::kPatientNameColumn:
            return 140;
        case browser::kStudyDateColumn:
            return 90;
        case browser::kStudyTimeColumn:
            return 80;
        case browser::kModalitiesColumn:
            return 60;
        case browser::kDescriptionColumn:
            return 220;
        case browser::kReadingStateColumn:
            return 110;
        default:
            return 0;
        }
    }

    // An embedded series list of `row` as an expansion makes it: a child of the studies list,
    // placed by the list's paint.
    std::unique_ptr<CListCtrlPlus> MakeSeriesList(int row) const
    {
        auto series = std::make_unique<CListCtrlPlus>();
        EXPECT_TRUE(series->CreateEx(0, L"SysListView32", L"",
                                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | LVS_REPORT | LVS_OWNERDATA |
                                         LVS_SHOWSELALWAYS,
                                     0, 0, 300, 60, ListWindow(), reinterpret_cast<HMENU>(10001)));
        for (int column = 0; column < CStudiesListCtrl::kSeriesColumnCount; ++column)
            series->InsertColumn(column, L"", LVCFMT_LEFT, 100);
        series->m_ownerRow = row;
        return series;
    }

    // Opens the top-level row of `study` at `row` into its related studies as an expansion
    // does: the own study again as a level-1 row with its series list over 3 + n spacer rows,
    // then one collapsed level-1 row per related study, in the order given.
    void ExpandByHand(int row, const std::vector<SERIES>& series, const std::vector<StudyPtr>& related)
    {
        auto at = [&](int index) { return list->m_rows.begin() + index; };
        StudiesListItem& top = list->m_rows[static_cast<std::size_t>(row)];
        const StudyPtr study = top.study;
        StudiesListItem own(study, 1);
        own.state = StudiesListItem::kExpanded;
        own.series = series;
        own.seriesOrder.resize(series.size());
        std::iota(own.seriesOrder.begin(), own.seriesOrder.end(), 0);
        own.childRows = 3 + static_cast<std::int32_t>(series.size());
        const int spacers = own.childRows;
        top.state = StudiesListItem::kExpanded;
        top.childRows = 1 + spacers + static_cast<std::int32_t>(related.size());
        top.relatedStudies = browsertest::MakeStudiesList({});
        std::vector<StudiesListItem> added;
        added.push_back(std::move(own));
        for (int spacer = 0; spacer < spacers; ++spacer)
            added.emplace_back();
        for (const StudyPtr& other : related)
            added.emplace_back(other, 1);
        list->m_rows.insert(at(row + 1), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        list->m_rows[static_cast<std::size_t>(row) + 1].seriesList = MakeSeriesList(row + 1);
        SetItemCount();
    }

    // Opens the top-level row at `row` into its series list alone, as an expansion does for a
    // study without related studies: 3 + n spacer rows under it.
    void ExpandSeriesByHand(int row, const std::vector<SERIES>& series)
    {
        StudiesListItem& top = list->m_rows[static_cast<std::size_t>(row)];
        top.state = StudiesListItem::kExpanded;
        top.series = series;
        top.seriesOrder.resize(series.size());
        std::iota(top.seriesOrder.begin(), top.seriesOrder.end(), 0);
        top.childRows = 3 + static_cast<std::int32_t>(series.size());
        top.relatedStudies = browsertest::MakeStudiesList({});
        std::vector<StudiesListItem> spacers(static_cast<std::size_t>(top.childRows));
        list->m_rows.insert(list->m_rows.begin() + row + 1, std::make_move_iterator(spacers.begin()),
                            std::make_move_iterator(spacers.end()));
        list->m_rows[static_cast<std::size_t>(row)].seriesList = MakeSeriesList(row);
        SetItemCount();
    }

    // A custom-draw stage sent straight to the list's handler, over `dc`; `record` is left as
    // the handler left it.
    LRESULT SendStage(HDC dc, DWORD stage, int row, int subItem, const RECT& rect, NMLVCUSTOMDRAW& record) const
    {
        record = NMLVCUSTOMDRAW{};
        record.nmcd.hdr.hwndFrom = ListWindow();
        record.nmcd.hdr.code = NM_CUSTOMDRAW;
        record.nmcd.dwDrawStage = stage;
        record.nmcd.hdc = dc;
        record.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
        record.nmcd.rc = rect;
        record.iSubItem = subItem;
        record.clrText = RGB(1, 2, 3);
        LRESULT result = -1;
        list->OnCustomDraw(&record.nmcd.hdr, &result);
        return result;
    }

    // Paints the list at once.
    void Paint() const
    {
        ::RedrawWindow(m_holder.GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        qvtest::DrainQueue();
    }

    // The screen as the host writes it to a PNG, read back; kept in QV_SCREENSHOT_DIR when that
    // is set.
    Picture Screen(const char* name) const
    {
        Paint();
        const char* folder = std::getenv("QV_SCREENSHOT_DIR");
        const std::filesystem::path file =
            folder != nullptr
                ? std::filesystem::path(folder) / name
                : std::filesystem::temp_directory_path() / ("qv-drawing-" + std::to_string(::getpid()) + "-" + name);
        std::string error;
        EXPECT_TRUE(m_host->SaveScreenshot(file, error)) << error;
        SIZE size{};
        const HBITMAP read = platform::LoadPngFile(file, &size, error);
        EXPECT_NE(read, nullptr) << error;
        Picture picture = Picture::Of(read);
        if (read != nullptr)
            DeleteObject(read);
        if (folder == nullptr) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
        return picture;
    }
    // A point of the list's client area on the screen.
    POINT OnScreen(POINT client) const
    {
        ::ClientToScreen(ListWindow(), &client);
        return client;
    }
    RECT Bounds(int row) const
    {
        RECT bounds{};
        list->GetItemRect(row, &bounds, LVIR_BOUNDS);
        return bounds;
    }
    RECT OnScreen(const RECT& client) const
    {
        const POINT topLeft = OnScreen(POINT{client.left, client.top});
        return RECT{topLeft.x, topLeft.y, topLeft.x + client.right - client.left,
                    topLeft.y + client.bottom - client.top};
    }
    // The list's client rectangle of sub-item `column` of `row`.
    RECT Cell(int row, int column) const
    {
        RECT cell{};
        list->GetSubItemRect(row, column, LVIR_BOUNDS, cell);
        return cell;
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    browsertest::TestListOwner owner;
    CWnd m_holder;
    std::unique_ptr<DrawnList> list;
};

// The six studies of pydicom's dicomdirtests files in the Doe store, sorted by patient name and
// then study date, shown with the columns above.
class DoeStudiesScene : public DrawingScene {
protected:
    void SetUp() override
    {
        DrawingScene::SetUp();
        m_store.Open(owner.services);
        m_source = m_store.Source();
        m_studies = m_store.Studies();
        m_studies->SetSortFunction([](const STUDY& x, const STUDY& y) {
            if (x.patientName != y.patientName)
                return x.patientName < y.patientName;
            if (x.studyDate != y.studyDate)
                return x.studyDate < y.studyDate;
            return x.studyTime < y.studyTime;
        });
        for (const StudyPtr& study : browsertest::StudiesOf(m_studies)) {
            const STUDY record = study->GetStudy();
            if (record.patientName == "Doe^Archibald")
                (record.modality == "CT" ? m_doe.archibaldCt : m_doe.archibaldCr) = study;
            else if (record.modality == "CT")
                m_doe.peterCt = study;
            else if (record.studyDescription == "Brain")
                m_doe.peterBrain = study;
            else if (record.studyDescription == "Brain-MRA")
                m_doe.peterMra = study;
            else if (record.studyDescription == "Carotids")
                m_doe.peterCarotid = study;
        }
        ASSERT_TRUE(m_doe.archibaldCt && m_doe.archibaldCr && m_doe.peterCt && m_doe.peterBrain && m_doe.peterMra &&
                    m_doe.peterCarotid);
        list->m_sourceKey = m_source.key;
        SetUpColumns();
    }

    // The series of a study as the local store gives them.
    std::vector<SERIES> SeriesOf(const StudyPtr& study)
    {
        std::vector<SERIES> series;
        EXPECT_TRUE(owner.services.GetStudySeries(study->GetStudy(), series));
        return series;
    }
    static void Change(const StudyPtr& study, const std::function<void(STUDY&)>& change) { study->Modify(change); }
    // The row of a top-level study; -1 when none.
    int TopRowOf(const StudyPtr& study) const
    {
        for (std::size_t row = 0; row < list->m_rows.size(); ++row)
            if (list->m_rows[row].study == study && list->m_rows[row].level == 0)
                return static_cast<int>(row);
        return -1;
    }
    int RelatedRowOf(const StudyPtr& study, int from) const
    {
        for (std::size_t row = static_cast<std::size_t>(from); row < list->m_rows.size(); ++row)
            if (list->m_rows[row].study == study && list->m_rows[row].level == 1)
                return static_cast<int>(row);
        return -1;
    }

    browsertest::DoeStudiesStore m_store;
    zodcm::StudiesSource m_source;
    ListPtr m_studies;
    DoeStudies m_doe;
};

}
