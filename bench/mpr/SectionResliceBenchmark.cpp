// A section of the oblique plane with normal (0.3, 0.5, 0.81) through the centre of a CT volume of
// 200 axial slices of 512 x 512 16-bit samples (pydicom's CT_small.dcm scaled up four times,
// slice k shifted circularly by k columns, CT_small's pixel spacing, slices 1.25 mm apart),
// written with DCMTK and filed through the import into a temporary store once per run:
// - CSection::Calculate with its item withdrawn from the section cache before every call, so
//   that every call samples (key, geometry, a new item, the volume cube's reslice over the
//   slices' lent frames, publishing), beside a plain single-threaded trilinear loop over the
//   same slices, plane and image size. Target: a ratio of 1.0 or below.
// - A second section of the same plane, which finds the first one's item in the cache, beside
//   one memcpy of that image. Target: a ratio of 0.1 or below.
// Before timing, the section's samples must equal the plain loop's within one stored unit
// wherever the plain loop's point lies inside the volume, and the second section must show the
// first one's pixels.
// Measured in the release build on 15 logical processors (the image is 611 x 709): the section
// 0.20 to 0.24 (0.65 to 0.77 ms against 3.0 to 3.3 ms) while the machine was otherwise quiet,
// but 0.7 to 1.6 while other builds kept most processors busy: the cube's reslice waits for the
// last of its 15 threads, and a descheduled one holds it up by a time slice. The cached section
// 0.079 to 0.090 (0.81 to 1.05 us against 11.2 to 12.4 us) while other builds ran. It was 0.155
// to 0.168 (1.78 to 1.90 us) while the plane geometry's SetCentered, which every computation
// runs, also one that finds its image in the cache, fitted both of its mappings to four point
// pairs (six linear solves, about 0.98 us); it now writes them down directly.
#include "bench/imagedata/AlternateTiming.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "core/threads/ProcessorTopology.h"
#include "imagedata/CacheItem.h"
#include "imagedata/CacheManager.h"
#include "mpr/sections/CSection.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Volume_C.h"
#include "tests/mpr/SectionScene.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace sectionreslicebench {

constexpr int kSourceSide = 128;
constexpr int kScale = 4;
constexpr int kSide = kSourceSide * kScale;
constexpr int kSlices = 200;
constexpr double kSliceGap = 1.25;
const zolib::Point3 kNormal{0.3, 0.5, 0.81};

using Slice = std::vector<std::uint16_t>;

// CT_small's signed samples scaled up by bilinear interpolation between pixel centres (clamped at
// the edges), then shifted circularly by `shift` columns; the stored bit patterns.
Slice ScaledUpSlice(const std::vector<std::int32_t>& source, int shift)
{
    std::vector<std::uint16_t> scaled(static_cast<std::size_t>(kSide) * kSide);
    const auto at = [&source](int column, int row) {
        column = std::clamp(column, 0, kSourceSide - 1);
        row = std::clamp(row, 0, kSourceSide - 1);
        return static_cast<double>(source[static_cast<std::size_t>(row) * kSourceSide + column]);
    };
    for (int y = 0; y < kSide; ++y) {
        const double v = (y + 0.5) / kScale - 0.5;
        const int v0 = static_cast<int>(std::floor(v));
        const double fv = v - v0;
        for (int x = 0; x < kSide; ++x) {
            const double u = (x + 0.5) / kScale - 0.5;
            const int u0 = static_cast<int>(std::floor(u));
            const double fu = u - u0;
            const double top = at(u0, v0) + (at(u0 + 1, v0) - at(u0, v0)) * fu;
            const double bottom = at(u0, v0 + 1) + (at(u0 + 1, v0 + 1) - at(u0, v0 + 1)) * fu;
            const auto value = static_cast<std::int16_t>(std::lround(top + (bottom - top) * fv));
            scaled[static_cast<std::size_t>(y) * kSide + (x + shift) % kSide] = static_cast<std::uint16_t>(value);
        }
    }
    return scaled;
}

std::string DecimalText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

// The number as the files carry it.
double AsWritten(double value)
{
    return std::strtod(DecimalText(value).c_str(), nullptr);
}

