// The studies list of the search page over a local store of 100,000 studies, each case timed in
// turn with its baseline in one loop:
//   - a search as the page's worker runs it (a new list, the local search of the empty query, the
//     list published for the local store's source) and the list's reload of its 100,000 rows,
//     beside the catalogue's own search of the same query;
//   - a header click on the patient name (the refill sorting the 100,000 studies, ascending and
//     descending in turn), beside the same catalogue search;
//   - a full paint of the 1920 x 1080 list with one study expanded, with the headless host's
//     composition of the screen, beside the plain owner-data list view of the same size and
//     columns painting the same cell texts;
//   - a type-ahead character that matches no row (every row is examined), beside the catalogue's
//     folded-name search of the same prefix.
#include "bench/imagedata/AlternateTiming.h"
#include "bench/ui/PaintBenchSupport.h"
#include "browser/list/CStudiesListCtrl.h"
#include "browser/list/StudiesListOwner.h"
#include "dicom/StudiesList.h"
#include "dicom/StudiesSource.h"
#include "dicom/StudiesSourceKey.h"
#include "dicom/StudyQuery.h"
#include "localstudies/Catalogue.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/FaceName.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/DicomListState.h"
#include "studies/CDICOMServices.h"
#include "studies/StudiesSourceRegistry.h"
#include "tests/browser/ManyStudiesStore.h"
#include "tests/platform/mfc/CurrentResourceModule.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr UINT kListId = 11007;
constexpr std::size_t kStudies = 100000;
constexpr int kPatientNameKind = 2;
// Cell texts kept for the plain list: more rows than a 1080-pixel list shows.
constexpr int kTextRows = 200;

const zodcm::StudiesSourceKey kLocalStore(zodcm::StudiesSourceKey::kLocalStudies);

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "studies list benchmark: %s\n", what);
    std::abort();
}

// The page: the list's owner over the local store, with its own services, as the search page is.
class Page : public CWnd, public StudiesListOwner {
public:
    Page() : m_services(nullptr, nullptr) {}
    zodcm::StudiesSourceKey GetSourceKey() const override { return kLocalStore; }
    CDICOMServices& GetServices() override { return m_services; }
    void OpenSelected() override {}

private:
    CDICOMServices m_services;
};

// The plain list's owner: item stages at each paint, and the kept cell texts on request.
class PlainOwner : public paintbench::ItemStageOwner {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == LVN_GETDISPINFOW) {
                auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
                if ((info->item.mask & LVIF_TEXT) != 0 && info->item.cchTextMax > 0) {
                    const std::wstring* text = Text(info->item.iItem, info->item.iSubItem);
                    std::swprintf(info->item.pszText, static_cast<std::size_t>(info->item.cchTextMax), L"%ls",
                                  text != nullptr ? text->c_str() : L"");
                }
                return 0;
            }
        }
        return ItemStageOwner::WindowProc(message, wParam, lParam);
    }
    const std::wstring* Text(int row, int column) const
    {
        if (row < 0 || row >= static_cast<int>(texts.size()) || column < 0 ||
            column >= static_cast<int>(texts[static_cast<std::size_t>(row)].size()))
            return nullptr;
        return &texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

    // By row, then by visible column.
    std::vector<std::vector<std::wstring>> texts;
};

