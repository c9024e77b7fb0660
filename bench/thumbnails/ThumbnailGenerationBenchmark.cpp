// The thumbnails of a series of 500 images of 512 x 512 16-bit MONOCHROME2 pixels (8 x 8 blocks
// of sharply different values that also spell the image's number, at a window fixed in the
// files), written with the DCMTK API and filed in a temporary store: each round builds the 500
// cells' thumbnail graphs at cell size 66 and computes their output frames
// (CThumbGrid::GetThumbnailGraph with a first drawing), beside, in the same loop, the toolkit's
// DicomImage on the same 500 files (setWindow with the image's window, createScaledImage to
// 64 x 64, getOutputData(8)). Between rounds the images drop their kept graphs and their decoded
// frames (a new frame source each). Two runs: objects whose stored thumbnails were written at
// filing, whose graphs show those (the ratio should stay at 0.3 or below), and objects without,
// decoded in full (at 1.0 or below). The grid's side reads the pixels where the filing described
// them and never parses a file again; the toolkit parses each file in every round. Before
// timing, every thumbnail must lie within 2 grey levels of the toolkit's scaled image at the
// same window, while its own image moved by one pixel, or the next image, must lie further off;
// and the timed rounds must still show what the run names.
// Measured in the release build: stored thumbnails 0.022 (6.0 ms against 268 ms a round),
// decoded in full 0.059 (16.9 ms against 286 ms); the largest difference 0 grey levels, a moved
// or swapped thumbnail 131.
#include "bench/imagedata/AlternateTiming.h"
#include "imagedata/Graph.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/Thumbnail.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "tests/views/frames/FramePhantom.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace thumbnailgenerationbench {

constexpr int kImages = 500;
constexpr int kSide = 512;
constexpr int kCell = 66;
constexpr unsigned kThumbnail = kCell - 2;
constexpr unsigned long kScaled = kThumbnail;

// Blocks of 8 x 8 pixels, one pixel each of the 64 x 64 thumbnail, whose grey levels at the
// files' fixed window jump by at least 60 between neighbouring blocks; the first row of blocks
// spells the image's number in nine bits (black or white), so that no two images are alike. A
// thumbnail moved by one pixel either way, or another image's, is off by far more than 2 levels.
constexpr int kBlock = kSide / static_cast<int>(kThumbnail);
constexpr int kNumberBits = 9;
const char* const kWindowCentre = "2048";
const char* const kWindowWidth = "4096";

std::uint16_t BlockValue(int image, int x, int y)
{
    const int column = x / kBlock;
    const int row = y / kBlock;
    int grey = (column * 67 + row * 131 + image * 29) % 256;
    if (row == 0 && column < kNumberBits)
        grey = ((image >> column) & 1) != 0 ? 255 : 0;
    // The middle of the raw values that the window maps to that grey level.
    return static_cast<std::uint16_t>(grey * 16 + 8);
}

// The 500 phantom files, written once for both runs.
struct PhantomFiles {
    PhantomFiles()
    {
        for (int i = 0; i < kImages; ++i) {
            framestest::PhantomSpec spec;
            spec.frames = 1;
            spec.columns = kSide;
            spec.rows = kSide;
            spec.value = [i](int, int x, int y) { return BlockValue(i, x, y); };
            spec.windowCentre = kWindowCentre;
            spec.windowWidth = kWindowWidth;
            const std::string path = framestest::WritePhantom(store, "blocks-" + std::to_string(i) + ".dcm", spec);
            if (path.empty())
                return;
            paths.push_back(path);
        }
    }
    qvtest::TemporaryStore store;
    std::vector<std::string> paths;
};

PhantomFiles& Files()
{
    static PhantomFiles files;
    return files;
}

// One image of the series with what renews its frame source.
struct FiledImage {
    utility::intrusive_ptr<Slice_C> slice;
    utility::intrusive_ptr<LocalStudies::DicomObject> object;
    std::unique_ptr<qvtest::DicomSourceInput> input;
    std::string path;
    double centre = 0;
    double width = 0;
};