// Three points of a plane in the slices' index space (x along columns, y along rows, z from 0 at
// the first slice): the first sample, the last of the first row, the first of the last row.
struct IndexPlane {
    zolib::Point3 origin;
    zolib::Point3 rowEnd;
    zolib::Point3 columnEnd;
};

// The baseline: one thread, one sample after another, trilinear in double precision between the
// eight neighbouring voxels, truncated; 0 outside the volume.
void PlainTrilinear(const std::vector<Slice>& slices, const IndexPlane& plane, int width, int height,
                    std::uint16_t* out)
{
    const zolib::Point3 columnStep = width > 1 ? (plane.rowEnd - plane.origin) / (width - 1) : zolib::Point3();
    const zolib::Point3 rowStep = height > 1 ? (plane.columnEnd - plane.origin) / (height - 1) : zolib::Point3();
    constexpr double last = kSide - 1;
    constexpr double lastSlice = kSlices - 1;
    for (int r = 0; r < height; ++r) {
        const zolib::Point3 start = plane.origin + rowStep * r;
        std::uint16_t* line = out + static_cast<std::ptrdiff_t>(r) * width;
        for (int c = 0; c < width; ++c) {
            const double x = start.x + columnStep.x * c;
            const double y = start.y + columnStep.y * c;
            const double z = start.z + columnStep.z * c;
            if (x < 0 || y < 0 || z < 0 || x > last || y > last || z > lastSlice) {
                line[c] = 0;
                continue;
            }
            const int x0 = std::min(static_cast<int>(x), kSide - 2);
            const int y0 = std::min(static_cast<int>(y), kSide - 2);
            const int z0 = std::min(static_cast<int>(z), kSlices - 2);
            const double fx = x - x0;
            const double fy = y - y0;
            const double fz = z - z0;
            const std::size_t o = static_cast<std::size_t>(y0) * kSide + static_cast<std::size_t>(x0);
            double layer[2];
            for (int k = 0; k < 2; ++k) {
                const std::uint16_t* s = slices[static_cast<std::size_t>(z0 + k)].data();
                const double top = s[o] + fx * (s[o + 1] - s[o]);
                const double bottom = s[o + kSide] + fx * (s[o + kSide + 1] - s[o + kSide]);
                layer[k] = top + fy * (bottom - top);
            }
            line[c] = static_cast<std::uint16_t>(layer[0] + fz * (layer[1] - layer[0]));
        }
    }
}

// The volume filed and loaded, two sections over it and the plain loop's copy of its slices.
class ResliceScene : public mprtest::SectionScene {
public:
    ResliceScene() { failure = Build(); }
    ~ResliceScene() override = default;
    void TestBody() override {}

    // Withdraws the sampled section's item and marks the section dirty, so that its next
    // computation finds nothing and samples.
    void Withdraw()
    {
        if (const auto& item = sampled.GetImageItem())
            item->Release();
        sampled.MarkDirty();
    }

    bool ComputeSampled() { return sampled.Calculate(0, 0.0, nullptr, nullptr); }

    bool ComputePlain()
    {
        PlainTrilinear(slices, plane, width, height, plainImage.data());
        benchmark::DoNotOptimize(plainImage.data());
        return true;
    }

    // The second section of the plane, from the cache: the first one's pixels.
    bool ComputeHit()
    {
        second.MarkDirty();
        return second.Calculate(0, 0.0, nullptr, nullptr) && second.GetCachedPixels() == sampled.GetCachedPixels();
    }