// One scene for every case: two 1920 x 1080 monitors, the studies list on the first and the plain
// list on the second, over the store installed as the application's.
struct Scene {
    std::shared_ptr<platform::DisplayHeadless> host =
        platform::UseHeadlessDisplay({{{0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, true},
                                      {{kWidth, 0, 2 * kWidth, kHeight}, {kWidth, 0, 2 * kWidth, kHeight}, false}});
    paintbench::EnglishPack pack;
    mfctest::CurrentResourceModule current{pack.module};
    browsertest::ManyStudiesStore& store = browsertest::ManyStudiesStore::Get();
    browsertest::ManyStudiesStore::Installation installation{store};
    std::unique_ptr<LocalStudies::Catalogue> catalogue;
    Page page;
    CStudiesListCtrl list{&page};
    CFont font;
    PlainOwner plainOwner;
    HWND plain = nullptr;
    std::string listName;

    Scene()
    {
        platform::RegisterControlClasses();
        std::string error;
        catalogue = LocalStudies::Catalogue::Open(store.GetRoot(), error);
        if (!catalogue)
            Fail(error.c_str());
        zodcm::StudiesSource source;
        if (!StudiesSourceRegistry::FindSource(kLocalStore, source, false))
            Fail("no local store source");
        listName = source.GetIdentity();
        if (!page.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                           kHeight, nullptr, nullptr))
            Fail("no page window");
        constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                 LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
        if (!list.CreateEx(0, L"SysListView32", L"", kStyle, 0, 0, kWidth, kHeight, page.GetSafeHwnd(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId))))
            Fail("no studies list");
        // The page's list font.
        LOGFONTW face{};
        if (GetGlobalData().fontRegular.GetSafeHandle() != nullptr &&
            GetGlobalData().fontRegular.GetLogFont(&face) != 0) {
            platform::SetFaceName(face, "Arial Unicode MS");
            if (font.CreateFontIndirect(&face))
                list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
        }
        list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
        list.SetupColumns(nullptr, nullptr, false);
        if (!plainOwner.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, kWidth, 0,
                                 kWidth, kHeight, nullptr, nullptr))
            Fail("no plain list owner");
        plain = CreateWindowExW(0, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 0, 0,
                                kWidth, kHeight, plainOwner.GetSafeHwnd(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
        if (plain == nullptr)
            Fail("no plain list");
        // The same face and size, so that both lists show as many rows.
        SendMessageW(plain, WM_SETFONT, list.SendMessage(WM_GETFONT, 0, 0), FALSE);
    }

    void SetSortKey(int key) const { Settings::SetDicomListSortColumn(listName, key); }

    // The search page's work function, then the list's reload: the rows of a fresh list.
    bool SearchAndList()
    {
        zodcm::StudiesSource source;
        StudiesSourceRegistry::FindSource(kLocalStore, source, false);
        StudiesSourceRegistry::SetStudiesList(kLocalStore, nullptr);
        const utility::intrusive_ptr<DicomServices::StudiesList> found(new DicomServices::StudiesList());
        page.GetServices().SearchLocalStudies(source, found, StudyQuery{});
        StudiesSourceRegistry::SetStudiesList(kLocalStore, found);
        list.Reload(true);
        return list.m_rows.size() == kStudies;
    }

    bool CatalogueSearch(const StudyQuery& query, std::size_t expected)
    {
        std::vector<STUDY> found;
        return catalogue->Search(query, true, nullptr, found) && found.size() == expected;
    }

    // Listed once, in list order; the later cases start from here.
    void EnsureListed()
    {
        SetSortKey(0);
        if (list.m_rows.size() != kStudies && !SearchAndList())
            Fail("the search did not list every study");
    }

    // A click on the header item of the patient name, as the header notifies its list.
    void ClickNameHeader()
    {
        NMLISTVIEW click{};
        click.hdr.hwndFrom = list.GetSafeHwnd();
        click.hdr.idFrom = kListId;
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = list.ColumnToVisible(kPatientNameKind);
        page.SendMessage(WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&click));
    }

    // Opens the first study near the top whose patient has more studies (its related rows and
    // its series list), else the top study.
    void ExpandOneStudy()
    {
        std::map<std::string, int> studiesOfPatient;
        for (const STUDY& record : store.Records())
            ++studiesOfPatient[record.patientID];
        int chosen = 0;
        for (int row = 0; row < 20 && row < static_cast<int>(list.m_rows.size()); ++row) {
            std::string patient;
            list.m_rows[static_cast<std::size_t>(row)].study->Read(
                [&](const STUDY& record) { patient = record.patientID; });
            if (studiesOfPatient[patient] > 1) {
                chosen = row;
                break;
            }
        }
        if (!list.ExpandRow(chosen))
            Fail("no study expanded");
        list.SetItemCount(static_cast<int>(list.m_rows.size()));
    }

    // The plain list gets the studies list's columns (widths in display order) and the texts of
    // its top rows.
    void CopyVisibleCells()
    {
        while (SendMessageW(plain, LVM_DELETECOLUMN, 0, 0) != 0) {
        }
        const int columns = list.GetHeaderCtrl()->GetItemCount();
        std::vector<int> order(static_cast<std::size_t>(columns));
        list.GetColumnOrderArray(order.data(), columns);
        for (int position = 0; position < columns; ++position) {
            LVCOLUMNW record{};
            record.mask = LVCF_TEXT | LVCF_WIDTH;
            record.pszText = const_cast<LPWSTR>(L"Field");
            record.cx = list.GetColumnWidth(order[static_cast<std::size_t>(position)]);
            SendMessageW(plain, LVM_INSERTCOLUMNW, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&record));
        }
        plainOwner.texts.assign(kTextRows, std::vector<std::wstring>(static_cast<std::size_t>(columns)));
        for (int row = 0; row < kTextRows; ++row) {
            for (int position = 0; position < columns; ++position) {
                const int kind = list.VisibleToColumn(order[static_cast<std::size_t>(position)]);
                plainOwner.texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(position)] =
                    list.GetCellText(row, kind < 0 ? -kind : kind);
            }
        }
        SendMessageW(plain, LVM_SETITEMCOUNT, static_cast<WPARAM>(list.m_rows.size()), 0);
    }

    bool PaintAndPresent(HWND window)
    {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
        POINT origin{};
        const HBITMAP screen = host->ComposeScreen(origin);
        benchmark::DoNotOptimize(screen);
        const bool composed = screen != nullptr;
        DeleteObject(screen);
        return composed;
    }
};

