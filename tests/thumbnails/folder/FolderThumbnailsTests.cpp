// The thumbnails of a folder of real files as the viewer shows them: pydicom's test files copied
// into a temporary folder, imported into the local store and opened, then shown by the palette
// of the main frame's thumbnails bar (vertical, separated series, every image, cells of 64). Every
// cell is read back from a PNG of the frame and compared with what its image's thumbnail graph
// gives.
#include "tests/studies/ImportTestSupport.h"
#include "tests/thumbnails/HeldWaveforms.h"
#include "tests/thumbnails/cellimage/CellCanvas.h"
#include "tests/thumbnails/services/MainFramePaletteScene.h"
#include "tests/thumbnails/viewer/CellReferences.h"

#include "objectmodel/Image.h"
#include "platform/gdi/Png.h"
#include "settings/CachedGetters.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/StudyContainerFactory.h"
#include "studies/ThumbnailStudyOrder.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowScreenshot.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace foldertest {
namespace {

using importtest::ObjectPtr;
using importtest::StudyPtr;
using GridPtr = CThmbStudyInfo::GridPtr;

// Pydicom's single-frame pictures in their transfer syntaxes (several files of one instance),
// and an ECG waveform. The segmentation and the deflated picture are copied and stored too, but
// the import opens no study for them, so they have no cell.
struct FolderFile {
    const char* name;
    bool shown;
};
const FolderFile kFiles[] = {
    {"CT_small.dcm", true},
    {"MR_small.dcm", true},
    {"MR_small_RLE.dcm", true},
    {"MR_small_implicit.dcm", true},
    {"MR_small_bigendian.dcm", true},
    {"MR_small_expb.dcm", true},
    {"MR_small_padded.dcm", true},
    {"MR_small_jpeg_ls_lossless.dcm", true},
    {"MR_small_jp2klossless.dcm", true},
    {"JPEG2000.dcm", true},
    {"JPEG-lossy.dcm", true},
    {"JPGExtended.dcm", true},
    {"SC_rgb_rle.dcm", true},
    {"SC_rgb_jpeg_dcmtk.dcm", true},
    {"SC_rgb_small_odd.dcm", true},
    {"SC_ybr_full_422_uncompressed.dcm", true},
    {"liver_1frame.dcm", false},
    {"image_dfl.dcm", false},
    {"waveform_ecg.dcm", true},
};

// The pixels of a PNG read back: 32-bit, top-down.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file)
    {
        std::string error;
        m_bitmap = platform::ReadPng(file, error);
        EXPECT_NE(m_bitmap, nullptr) << error;
        if (m_bitmap == nullptr || ::GetObjectW(m_bitmap, sizeof(m_description), &m_description) == 0)
            m_description = BITMAP{};
    }
    ~Picture()
    {
        if (m_bitmap != nullptr)
            ::DeleteObject(m_bitmap);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Holds(POINT point) const
    {
        return m_description.bmBits != nullptr && point.x >= 0 && point.y >= 0 && point.x < m_description.bmWidth &&
               point.y < std::abs(m_description.bmHeight);
    }
    COLORREF At(POINT point) const
    {
        const auto* bits = static_cast<const std::uint8_t*>(m_description.bmBits) +
                           std::size_t(point.y) * std::size_t(m_description.bmWidthBytes) + 4 * std::size_t(point.x);
        return RGB(bits[2], bits[1], bits[0]);
    }

private:
    HBITMAP m_bitmap = nullptr;
    BITMAP m_description{};
};

// The caption's rectangle in cell-bitmap coordinates (the interior's top-left at 0, 0), within
// the interior.
RECT CaptionRect(const std::wstring& caption, const RECT& interior)
{
    if (caption.empty())
        return RECT{};
    CRect clipped;
    clipped.IntersectRect(CRect(thumbnailsviewer::CaptionArea(caption)),
                          CRect(0, 0, interior.right - interior.left, interior.bottom - interior.top));
    return clipped;
}

class FolderThumbnails : public importtest::ImportFixture {
protected:
    void SetUp() override
    {
        WriteSetting(L"ThumbnailsMode", 1);      // Separated
        WriteSetting(L"ThumbnailsImageMode", 1); // every image
        WriteSetting(L"ThumbnailsSize", 64);
        StudyContainerFactory factory;
        factory.waveforms = [](Study_C&) { return std::make_unique<thumbnailstest::HeldWaveforms>(); };
        StudyContainerFactory::Register(std::move(factory));
    }
    // The viewer once the studies are open: the import's workers tell the frame windows of the
    // thread they were started from, which must not wait for them meanwhile.
    ::testing::AssertionResult ShowViewer()
    {
        ::testing::AssertionResult loaded = viewer.Load();
        if (!loaded)
            return loaded;
        viewer.Services().SetVertical(*viewer.shown, true);
        // Room for the blocks: the frame as tall as the screen, the bar floating beside it wide
        // enough for several cells a row.
        viewer.frame->MoveWindow(0, 0, 1280, 1024);
        viewer.bar->FloatPane(CRect(200, 0, 620, 1000), DM_RECT);
        qvtest::DrainQueue();
        return ::testing::AssertionSuccess();
    }
    void TearDown() override
    {
        viewer.Destroy();
        OpenStudies().RemoveAllStudies();
        StudyContainerFactory::Register({});
        for (const std::wstring& entry : m_written)
            Profile::DeleteValue(L"Settings", entry.c_str());
        Settings::ResetCache();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    void WriteSetting(const wchar_t* entry, int value)
    {
        ASSERT_TRUE(Profile::WriteInt(L"Settings", entry, value));
        m_written.emplace_back(entry);
        Settings::ResetCache();
    }

    // The files copied into the folder, filed into the store and loaded, study by study; the
    // shown files, each of which the store must take. Several files of one instance are all
    // filed: the store keeps the record of the file filed last, and the import opens the
    // instance once.
    std::vector<std::filesystem::path> ImportFolder()
    {
        m_folder = std::filesystem::temp_directory_path() / ("thumbnail-folder-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        for (const FolderFile& file : kFiles)
            std::filesystem::copy_file(studytest::kPydicom + file.name, m_folder / file.name,
                                       std::filesystem::copy_options::overwrite_existing);
        std::vector<std::filesystem::path> taken;
        std::map<std::string, std::vector<std::string>> instancesOfStudy;
        for (const FolderFile& listed : kFiles) {
            const char* name = listed.name;
            const ObjectPtr object = Store((m_folder / name).string());
            if (object == nullptr) {
                if (listed.shown)
                    ADD_FAILURE() << "the store refused " << name;
                continue;
            }
            if (listed.shown)
                taken.push_back(m_folder / name);
            instancesOfStudy[object->GetStudyInstanceUID()].push_back(object->GetSOPInstanceUID());
        }
        CDICOMServices services(nullptr, nullptr);
        for (const auto& [study, instances] : instancesOfStudy) {
            EXPECT_TRUE(services.LoadStudyObjects(study, instances, nullptr)) << study;
            // Loaded from the store, as the study loader leaves a study it finished.
            if (const StudyPtr open = OpenStudies().FindStudy(study)) {
                open->BeginLoading({}, true);
                open->FinishLoading(utility::intrusive_ptr<IStudyJob>(new paletteblockstest::FinishedJob()));
            }
        }
        return taken;
    }

    // Whether the palette has no load planned or running, and no grid waits for one.
    bool Settled(CThumbnailPaletteWnd& palette)
    {
        {
            std::lock_guard lock(palette.m_planLock);
            if (!palette.m_plannedTasks.empty() || !palette.m_currentObjectTask.m_request.IsEmpty() ||
                !palette.m_imageTasks.empty())
                return false;
        }
        for (const GridPtr& grid : AllGrids(palette)) {
            if (!grid->GetWaitingCells().empty() || grid->IsLoadTimerRunning())
                return false;
        }
        return true;
    }

    // Paints, serves the queue and ticks the grids' load timers until nothing is planned, waiting
    // for the next message between turns. The patience is long for the sanitizer build, which
    // decodes the compressed files slowly.
    bool PumpUntilSettled(CThumbnailPaletteWnd& palette)
    {
        return qvtest::PumpUntil(
            [&] {
                ::RedrawWindow(qvtest::TopLevelOf(palette.m_hWnd), nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                qvtest::DrainQueue();
                for (const GridPtr& grid : AllGrids(palette)) {
                    if (grid->IsLoadTimerRunning())
                        grid->SendMessage(WM_TIMER, 1, 0);
                }
                qvtest::DrainQueue();
                return Settled(palette);
            },
            std::chrono::seconds(60));
    }

    static std::vector<GridPtr> AllGrids(CThumbnailPaletteWnd& palette)
    {
        std::vector<GridPtr> grids;
        for (CThmbStudyInfo* block : palette.m_blocks) {
            for (const GridPtr& grid : block->GridsWhere([](const GridPtr&) { return true; }))
                grids.push_back(grid);
        }
        return grids;
    }

    servicestest::ViewerPalette viewer;
    std::filesystem::path m_folder;
    std::vector<std::wstring> m_written;
};

// DCMTK's count of distinct instances per series among the pictures of the files.
std::map<std::string, std::set<std::string>> InstancesPerSeries(const std::vector<std::filesystem::path>& files)
{
    std::map<std::string, std::set<std::string>> instances;
    for (const std::filesystem::path& path : files) {
        DcmFileFormat file;
        if (file.loadFile(path.c_str()).bad())
            continue;
        DcmDataset& data = *file.getDataset();
        if (!data.tagExists(DCM_PixelData))
            continue;
        OFString series;
        OFString instance;
        data.findAndGetOFString(DCM_SeriesInstanceUID, series);
        data.findAndGetOFString(DCM_SOPInstanceUID, instance);
        instances[series.c_str()].insert(instance.c_str());
    }
    return instances;
}

TEST_F(FolderThumbnails, EveryImageOfTheFolderHasOneCellShowingItsThumbnailGraph)
{
    const std::vector<std::filesystem::path> taken = ImportFolder();
    const auto shown = std::count_if(std::begin(kFiles), std::end(kFiles), [](const FolderFile& f) { return f.shown; });
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(shown)) << "the store takes every shown file";
    ASSERT_TRUE(ShowViewer());
    CThumbnailPaletteWnd& palette = *viewer.shown;
    viewer.Services().UpdateStudies(palette, true);
    ASSERT_TRUE(PumpUntilSettled(palette)) << "loading never settled";

    // One block per open study, in the settings' study order.
    const auto open = OpenStudies().GetStudies();
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(palette.m_blocks.size(), open->size());
    for (std::size_t index = 1; index < palette.m_blocks.size(); ++index)
        EXPECT_FALSE(ThumbnailStudyOrder::Less(palette.m_blocks[index]->m_study, palette.m_blocks[index - 1]->m_study))
            << "block " << index;

    // Every image one cell, in its series' grid.
    const auto expected = InstancesPerSeries(taken);
    std::map<std::string, std::size_t> cellsPerSeries;
    for (const GridPtr& grid : AllGrids(palette)) {
        const auto record = grid->GetGridInfo();
        if (record == nullptr || record->GetKind() != CThumbGridInfo::kSeriesGrid || record->GetSeries() == nullptr)
            continue;
        const std::string series = record->GetSeries()->GetSeriesUID();
        EXPECT_EQ(grid->GetShownCount(), grid->GetItemCount()) << series << ": every image a cell";
        cellsPerSeries[series] += static_cast<std::size_t>(grid->GetShownCount());
    }
    std::map<std::string, std::size_t> expectedCounts;
    for (const auto& [series, instances] : expected)
        expectedCounts[series] = instances.size();
    EXPECT_EQ(cellsPerSeries, expectedCounts);

    // The frame as the screen shows it, scrolled block by block so that every cell is seen once.
    const Settings::Colour waveBackground = Settings::GetWaveformBackgroundHiColor();
    const Settings::Colour waveColour = Settings::GetWaveformWaveColor();
    int checkedCells = 0;
    int waveformCells = 0;
    std::set<std::pair<const CThumbGrid*, int>> seen;
    for (int page = 0; page < 32; ++page) {
        const std::filesystem::path png =
            qvtest::BesideThisProgram(("folder_thumbnails_" + std::to_string(page) + ".png").c_str());
        // The floating bar's own top-level window.
        const HWND top = qvtest::TopLevelOf(palette.m_hWnd);
        ::RedrawWindow(top, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        qvtest::DrainQueue();
        std::string error;
        ASSERT_TRUE(viewer.m_host->SaveWindowScreenshot(top, png, error)) << error;
        const Picture picture(png);
        RECT frameRect{};
        ::GetWindowRect(top, &frameRect);
        CRect paletteRect;
        palette.GetWindowRect(&paletteRect);
        CRect barRect;
        viewer.bar->GetWindowRect(&barRect);
        paletteRect.IntersectRect(&paletteRect, &barRect);

        for (const GridPtr& grid : AllGrids(palette)) {
            if (grid->m_hWnd == nullptr || ::IsWindowVisible(grid->m_hWnd) == FALSE)
                continue;
            for (int item = 0; item < grid->GetItemCount(); ++item) {
                RECT cell{};
                if (!grid->GetItemRect(item, cell) || seen.count({grid.get(), item}) != 0)
                    continue;
                CRect onScreen(cell);
                grid->ClientToScreen(&onScreen);
                CRect inside;
                if (!inside.IntersectRect(&onScreen, &paletteRect) || inside != onScreen)
                    continue; // not wholly in view on this page
                seen.insert({grid.get(), item});
                const RECT interior{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
                const int width = interior.right - interior.left;
                const int height = interior.bottom - interior.top;
                CThumbItemInfo info = grid->GetItem(item);
                const ThumbObjectInfo description = info.GetObjectInfo();
                const RECT caption = CaptionRect(description.caption, interior);
                const POINT origin{onScreen.left + 1 - frameRect.left, onScreen.top + 1 - frameRect.top};
                auto shownAt = [&](int x, int y) { return picture.At(POINT{origin.x + x, origin.y + y}); };
                auto inCaption = [&](int x, int y) {
                    return x >= caption.left && x < caption.right && y >= caption.top && y < caption.bottom;
                };
                ASSERT_TRUE(picture.Holds(origin));
                SCOPED_TRACE(::testing::Message() << "cell " << item << " of " << description.caption.size()
                                                  << "-character caption, type " << int(description.type));
                if (description.type == ThumbObjectType::Waveform) {
                    ++waveformCells;
                    int background = 0;
                    int trace = 0;
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x) {
                            if (inCaption(x, y))
                                continue;
                            const COLORREF pixel = shownAt(x, y);
                            background += pixel == waveBackground ? 1 : 0;
                            trace += pixel == waveColour ? 1 : 0;
                        }
                    EXPECT_GT(background, width * height / 2) << "the light background";
                    EXPECT_GT(trace, width / 2) << "a trace in the wave colour";
                    continue;
                }
                ASSERT_NE(description.image, nullptr);
                const auto graph =
                    description.image->GetCachedGraph(description.image->GetRepresentativeFrame(), grid->GetCellSize());
                ASSERT_NE(graph, nullptr) << "the cell's image keeps its thumbnail graph";
                graph->SetCurrentFrame(description.image->GetRepresentativeFrame());
                cellimagetest::CellCanvas expectedCell(width, height);
                cellimagetest::DrawExpectedCell(*graph, expectedCell, expectedCell.Area());
                int differing = 0;
                int lit = 0;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x) {
                        const COLORREF pixel = shownAt(x, y);
                        lit += pixel != RGB(0, 0, 0) ? 1 : 0;
                        if (!inCaption(x, y) && pixel != expectedCell.At(x, y))
                            ++differing;
                    }
                EXPECT_EQ(differing, 0) << "every pixel outside the caption is the graph's";
                EXPECT_GT(lit, width * height / 8) << "not black";
                ++checkedCells;
            }
        }
        // The next page: the palette scrolled by its client height, until its end.
        CRect client;
        palette.GetClientRect(&client);
        const int before = palette.m_scrollPos;
        palette.m_anchorStudy = nullptr;
        palette.m_scrollPos = before + client.Height() / 2;
        palette.UpdateScrollRange();
        if (palette.m_scrollPos == before)
            break;
        palette.InvalidateFrom(0);
        palette.Invalidate(TRUE);
        ASSERT_TRUE(PumpUntilSettled(palette));
    }
    std::size_t images = 0;
    for (const auto& [series, count] : cellsPerSeries)
        images += count;
    EXPECT_EQ(static_cast<std::size_t>(checkedCells), images) << "every image cell was seen";
    EXPECT_EQ(waveformCells, 1);
}

}
}