    bool CopyImage()
    {
        std::memcpy(copy.data(), sampled.GetCachedPixels(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        return true;
    }

    // Publishes the sampled section's image again, for the second section to find.
    bool Publish()
    {
        Withdraw();
        return ComputeSampled() && sampled.GetImageItem() && sampled.GetImageItem()->IsCached();
    }

    std::string failure;
    mpr::CSection sampled;
    mpr::CSection second;
    int width = 0;
    int height = 0;

private:
    std::string Build()
    {
        DcmFileFormat source;
        if (source.loadFile(mprtest::kCtSmall.c_str()).bad())
            return "cannot read " + mprtest::kCtSmall;
        const Uint16* original = nullptr;
        unsigned long count = 0;
        if (source.getDataset()->findAndGetUint16Array(DCM_PixelData, original, &count).bad() ||
            count != static_cast<unsigned long>(kSourceSide) * kSourceSide)
            return "CT_small's pixel data";
        std::vector<std::int32_t> signedPixels(count);
        for (unsigned long i = 0; i < count; ++i)
            signedPixels[i] = static_cast<std::int16_t>(original[i]);
        double position[3] = {};
        for (unsigned long i = 0; i < 3; ++i)
            source.getDataset()->findAndGetFloat64(DCM_ImagePositionPatient, position[i], i);
        double spacing = 0.0;
        source.getDataset()->findAndGetFloat64(DCM_PixelSpacing, spacing, 0);

        const std::string root = "1.2.826.0.1.3680043.9.7433.213.9.";
        const std::string studyUid = root + "1";
        const std::string seriesUid = root + "2";
        std::vector<std::string> uids;
        for (int k = 0; k < kSlices; ++k) {
            const Slice stored = ScaledUpSlice(signedPixels, k);
            // The pipeline lends signed samples as unsigned ones offset by 0x8000: the plain loop
            // reads the values the section reads.
            Slice& lent = slices.emplace_back(stored.size());
            for (std::size_t i = 0; i < stored.size(); ++i)
                lent[i] = static_cast<std::uint16_t>(stored[i] ^ 0x8000u);
            DcmFileFormat file(source);
            DcmDataset& data = *file.getDataset();
            const std::string sopUid = root + "3." + std::to_string(k + 1);
            const double z = position[2] + k * kSliceGap;
            const std::string ipp = DecimalText(position[0]) + "\\" + DecimalText(position[1]) + "\\" + DecimalText(z);
            data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str());
            data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sopUid.c_str());
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(k + 1).c_str());
            data.putAndInsertString(DCM_ImagePositionPatient, ipp.c_str());
            data.putAndInsertString(DCM_SliceLocation, DecimalText(z).c_str());
            data.putAndInsertString(DCM_SliceThickness, "1.25");
            data.putAndInsertUint16(DCM_Rows, kSide);
            data.putAndInsertUint16(DCM_Columns, kSide);
            data.putAndInsertUint16Array(DCM_PixelData, stored.data(), static_cast<unsigned long>(stored.size()));
            const std::string path = raw.File("ct-" + std::to_string(k) + ".dcm");
            if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
                return "cannot write " + path;
            const auto object = Store(path);
            if (!object)
                return "the store refused " + path;
            uids.push_back(object->GetSOPInstanceUID());
            std::remove(path.c_str());
        }
        const importtest::SeriesPtr series = LoadOnlySeries(studyUid, uids);
        if (!series)
            return "the series did not load";

        mprtest::Bind(sampled, series);
        mprtest::Bind(second, series);
        if (sampled.GetVolume() == nullptr || sampled.GetSliceCount() != kSlices)
            return "no voxel volume over the 200 slices";
        const zolib::Plane oblique(sampled.GetVolumeObject()->GetCenter(), kNormal.Normalized());
        sampled.SetPlane(oblique);
        second.SetPlane(oblique);
        if (!ComputeSampled() || !sampled.GetImageItem() || !sampled.GetImageItem()->IsCached())
            return "the section was not computed into the cache";
        width = sampled.GetWidth();
        height = sampled.GetHeight();
        if (sampled.GetBytesPerSample() != 2 || sampled.GetCachedStride() < 2 * width)
            return "the section is not a 16-bit image";

        // The plane in index space: the program's patient coordinates are DICOM's with x and y
        // negated, and the slices' rows and columns run along DICOM's +x and +y.
        const zolib::Point3 first{-AsWritten(position[0]), -AsWritten(position[1]), AsWritten(position[2])};
        const auto toIndex = [&](const zolib::Point3& patient) {
            return zolib::Point3{(first.x - patient.x) / spacing, (first.y - patient.y) / spacing,
                                 (patient.z - first.z) / kSliceGap};
        };
        // The section's samples lie on the pixel centres of its plane geometry, whose (0, 0) and
        // (1, 1) are the outer corners of the first and last pixels.
        const zolib::Transformation3& imageToPatient = sampled.GetPlaneGeometry().GetImageToPatient();
        const double w = width;
        const double h = height;
        plane.origin = toIndex(imageToPatient.TransformPoint2({0.5 / w, 0.5 / h}));
        plane.rowEnd = toIndex(imageToPatient.TransformPoint2({(w - 0.5) / w, 0.5 / h}));
        plane.columnEnd = toIndex(imageToPatient.TransformPoint2({0.5 / w, (h - 0.5) / h}));
        plainImage.resize(static_cast<std::size_t>(width) * height);
        ComputePlain();
        if (std::string differs = CompareWithPlain(); !differs.empty())
            return differs;