Scene& TheScene()
{
    // Left to the end of the process with its windows: the store it lists is removed then.
    static Scene* scene = new Scene;
    return *scene;
}

void SearchAndListBesideCatalogueSearch(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.SetSortKey(0);
    QvBench::Alternate(
        state, "search_and_list", "catalogue_search", [&] { return scene.SearchAndList(); },
        [&] { return scene.CatalogueSearch(StudyQuery{}, kStudies); });
    state.counters["rows"] = static_cast<double>(scene.list.m_rows.size());
}

void SortByNameBesideCatalogueSearch(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.EnsureListed();
    QvBench::Alternate(
        state, "header_click_sort", "catalogue_search",
        [&] {
            scene.ClickNameHeader();
            const int key = Settings::GetDicomListSortColumn(scene.listName);
            return (key == kPatientNameKind || key == -kPatientNameKind) && scene.list.m_sortKey == key &&
                   scene.list.m_rows.size() == kStudies;
        },
        [&] { return scene.CatalogueSearch(StudyQuery{}, kStudies); });
    scene.SetSortKey(0);
    scene.list.Reload(true);
}

void PaintBesidePlainList(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.EnsureListed();
    scene.ExpandOneStudy();
    scene.CopyVisibleCells();
    UpdateWindow(scene.page.GetSafeHwnd());
    UpdateWindow(scene.plainOwner.GetSafeHwnd());
    QvBench::Alternate(
        state, "studies_list_paint", "plain_list_paint",
        [&] { return scene.PaintAndPresent(scene.list.GetSafeHwnd()); },
        [&] { return scene.PaintAndPresent(scene.plain); });
    state.counters["rows"] = static_cast<double>(scene.list.m_rows.size());
    // For a look at what both lists drew: the screen as a PNG in QV_SCREENSHOT_DIR when it is set.
    if (const char* folder = std::getenv("QV_SCREENSHOT_DIR")) {
        std::string error;
        if (!scene.host->SaveScreenshot(std::filesystem::path(folder) / "studies-list-bench.png", error))
            std::fprintf(stderr, "no screenshot: %s\n", error.c_str());
    }
    scene.list.Reload(true);
}

void TypeAheadMissBesideFoldedNameSearch(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.EnsureListed();
    const HWND list = scene.list.GetSafeHwnd();
    StudyQuery query;
    query.patientName = "Z*"; // no family name begins with Z
    QvBench::Alternate(
        state, "type_ahead_miss", "folded_name_search",
        [&] {
            SendMessageW(list, WM_CHAR, L'z', 0);
            return scene.list.m_typedText == L"z" && scene.list.GetNextItem(-1, LVNI_SELECTED) < 0;
        },
        [&] { return scene.CatalogueSearch(query, 0); },
        // The type-ahead's timer ends the typed prefix, as it would half a second later.
        [&] { SendMessageW(list, WM_TIMER, CStudiesListCtrl::kTypeAheadTimerId, 0); });
}

}

BENCHMARK(SearchAndListBesideCatalogueSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(SortByNameBesideCatalogueSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintBesidePlainList)->Unit(benchmark::kMillisecond);
BENCHMARK(TypeAheadMissBesideFoldedNameSearch)->Unit(benchmark::kMillisecond);
