// Reslicing a 256 x 256 x 256 16-bit ramp volume along 100 oblique planes: the volume cube
// (rows shared out over threads) against a plain single-threaded trilinear loop over the same
// slices, in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "objectmodel/CGenericVolumeCube.h"

using zolib::Point3;

namespace {

// Every index stays in plain int arithmetic: the largest, kSize * kSize, is 65536. The code also
// takes the volume to be a cube, since one constant bounds x, y and z alike.
constexpr int kSize = 256;
constexpr int kPlaneCount = 100;
constexpr int kOutput = 256;

struct Volume {
    std::vector<std::vector<std::uint16_t>> slices;
    std::vector<const void*> pointers;
    // Members are destroyed in reverse order, so the cube goes before the pixel buffers whose
    // addresses it was given.
    std::unique_ptr<zolib::CGenericVolumeCube> cube = zolib::CreateVolumeCube(16);

    Volume()
    {
        zolib::VolumeSliceList list;
        list.rows = kSize;
        list.columns = kSize;
        for (int z = 0; z < kSize; ++z) {
            // Slice z maps the unit square onto [0, 255]^2 at height z.
            const double m[16] = {kSize - 1, 0, 0, 0, 0, kSize - 1, 0, 0, 0, 0, 1, double(z), 0, 0, 0, 1};
            list.slices.emplace_back(zolib::Transformation3(m));
            std::vector<std::uint16_t> pixels(static_cast<std::size_t>(kSize * kSize));
            // The ramp peaks at 40 * 255 + 70 * 255 + 120 * 255 = 58650, which still fits 16 bits.
            // Larger factors or a larger kSize could wrap and put jumps into data that is meant to
            // be linear.
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    pixels[static_cast<std::size_t>(y * kSize + x)] = static_cast<std::uint16_t>(40 * x + 70 * y + 120 * z);
            slices.push_back(std::move(pixels));
        }
        if (!cube->Prepare(list))
            std::abort();
        // The addresses are collected in z order, matching list.slices, and only once every slice
        // holds its final pixels. Resizing a slice later would leave its pointer dangling.
        for (const auto& s : slices)
            pointers.push_back(s.data());
        if (!cube->BindSliceBuffers(pointers.data()))
            std::abort();
    }
};

struct ObliquePlane {
    Point3 origin;
    Point3 rowEnd;
    Point3 columnEnd;
};

std::vector<ObliquePlane> MakePlanes()
{
    std::vector<ObliquePlane> planes;
    const Point3 centre(127.5, 127.5, 127.5);
    for (int k = 0; k < kPlaneCount; ++k) {
        // Tilt runs from 0.2 to 1.289 radians, so no plane is parallel to the slices and each one
        // cuts across many of them.
        const double tilt = 0.2 + 1.1 * k / kPlaneCount;
        const double turn = 0.37 * k;
        const Point3 normal(std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt));
        // A helper nearly parallel to the normal would make the cross product almost zero and its
        // normalized direction unstable. The first 23 planes (k up to 22, where cos(0.442) =
        // 0.904) therefore use the x axis, the rest the z axis.
        const Point3 helper = std::fabs(normal.z) < 0.9 ? Point3(0, 0, 1) : Point3(1, 0, 0);
        // Half an edge is 127, just inside the 127.5 from centre to face, but a corner lies about
        // 179.6 from the centre and can fall outside the volume.
        const Point3 u = Point3::Cross(helper, normal).Normalized() * 127.0;
        const Point3 v = Point3::Cross(normal, u).Normalized() * 127.0;
        planes.push_back({centre - u - v, centre + u - v, centre - u + v});
    }
    return planes;
}

Volume& SharedVolume()
{
    // Built on the first call and shared by both benchmarks, which fetch it before their timed
    // loops so that filling the volume isn't measured.
    static Volume volume;
    return volume;
}

// The baseline: patient coordinates are index coordinates here, slice z at height z.
void PlainTrilinear(const Volume& volume, const ObliquePlane& plane, std::uint16_t* out)
{
    // Dividing by kOutput - 1 puts the last pixel exactly on rowEnd: an edge of 254 over 255 steps
    // gives about 0.996 per pixel.
    const Point3 columnStep = (plane.rowEnd - plane.origin) / (kOutput - 1);
    const Point3 rowStep = (plane.columnEnd - plane.origin) / (kOutput - 1);
    for (int r = 0; r < kOutput; ++r) {
        for (int c = 0; c < kOutput; ++c) {
            const Point3 p = plane.origin + rowStep * r + columnStep * c;
            if (p.x < 0 || p.y < 0 || p.z < 0 || p.x > kSize - 1 || p.y > kSize - 1 || p.z > kSize - 1) {
                out[r * kOutput + c] = 0;
                continue;
            }
            // The clamp keeps the upper neighbour in range on the far face: p.x = 255 gives x0 =
            // 254 and fx = 1, which reads column 255 and not 256. Truncation equals floor here
            // because negative coordinates were rejected above.
            const int x0 = std::min(static_cast<int>(p.x), kSize - 2);
            const int y0 = std::min(static_cast<int>(p.y), kSize - 2);
            const int z0 = std::min(static_cast<int>(p.z), kSize - 2);
            const double fx = p.x - x0;
            const double fy = p.y - y0;
            const double fz = p.z - z0;
            double layer[2];
            for (int k = 0; k < 2; ++k) {
                const std::uint16_t* s = volume.slices[static_cast<std::size_t>(z0 + k)].data();
                const std::size_t o = static_cast<std::size_t>(y0 * kSize + x0);
                const double top = s[o] + fx * (s[o + 1] - s[o]);
                const double bottom = s[o + kSize] + fx * (s[o + kSize + 1] - s[o + kSize]);
                layer[k] = top + fy * (bottom - top);
            }
            // The fraction is cut off, not rounded. At (10.5, 20.25, 30.5) the layers are 5437.5
            // and 5557.5, their midpoint is 5497.5, and 5497 is stored.
            out[r * kOutput + c] = static_cast<std::uint16_t>(layer[0] + fz * (layer[1] - layer[0]));
        }
    }
}

void BM_VolumeCubeReslice(benchmark::State& state)
{
    Volume& volume = SharedVolume();
    const std::vector<ObliquePlane> planes = MakePlanes();
    std::vector<std::uint16_t> out(kOutput * kOutput);
    for (auto _ : state) {
        for (const ObliquePlane& plane : planes) {
            // The stride is in bytes, two per pixel, and the origin comes last here although it is
            // first in ObliquePlane.
            if (!volume.cube->Reslice(kOutput, kOutput, out.data(), kOutput * 2, nullptr, 0, plane.rowEnd,
                                      plane.columnEnd, plane.origin))
                state.SkipWithError("reslice failed");
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPlaneCount * kOutput * kOutput);
}

void BM_PlainTrilinearLoop(benchmark::State& state)
{
    Volume& volume = SharedVolume();
    const std::vector<ObliquePlane> planes = MakePlanes();
    std::vector<std::uint16_t> out(kOutput * kOutput);
    for (auto _ : state) {
        for (const ObliquePlane& plane : planes) {
            PlainTrilinear(volume, plane, out.data());
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPlaneCount * kOutput * kOutput);
}

// Wall time is used because the cube's work is shared out over threads, whose CPU time the calling
// thread's clock would miss.
BENCHMARK(BM_VolumeCubeReslice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainTrilinearLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}