        copy.resize(static_cast<std::size_t>(sampled.GetCachedStride()) * height);
        if (!ComputeHit())
            return "the second section of the plane did not find the first one's image";
        return {};
    }

    // Empty when the section's samples equal the plain loop's within one stored unit wherever
    // the plain loop's point lies inside the volume, and most of the image does.
    std::string CompareWithPlain() const
    {
        const zolib::Point3 columnStep = (plane.rowEnd - plane.origin) / (width - 1);
        const zolib::Point3 rowStep = (plane.columnEnd - plane.origin) / (height - 1);
        const double margin = 1e-6;
        long inside = 0;
        long nonZero = 0;
        for (int r = 0; r < height; ++r) {
            const std::uint8_t* line =
                sampled.GetCachedPixels() + static_cast<std::ptrdiff_t>(r) * sampled.GetCachedStride();
            for (int c = 0; c < width; ++c) {
                const zolib::Point3 p = plane.origin + rowStep * r + columnStep * c;
                if (p.x < margin || p.y < margin || p.z < margin || p.x > kSide - 1 - margin ||
                    p.y > kSide - 1 - margin || p.z > kSlices - 1 - margin)
                    continue;
                ++inside;
                std::uint16_t sectionValue = 0;
                std::memcpy(&sectionValue, line + 2 * c, sizeof sectionValue);
                const std::uint16_t plainValue = plainImage[static_cast<std::size_t>(r) * width + c];
                nonZero += plainValue != 0 ? 1 : 0;
                if (std::abs(static_cast<int>(sectionValue) - static_cast<int>(plainValue)) > 1)
                    return "sample (" + std::to_string(c) + ", " + std::to_string(r) + "): the section has " +
                           std::to_string(sectionValue) + ", the plain loop " + std::to_string(plainValue);
            }
        }
        if (inside * 4 < static_cast<long>(width) * height || nonZero * 2 < inside)
            return "the plane crosses too little of the volume: " + std::to_string(inside) + " samples inside";
        return {};
    }

    std::vector<Slice> slices;
    IndexPlane plane;
    std::vector<std::uint16_t> plainImage;
    std::vector<std::uint8_t> copy;
};

// Made on first use and kept to the end of the run: the volume is filed once for both
// comparisons. Everything the sections reach is made in its constructor, so it goes first.
ResliceScene& TheScene()
{
    static ResliceScene scene;
    return scene;
}

void SetCommonCounters(benchmark::State& state, const ResliceScene& scene)
{
    state.counters["threads"] = static_cast<double>(GetLogicalProcessorCount());
    state.counters["width"] = scene.width;
    state.counters["height"] = scene.height;
}

void ObliqueSectionBesidePlainTrilinearLoop(benchmark::State& state)
{
    ResliceScene& scene = TheScene();
    if (!scene.failure.empty()) {
        state.SkipWithError(scene.failure.c_str());
        return;
    }
    scene.Withdraw();
    QvBench::Alternate(
        state, "section", "plain_trilinear", [&] { return scene.ComputeSampled(); },
        [&] { return scene.ComputePlain(); }, [&] { scene.Withdraw(); });
    SetCommonCounters(state, scene);
}

void CachedSectionBesideImageCopy(benchmark::State& state)
{
    ResliceScene& scene = TheScene();
    if (!scene.failure.empty()) {
        state.SkipWithError(scene.failure.c_str());
        return;
    }
    if (!scene.Publish()) {
        state.SkipWithError("the section's image was not published again");
        return;
    }
    QvBench::Alternate(
        state, "cached_section", "memcpy", [&] { return scene.ComputeHit(); }, [&] { return scene.CopyImage(); });
    SetCommonCounters(state, scene);
}

BENCHMARK(ObliqueSectionBesidePlainTrilinearLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CachedSectionBesideImageCopy)->Unit(benchmark::kMicrosecond)->UseRealTime();

}