// The files filed in a store of their own as one series; with `storedThumbnails` each object
// also gets its stored thumbnails, as the import writes them.
class FiledSeries {
public:
    explicit FiledSeries(bool storedThumbnails)
    {
        ImageData::SetMemoryBudgets(std::uint64_t{1} << 30, std::uint64_t{1} << 30, std::uint64_t{1} << 30);
        m_series = odm::SeriesBase_C::Create(nullptr);
        m_series->SetModality("OT");
        for (const std::string& path : Files().paths) {
            FiledImage filed;
            filed.path = path;
            filed.object = m_store.Add(path);
            if (!filed.object)
                return;
            auto input = qvtest::DescribeStoredObject(*filed.object);
            if (!input)
                return;
            filed.input = std::make_unique<qvtest::DicomSourceInput>(std::move(*input));
            filed.slice =
                Slice_C::Create(utility::intrusive_ptr<LocalStudies::IDicomObject>(filed.object.get()), nullptr);
            const std::string uid = filed.object->GetSOPInstanceUID();
            filed.slice->SetInstanceKey({uid, -1, 1});
            filed.slice->SetSopInstanceKey({uid, -1, 1});
            filed.slice->SetFrameIndex(0);
            filed.slice->SetColumns(kSide);
            filed.slice->SetRows(kSide);
            filed.slice->SetFrameSource(qvtest::CreateSource(*filed.object, *filed.input));
            filed.slice->FinishImport();
            if (m_series->AddImage(utility::intrusive_ptr<odm::Image>(filed.slice), false) < 0)
                return;
            if (storedThumbnails)
                filed.slice->EnsureThumbnails(0);
            const ImageData::WindowLevelPreset window = filed.slice->GetCurrentWindowLevelPreset(false);
            filed.centre = window.centre;
            filed.width = window.width;
            m_images.push_back(std::move(filed));
        }
        m_record = utility::intrusive_ptr<CThumbGridInfo>(
            new CThumbGridInfo(nullptr, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
        m_record->SetSeries(m_series);
        m_grid = utility::intrusive_ptr<CThumbGrid>(new CThumbGrid(nullptr, m_record, CThumbGrid::kImageModeAll));
        m_grid->SetGridSize(1, 1, kCell);
        for (const FiledImage& filed : m_images)
            m_infos.push_back(CThumbItemInfo(utility::intrusive_ptr<odm::Image>(filed.slice)).GetObjectInfo());
        m_ready = m_images.size() == static_cast<std::size_t>(kImages);
    }
    ~FiledSeries()
    {
        m_infos.clear();
        m_images.clear();
        if (m_series)
            m_series->Clear();
    }
    FiledSeries(const FiledSeries&) = delete;
    FiledSeries& operator=(const FiledSeries&) = delete;

    bool IsReady() const { return m_ready; }
    // Whether every kept graph shows its object's stored thumbnail.
    bool UsesStoredThumbnails()
    {
        for (FiledImage& filed : m_images) {
            const utility::intrusive_ptr<ImageData::Graph> graph =
                filed.slice->GetCachedGraph(filed.slice->GetRepresentativeFrame(), kCell);
            auto* stage =
                graph ? dynamic_cast<ImageData::Thumbnail*>(graph->GetStage(ImageData::kStageThumbnail)) : nullptr;
            if (stage == nullptr || stage->GetCachedThumbnail() == nullptr)
                return false;
        }
        return true;
    }

    // Every image's thumbnail graph built anew and its output computed.
    bool BuildThumbnails()
    {
        for (const ThumbObjectInfo& info : m_infos) {
            const utility::intrusive_ptr<ImageData::Graph> graph = m_grid->GetThumbnailGraph(info, true);
            if (!graph || !graph->GetOutputFrame().IsValid())
                return false;
        }
        return true;
    }
    // The toolkit on the same files, each at its image's window.
    bool ToolkitThumbnails() const
    {
        for (const FiledImage& filed : m_images) {
            DicomImage image(filed.path.c_str());
            if (image.getStatus() != EIS_Normal)
                return false;
            image.setWindow(filed.centre, filed.width);
            const std::unique_ptr<DicomImage> scaled(image.createScaledImage(kScaled, kScaled, 1, 0));
            if (!scaled || scaled->getOutputData(8) == nullptr)
                return false;
        }
        return true;
    }
    // The kept graphs and the decoded frames go: each image gets a new frame source.
    void DropGraphsAndFrames()
    {
        for (FiledImage& filed : m_images) {
            filed.slice->SetCachedGraph(nullptr, -1);
            filed.slice->SetFrameSource(qvtest::CreateSource(*filed.object, *filed.input));
        }
    }

    // How far the thumbnails lie from the toolkit's scaled images, in grey levels.
    struct Differences {
        // The largest difference between a thumbnail and its own image's; -1 when one of them
        // cannot be had.
        int largest = -1;
        // The smallest, over the images, of the largest difference between a thumbnail and its own
        // image's moved by one row or column, or the next image's: what a moved or swapped
        // thumbnail would show.
        int faultSeen = -1;
    };
    Differences Compare()
    {
        Differences result;
        int largest = 0;
        int faultSeen = 255;
        std::vector<int> previous;
        for (std::size_t i = 0; i < m_images.size(); ++i) {
            std::vector<int> thumbnail = ThumbnailGreys(m_infos[i]);
            std::vector<int> expected = ToolkitGreys(m_images[i]);
            if (thumbnail.empty() || expected.empty())
                return result;
            int movedRow = 0;
            int movedColumn = 0;
            for (unsigned y = 0; y < kThumbnail; ++y) {
                for (unsigned x = 0; x < kThumbnail; ++x) {
                    const int grey = thumbnail[y * kThumbnail + x];
                    largest = std::max(largest, std::abs(grey - expected[y * kThumbnail + x]));
                    if (y + 1 < kThumbnail)
                        movedRow = std::max(movedRow, std::abs(grey - expected[(y + 1) * kThumbnail + x]));
                    if (x + 1 < kThumbnail)
                        movedColumn = std::max(movedColumn, std::abs(grey - expected[y * kThumbnail + x + 1]));
                }
            }
            faultSeen = std::min({faultSeen, movedRow, movedColumn});
            if (!previous.empty()) {
                int swapped = 0;
                for (std::size_t k = 0; k < expected.size(); ++k)
                    swapped = std::max(swapped, std::abs(previous[k] - expected[k]));
                faultSeen = std::min(faultSeen, swapped);
            }
            previous = std::move(thumbnail);
        }
        result.largest = largest;
        result.faultSeen = faultSeen;
        return result;
    }

private:
    // The thumbnail of a first drawing as grey levels, row by row; empty when there is none of
    // the expected size and depth.
    std::vector<int> ThumbnailGreys(const ThumbObjectInfo& info)
    {
        const utility::intrusive_ptr<ImageData::Graph> graph = m_grid->GetThumbnailGraph(info, true);
        const ImageData::FrameData frame = graph ? graph->GetOutputFrame() : ImageData::FrameData();
        const BITMAPINFO256* header = graph ? graph->GetDisplayBitmapInfo(false) : nullptr;
        const unsigned bits = header != nullptr ? header->bmiHeader.biBitCount : 0;
        if (!frame.IsValid() || (bits != 8 && bits != 24 && bits != 32) || graph->GetOutputWidth() != kThumbnail ||
            graph->GetOutputHeight() != kThumbnail)
            return {};
        std::vector<int> greys;
        greys.reserve(kThumbnail * kThumbnail);
        for (unsigned y = 0; y < kThumbnail; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + y * graph->GetOutputRowStride();
            for (unsigned x = 0; x < kThumbnail; ++x) {
                // An 8-bit output through its palette, a wider one by its blue, green and red.
                if (bits == 8) {
                    const RGBQUAD entry = header->bmiColors[row[x]];
                    greys.push_back((entry.rgbRed + entry.rgbGreen + entry.rgbBlue + 1) / 3);
                } else {
                    const std::uint8_t* pixel = row + x * (bits / 8);
                    greys.push_back((pixel[0] + pixel[1] + pixel[2] + 1) / 3);
                }
            }
        }
        return greys;
    }
    // The toolkit's scaled image at the image's window; empty when it cannot be had.
    static std::vector<int> ToolkitGreys(const FiledImage& filed)
    {
        DicomImage image(filed.path.c_str());
        image.setWindow(filed.centre, filed.width);
        const std::unique_ptr<DicomImage> scaled(image.createScaledImage(kScaled, kScaled, 1, 0));
        const auto* pixels = scaled ? static_cast<const std::uint8_t*>(scaled->getOutputData(8)) : nullptr;
        if (pixels == nullptr)
            return {};
        return std::vector<int>(pixels, pixels + kThumbnail * kThumbnail);
    }

    qvtest::TemporaryStore m_store;
    utility::intrusive_ptr<odm::SeriesBase_C> m_series;
    std::vector<FiledImage> m_images;
    std::vector<ThumbObjectInfo> m_infos;
    utility::intrusive_ptr<CThumbGridInfo> m_record;
    utility::intrusive_ptr<CThumbGrid> m_grid;
    bool m_ready = false;
};

// The allocator's thresholds fixed for the process. Left to adjust themselves, they follow the
// largest blocks freed so far, so the toolkit's rounds took twice as long (580 ms against 270 ms)
// when nothing had yet freed a decoded frame, as when the decoded run ran alone, than after the
// stored-thumbnail run's filing had: the same work timed under different allocator states.
void FixAllocatorThresholds()
{
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 64 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;
    (void)fixed;
}

void Run(benchmark::State& state, bool storedThumbnails)
{
    FixAllocatorThresholds();
    FiledSeries series(storedThumbnails);
    if (!series.IsReady()) {
        state.SkipWithError("the series could not be filed");
        return;
    }
    const FiledSeries::Differences differences = series.Compare();
    const int difference = differences.largest;
    if (difference < 0 || difference > 2) {
        state.SkipWithError(("a thumbnail differs from the toolkit's by " + std::to_string(difference)).c_str());
        return;
    }
    if (differences.faultSeen <= 2) {
        state.SkipWithError("the check would not see a thumbnail moved by one pixel or another image's");
        return;
    }
    if (series.UsesStoredThumbnails() != storedThumbnails) {
        state.SkipWithError("the thumbnails were not made from what the run names");
        return;
    }
    state.counters["largest_difference"] = difference;
    state.counters["moved_or_swapped_difference"] = differences.faultSeen;
    // The timed rounds build over new frame sources: they must still take what the run names.
    series.DropGraphsAndFrames();
    if (!series.BuildThumbnails() || series.UsesStoredThumbnails() != storedThumbnails) {
        state.SkipWithError("after new frame sources the thumbnails were not made from what the run names");
        return;
    }
    series.DropGraphsAndFrames();
    bool asNamed = true;
    QvBench::Alternate(
        state, "grid", "toolkit", [&] { return series.BuildThumbnails(); }, [&] { return series.ToolkitThumbnails(); },
        [&] {
            asNamed = asNamed && series.UsesStoredThumbnails() == storedThumbnails;
            series.DropGraphsAndFrames();
        });
    if (!asNamed)
        state.SkipWithError("a timed round made the thumbnails from something else than the run names");
}

void StoredThumbnails(benchmark::State& state)
{
    Run(state, true);
}

void DecodedInFull(benchmark::State& state)
{
    Run(state, false);
}

BENCHMARK(StoredThumbnails)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DecodedInFull)->Unit(benchmark::kMillisecond)->Iterations(5);

}
