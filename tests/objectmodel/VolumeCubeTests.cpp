#include "objectmodel/CGenericVolumeCube.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/objectmodel/TestFiles.h"

using zolib::CGenericVolumeCube;
using zolib::Point3;
using zolib::VolumeSlice;
using zolib::VolumeSliceList;

namespace {

// A stack of parallel slices in an orthonormal frame (u along the columns, v along the rows,
// n = u x v) whose voxels hold the ramp value = a i + b j + c s + d, with i the column, j the
// row and s the slice position along n in millimetres. Everything here is the test's own
// arithmetic, independent of the cube.
struct RampStack {
    Point3 origin;
    Point3 u;
    Point3 v;
    Point3 n;
    double columnSpacing;
    double rowSpacing;
    int columns;
    int rows;
    double a, b, c, d;
    std::vector<double> positions;

    double ValueAt(double i, double j, double s) const { return a * i + b * j + c * s + d; }

    Point3 PatientOf(double i, double j, double s) const
    {
        return origin + u * (i * columnSpacing) + v * (j * rowSpacing) + n * s;
    }

    double ValueAtPatient(const Point3& p) const
    {
        const Point3 r = p - origin;
        return ValueAt(Point3::Dot(r, u) / columnSpacing, Point3::Dot(r, v) / rowSpacing, Point3::Dot(r, n));
    }

    VolumeSliceList MakeList(int fillValue) const
    {
        VolumeSliceList list;
        list.rows = rows;
        list.columns = columns;
        list.fillValue = fillValue;
        for (double s : positions) {
            const Point3 first = PatientOf(0, 0, s);
            const Point3 alongRow = PatientOf(columns - 1, 0, s) - first;
            const Point3 alongColumn = PatientOf(0, rows - 1, s) - first;
            const double m[16] = {alongRow.x, alongColumn.x, n.x, first.x,  //
                                  alongRow.y, alongColumn.y, n.y, first.y,  //
                                  alongRow.z, alongColumn.z, n.z, first.z,  //
                                  0, 0, 0, 1};
            list.slices.emplace_back(zolib::Transformation3(m));
        }
        return list;
    }

    template <typename Voxel>
    std::vector<std::vector<Voxel>> MakeBuffers(const std::vector<double>& order) const
    {
        std::vector<std::vector<Voxel>> buffers;
        for (double s : order) {
            std::vector<Voxel> pixels(static_cast<std::size_t>(columns * rows));
            for (int j = 0; j < rows; ++j)
                for (int i = 0; i < columns; ++i)
                    pixels[static_cast<std::size_t>(j * columns + i)] = static_cast<Voxel>(std::lround(ValueAt(i, j, s)));
            buffers.push_back(std::move(pixels));
        }
        return buffers;
    }
};

RampStack ObliqueStack(std::vector<double> positions, double a, double b, double c, double d, int columns, int rows)
{
    // A frame turned about two axes, so that no index axis lines up with a patient axis.
    const Point3 u = Point3(0.8, 0.6, 0).Normalized();
    const Point3 w = Point3(-0.6 * 0.9, 0.8 * 0.9, std::sqrt(1 - 0.81));
    const Point3 v = (w - u * Point3::Dot(w, u)).Normalized();
    const Point3 n = Point3::Cross(u, v).Normalized();
    return {{-40, 25, 310}, u, v, n, 0.7, 0.9, columns, rows, a, b, c, d, std::move(positions)};
}

// The slice positions in the order the prepared list holds them (rising along n).
std::vector<double> PreparedOrder(const RampStack& stack, const VolumeSliceList& list)
{
    std::vector<double> order;
    for (const VolumeSlice& slice : list.slices)
        order.push_back(Point3::Dot(slice.unitToPatient.TransformPoint2({0, 0}) - stack.origin, stack.n));
    return order;
}

template <typename Voxel>
struct BoundCube {
    std::unique_ptr<CGenericVolumeCube> cube;
    VolumeSliceList list;
    std::vector<std::vector<Voxel>> buffers;
    std::vector<const void*> pointers;

    BoundCube(const RampStack& stack, int fillValue)
        : cube(zolib::CreateVolumeCube(sizeof(Voxel) * 8)), list(stack.MakeList(fillValue))
    {
        EXPECT_TRUE(cube->Prepare(list));
        buffers = stack.MakeBuffers<Voxel>(PreparedOrder(stack, list));
        for (const auto& b : buffers)
            pointers.push_back(b.data());
        EXPECT_TRUE(cube->BindSliceBuffers(pointers.data()));
    }
};

struct Plane3 {
    Point3 origin;
    Point3 rowEnd;
    Point3 columnEnd;
};

template <typename Voxel>
void ExpectRampOnPlanes(const RampStack& stack, const std::vector<Plane3>& planes)
{
    BoundCube<Voxel> bound(stack, 0);
    const int width = 37;
    const int height = 29;
    for (std::size_t k = 0; k < planes.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "plane " << k);
        const Plane3& plane = planes[k];
        std::vector<Voxel> out(static_cast<std::size_t>(width * height));
        std::vector<std::uint8_t> mask(static_cast<std::size_t>(width * height), 7);
        for (std::uint8_t* m : {static_cast<std::uint8_t*>(nullptr), mask.data()}) {
            ASSERT_TRUE(bound.cube->Reslice(width, height, out.data(), width * int(sizeof(Voxel)), m, width,
                                            plane.rowEnd, plane.columnEnd, plane.origin));
            for (int r = 0; r < height; ++r) {
                for (int col = 0; col < width; ++col) {
                    const Point3 p = plane.origin + (plane.rowEnd - plane.origin) * (double(col) / (width - 1)) +
                                     (plane.columnEnd - plane.origin) * (double(r) / (height - 1));
                    const double expected = stack.ValueAtPatient(p);
                    const double actual = out[static_cast<std::size_t>(r * width + col)];
                    // Truncation takes up to one unit; rounding in the positions a hair more.
                    ASSERT_LE(std::fabs(actual - expected), 1.0 + 1e-6) << "row " << r << " column " << col;
                    if (m) {
                        ASSERT_EQ(mask[static_cast<std::size_t>(r * width + col)], 1);
                    }
                }
            }
        }
    }
}

std::vector<Plane3> ObliquePlanesInside(const RampStack& s, double firstPosition, double lastPosition)
{
    const double mid = (firstPosition + lastPosition) / 2;
    const double span = lastPosition - firstPosition;
    const double i1 = s.columns - 1;
    const double j1 = s.rows - 1;
    // Each plane's fourth corner, rowEnd + columnEnd - origin, stays inside the stack too.
    return {
        // Tilted across all slices.
        {s.PatientOf(1, 1, firstPosition + 0.1 * span), s.PatientOf(i1 - 1, 2, mid), s.PatientOf(2, j1 - 1, mid)},
        // Steep, nearly along the stack.
        {s.PatientOf(0.5, 0.5, firstPosition), s.PatientOf(i1 - 0.5, 0.5, lastPosition - 0.01),
         s.PatientOf(0.5, j1 - 0.5, firstPosition + 0.01)},
        // Parallel to the slices but between two of them.
        {s.PatientOf(0, 0, mid + 0.37), s.PatientOf(i1, 0, mid + 0.37), s.PatientOf(0, j1, mid + 0.37)},
        // Parallel and turned within the slice plane, on the full extent of the last row and column.
        {s.PatientOf(i1, 0, firstPosition + 0.25 * span), s.PatientOf(i1, j1, firstPosition + 0.25 * span),
         s.PatientOf(0, 0, firstPosition + 0.25 * span)},
    };
}

TEST(VolumeCube, RegularRampStacksResliceToTheRamp)
{
    const RampStack eightBit = ObliqueStack({0, 2.5, 5, 7.5, 10, 12.5}, 3, 5, 6, 4, 16, 12);
    ExpectRampOnPlanes<std::uint8_t>(eightBit, ObliquePlanesInside(eightBit, 0, 12.5));
    const RampStack sixteenBit = ObliqueStack({0, 3, 6, 9, 12, 15, 18}, 101, 307, 211, 17, 64, 48);
    ExpectRampOnPlanes<std::uint16_t>(sixteenBit, ObliquePlanesInside(sixteenBit, 0, 18));
}

TEST(VolumeCube, IrregularRampStacksResliceToTheRamp)
{
    const RampStack eightBit = ObliqueStack({0, 2, 3, 7, 8, 10}, 3, 5, 9, 1, 16, 12);
    ExpectRampOnPlanes<std::uint8_t>(eightBit, ObliquePlanesInside(eightBit, 0, 10));
    // Given falling along the normal, so that Prepare turns the list round.
    const RampStack sixteenBit = ObliqueStack({30, 27.5, 21, 20, 12, 4.5, 0}, 99, 301, 203, 13, 64, 48);
    ExpectRampOnPlanes<std::uint16_t>(sixteenBit, ObliquePlanesInside(sixteenBit, 0, 30));
}

TEST(VolumeCube, RegularStackOfTwoSlices)
{
    const RampStack stack = ObliqueStack({0, 5}, 1, 1, 1, 0, 8, 8);
    auto cube = zolib::CreateVolumeCube(16);
    VolumeSliceList list = stack.MakeList(0);
    ASSERT_TRUE(cube->Prepare(list));
    EXPECT_TRUE(cube->IsRegular());
    EXPECT_DOUBLE_EQ(cube->GetSliceSpacing(), 5);
    EXPECT_EQ(cube->GetSliceCount(), 2);
    EXPECT_EQ(cube->GetColumns(), 8);
    EXPECT_EQ(cube->GetRows(), 8);
    // Corners 0 to 3 on the last slice, 4 to 7 on the first, unit corners (0,0) (0,1) (1,1) (1,0).
    const Point3 expected[8] = {stack.PatientOf(0, 0, 5), stack.PatientOf(0, 7, 5), stack.PatientOf(7, 7, 5),
                                stack.PatientOf(7, 0, 5), stack.PatientOf(0, 0, 0), stack.PatientOf(0, 7, 0),
                                stack.PatientOf(7, 7, 0), stack.PatientOf(7, 0, 0)};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(Point3::Distance(cube->GetCorner(k), expected[k]), 0, 1e-9);
    }
    EXPECT_TRUE(cube->Prepare(list));  // a second call answers at once
}

TEST(VolumeCube, IrregularStackIsResampledOnTheSmallestSpacing)
{
    // Slices at 0, 1, 2 and 4 hold the constant values 0, 100, 200 and 400: the grid position 3
    // blends the last two slices half and half.
    RampStack stack = ObliqueStack({0, 1, 2, 4}, 0, 0, 100, 0, 8, 6);
    BoundCube<std::uint16_t> bound(stack, 0);
    EXPECT_FALSE(bound.cube->IsRegular());
    EXPECT_EQ(bound.cube->GetSliceSpacing(), 0);
    EXPECT_EQ(bound.cube->GetSliceCount(), 5);
    for (int position = 0; position <= 4; ++position) {
        SCOPED_TRACE(position);
        std::uint16_t out[8 * 6];
        ASSERT_TRUE(bound.cube->Reslice(8, 6, out, 16, nullptr, 0, stack.PatientOf(7, 0, position),
                                        stack.PatientOf(0, 5, position), stack.PatientOf(0, 0, position)));
        // Truncation may take one unit off a blend that rounding leaves a hair below.
        for (std::uint16_t value : out)
            ASSERT_NEAR(value, 100 * position, 1);
    }
}

TEST(VolumeCube, ListGivenAgainstTheNormalComesBackReversed)
{
    const RampStack stack = ObliqueStack({6, 4, 2, 0}, 1, 1, 1, 0, 4, 4);
    auto cube = zolib::CreateVolumeCube(8);
    VolumeSliceList list = stack.MakeList(0);
    ASSERT_TRUE(cube->Prepare(list));
    const std::vector<double> order = PreparedOrder(stack, list);
    ASSERT_EQ(order.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(order[i], 2.0 * i, 1e-9);
    // Positions along the normal rise, so the plane offsets d fall along the list.
    for (std::size_t i = 1; i < list.slices.size(); ++i)
        EXPECT_LT(list.slices[i].plane.D(), list.slices[i - 1].plane.D());
}

TEST(VolumeCube, PlaneOfAStoredSliceReadsThatSliceAloneAndAFractionBetweenBlends)
{
    // Two slices 10 apart with the values 0 and 100. On the first slice, within a hundredth of a
    // spacing, the fast path reads the slice alone; three tenths of the way it interpolates.
    const RampStack stack = ObliqueStack({0, 10}, 0, 0, 10, 0, 8, 8);
    BoundCube<std::uint8_t> bound(stack, 0);
    struct Case {
        double position;
        int value;
    };
    const Case cases[] = {{0, 0}, {0.05, 0}, {3, 30}, {9.95, 100}, {10, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        std::uint8_t out[64];
        ASSERT_TRUE(bound.cube->Reslice(8, 8, out, 8, nullptr, 0, stack.PatientOf(7, 0, c.position),
                                        stack.PatientOf(0, 7, c.position), stack.PatientOf(0, 0, c.position)));
        for (std::uint8_t value : out)
            ASSERT_EQ(value, c.value);
    }
}

TEST(VolumeCube, OutsideTheVolumeTheFillValueIsWrittenAndMasked)
{
    const RampStack stack = ObliqueStack({0, 1, 2}, 1, 1, 1, 10, 8, 8);
    BoundCube<std::uint16_t> bound(stack, 0x12345);  // only the low 16 bits are written
    std::uint16_t out[64];
    std::uint8_t mask[64];
    std::memset(mask, 9, sizeof mask);
    // Parallel to the slices but beyond the last one, with and without a mask.
    for (std::uint8_t* m : {mask, static_cast<std::uint8_t*>(nullptr)}) {
        ASSERT_TRUE(bound.cube->Reslice(8, 8, out, 16, m, 8, stack.PatientOf(7, 0, 50), stack.PatientOf(0, 7, 50),
                                        stack.PatientOf(0, 0, 50)));
        for (std::uint16_t value : out)
            ASSERT_EQ(value, 0x2345);
    }
    for (std::uint8_t value : mask)
        ASSERT_EQ(value, 0);
    // Half in, half out: samples beside the slices are filled and masked out.
    ASSERT_TRUE(bound.cube->Reslice(8, 8, out, 16, mask, 8, stack.PatientOf(14, 0, 1), stack.PatientOf(0, 7, 1),
                                    stack.PatientOf(0, 0, 1)));
    for (int r = 0; r < 8; ++r) {
        for (int col = 0; col < 8; ++col) {
            const bool inside = col * 2 <= 7;
            EXPECT_EQ(mask[r * 8 + col], inside ? 1 : 0);
            EXPECT_EQ(out[r * 8 + col], inside ? 2 * col + r + 1 + 10 : 0x2345);
        }
    }
}

TEST(VolumeCube, RowsStartAtTheStrideAndTheVoxelWidthIsKept)
{
    const RampStack stack = ObliqueStack({0, 1}, 10, 20, 0, 5, 4, 3);
    for (int bits : {8, 16}) {
        SCOPED_TRACE(bits);
        auto cube = zolib::CreateVolumeCube(bits);
        VolumeSliceList list = stack.MakeList(0);
        ASSERT_TRUE(cube->Prepare(list));
        const int bytes = bits / 8;
        std::vector<std::vector<std::uint8_t>> buffers;
        std::vector<const void*> pointers;
        for (int k = 0; k < 2; ++k) {
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(4 * 3 * bytes));
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 4; ++i) {
                    const int value = 10 * i + 20 * j + 5;
                    if (bytes == 1) {
                        pixels[static_cast<std::size_t>(j * 4 + i)] = static_cast<std::uint8_t>(value);
                    } else {
                        const auto wide = static_cast<std::uint16_t>(value);
                        std::memcpy(&pixels[static_cast<std::size_t>((j * 4 + i) * 2)], &wide, 2);
                    }
                }
            }
            buffers.push_back(std::move(pixels));
        }
        pointers.reserve(buffers.size());
        for (const auto& b : buffers)
            pointers.push_back(b.data());
        ASSERT_TRUE(cube->BindSliceBuffers(pointers.data()));
        const int stride = 4 * bytes + 6;
        std::vector<std::uint8_t> out(static_cast<std::size_t>(3 * stride), 0xEE);
        ASSERT_TRUE(cube->Reslice(4, 3, out.data(), stride, nullptr, 0, stack.PatientOf(3, 0, 0),
                                  stack.PatientOf(0, 2, 0), stack.PatientOf(0, 0, 0)));
        for (int r = 0; r < 3; ++r) {
            for (int i = 0; i < 4; ++i) {
                int value = 0;
                std::memcpy(&value, &out[static_cast<std::size_t>(r * stride + i * bytes)], static_cast<std::size_t>(bytes));
                EXPECT_EQ(value, 10 * i + 20 * r + 5);
            }
            for (int pad = 4 * bytes; pad < stride; ++pad)
                EXPECT_EQ(out[static_cast<std::size_t>(r * stride + pad)], 0xEE);
        }
        EXPECT_TRUE(cube->UnbindSliceBuffers());
        EXPECT_FALSE(cube->Reslice(4, 3, out.data(), stride, nullptr, 0, stack.PatientOf(3, 0, 0),
                                   stack.PatientOf(0, 2, 0), stack.PatientOf(0, 0, 0)));
    }
}

TEST(VolumeCube, SlicesAtOneOrNearlyOnePositionAreRefused)
{
    struct Case {
        const char* name;
        std::vector<double> positions;
    };
    const Case cases[] = {
        {"one slice", {0}},
        {"two at one place", {3, 3}},
        {"a repeated slice", {0, 1, 1, 2}},
        {"a thousandth of a millimetre apart", {0, 0.0001, 50}},
        {"a grid too long for the stack", {0, 0.01, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cube = zolib::CreateVolumeCube(16);
        VolumeSliceList list = ObliqueStack(c.positions, 1, 1, 1, 0, 4, 4).MakeList(0);
        EXPECT_FALSE(cube->Prepare(list));
        std::uint16_t out[16];
        EXPECT_FALSE(cube->Reslice(4, 4, out, 8, nullptr, 0, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}));
    }
}

TEST(VolumeCube, OutputsOfOneColumnOrRowSampleAtTheOrigin)
{
    const RampStack stack = ObliqueStack({0, 1, 2, 3}, 10, 20, 30, 1, 8, 8);
    BoundCube<std::uint16_t> bound(stack, 0);
    std::uint16_t column[5];
    ASSERT_TRUE(bound.cube->Reslice(1, 5, column, 2, nullptr, 0, stack.PatientOf(7, 0, 1), stack.PatientOf(2, 4, 1),
                                    stack.PatientOf(2, 0, 1)));
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(column[r], 10 * 2 + 20 * r + 30 + 1);
    std::uint16_t row[4];
    ASSERT_TRUE(bound.cube->Reslice(4, 1, row, 8, nullptr, 0, stack.PatientOf(3, 3, 2), stack.PatientOf(0, 7, 2),
                                    stack.PatientOf(0, 3, 2)));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(row[i], 10 * i + 20 * 3 + 60 + 1);
    EXPECT_FALSE(bound.cube->Reslice(0, 4, row, 8, nullptr, 0, {}, {}, {}));
}

// Four CT slices with gaps of 202.5, 1.25 and 1.25 mm, read with the toolkit.
TEST(VolumeCube, IrregularCtStackReturnsEachStoredSliceInItsPlane)
{
    const char* names[] = {"17106", "17136", "17166", "17196"};
    VolumeSliceList list;
    std::vector<std::vector<std::uint16_t>> pixels;
    std::vector<Point3> origins;
    std::vector<Point3> rowEnds;
    std::vector<Point3> columnEnds;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        DcmFileFormat file;
        ASSERT_TRUE(file.loadFile(objectmodeltest::PydicomFile(std::string("dicomdirtests/77654033/CT2/") + name).c_str()).good());
        DcmDataset& data = *file.getDataset();
        Float64 p[3];
        Float64 o[6];
        Float64 spacing[2];
        for (unsigned long i = 0; i < 3; ++i)
            ASSERT_TRUE(data.findAndGetFloat64(DCM_ImagePositionPatient, p[i], i).good());
        for (unsigned long i = 0; i < 6; ++i)
            ASSERT_TRUE(data.findAndGetFloat64(DCM_ImageOrientationPatient, o[i], i).good());
        for (unsigned long i = 0; i < 2; ++i)
            ASSERT_TRUE(data.findAndGetFloat64(DCM_PixelSpacing, spacing[i], i).good());
        Uint16 rows = 0;
        Uint16 columns = 0;
        ASSERT_TRUE(data.findAndGetUint16(DCM_Rows, rows).good());
        ASSERT_TRUE(data.findAndGetUint16(DCM_Columns, columns).good());
        const Uint16* values = nullptr;
        unsigned long count = 0;
        ASSERT_TRUE(data.findAndGetUint16Array(DCM_PixelData, values, &count).good());
        ASSERT_EQ(count, static_cast<unsigned long>(rows) * columns);
        pixels.emplace_back(values, values + count);
        list.rows = rows;
        list.columns = columns;
        const Point3 first(p[0], p[1], p[2]);
        const Point3 row(o[0], o[1], o[2]);
        const Point3 column(o[3], o[4], o[5]);
        origins.push_back(first);
        rowEnds.push_back(first + row * ((columns - 1) * spacing[1]));
        columnEnds.push_back(first + column * ((rows - 1) * spacing[0]));
        const Point3 alongRow = rowEnds.back() - first;
        const Point3 alongColumn = columnEnds.back() - first;
        const Point3 normal = Point3::Cross(row, column);
        const double m[16] = {alongRow.x, alongColumn.x, normal.x, first.x, alongRow.y, alongColumn.y, normal.y,
                              first.y, alongRow.z, alongColumn.z, normal.z, first.z, 0, 0, 0, 1};
        list.slices.emplace_back(zolib::Transformation3(m));
    }
    auto cube = zolib::CreateVolumeCube(16);
    ASSERT_TRUE(cube->Prepare(list));
    EXPECT_FALSE(cube->IsRegular());
    // 205 mm on a 1.25 mm grid.
    EXPECT_EQ(cube->GetSliceCount(), 165);
    // The positions rise along the normal as listed, so the order is kept.
    std::vector<const void*> pointers;
    pointers.reserve(pixels.size());
    for (const auto& p : pixels)
        pointers.push_back(p.data());
    ASSERT_TRUE(cube->BindSliceBuffers(pointers.data()));
    const int rows = list.rows;
    const int columns = list.columns;
    for (std::size_t k = 0; k < pixels.size(); ++k) {
        SCOPED_TRACE(names[k]);
        std::vector<std::uint16_t> out(pixels[k].size());
        std::vector<std::uint8_t> mask(pixels[k].size());
        // Without a mask through the fast path, with one through the trilinear path.
        for (std::uint8_t* m : {static_cast<std::uint8_t*>(nullptr), mask.data()}) {
            ASSERT_TRUE(cube->Reslice(columns, rows, out.data(), columns * 2, m, columns, rowEnds[k], columnEnds[k],
                                      origins[k]));
            EXPECT_EQ(out, pixels[k]);
        }
        EXPECT_EQ(std::count(mask.begin(), mask.end(), 1), rows * columns);
    }
}

}

namespace {

// The volume reaches from the first sampled slice to the last: planes parallel to the slices
// and beyond either end, by half a step or a whole one, take the fill value; planes on the end
// slices read them, and so, on the fast path, do planes a hair outside them. With a mask through the trilinear path, without one through the fast path
// wherever the plane lies on a whole slice index.
TEST(VolumeCube, TheVolumeEndsAtItsFirstAndLastSlice)
{
    struct Stack {
        const char* name;
        std::vector<double> positions;
        double step;
    };
    const Stack stacks[] = {{"regular", {0, 2, 4}, 2}, {"irregular", {0, 1, 3, 4}, 1}};
    constexpr std::uint16_t kFill = 7;
    for (const Stack& s : stacks) {
        SCOPED_TRACE(s.name);
        // The value rises along the normal only: 10 + 5 s.
        const RampStack stack = ObliqueStack(s.positions, 0, 0, 5, 10, 8, 6);
        BoundCube<std::uint16_t> bound(stack, kFill);
        const double first = s.positions.front();
        const double last = s.positions.back();
        struct Case {
            const char* name;
            double position;
            bool inside;        // with a mask, through the trilinear path
            bool insideWithout; // without one, through the fast path
        };
        // The fast path takes a plane within a hundredth of a step of a whole slice for that
        // slice, also just outside an end slice; the trilinear path does not.
        const double near = s.step * 0.005;
        const Case cases[] = {
            {"a step before the first slice", first - s.step, false, false},
            {"half a step before the first slice", first - s.step / 2, false, false},
            {"just before the first slice", first - near, false, true},
            {"on the first slice", first, true, true},
            {"just after the first slice", first + near, true, true},
            {"just before the last slice", last - near, true, true},
            {"on the last slice", last, true, true},
            {"just beyond the last slice", last + near, false, true},
            {"half a step beyond the last slice", last + s.step / 2, false, false},
            {"a step beyond the last slice", last + s.step, false, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::uint16_t out[8 * 6];
            std::uint8_t mask[8 * 6];
            for (std::uint8_t* m : {static_cast<std::uint8_t*>(nullptr), static_cast<std::uint8_t*>(mask)}) {
                std::memset(mask, 9, sizeof mask);
                ASSERT_TRUE(bound.cube->Reslice(8, 6, out, 16, m, 8, stack.PatientOf(7, 0, c.position),
                                                stack.PatientOf(0, 5, c.position), stack.PatientOf(0, 0, c.position)));
                const bool inside = m ? c.inside : c.insideWithout;
                int wrong = -1;
                for (int k = 0; k < 8 * 6 && wrong < 0; ++k) {
                    const bool valueRight = inside ? std::fabs(out[k] - (10 + 5 * c.position)) <= 1 : out[k] == kFill;
                    if (!valueRight || (m && mask[k] != (inside ? 1 : 0)))
                        wrong = k;
                }
                EXPECT_EQ(wrong, -1) << (m ? "with" : "without") << " a mask: value " << out[wrong < 0 ? 0 : wrong]
                                     << ", mask " << int(mask[wrong < 0 ? 0 : wrong]);
            }
        }
        // A plane across the whole stack and beyond both ends: inside exactly between the end
        // slices.
        const int width = 41;
        const double from = first - s.step;
        const double to = last + s.step;
        std::vector<std::uint16_t> out(static_cast<std::size_t>(width * 2));
        std::vector<std::uint8_t> mask(out.size());
        ASSERT_TRUE(bound.cube->Reslice(width, 2, out.data(), width * 2, mask.data(), width, stack.PatientOf(3, 2, to),
                                        stack.PatientOf(3, 4, from), stack.PatientOf(3, 2, from)));
        for (int r = 0; r < 2; ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            int wrong = -1;
            for (int col = 0; col < width && wrong < 0; ++col) {
                const double position = from + (to - from) * col / (width - 1);
                const bool inside = position >= first - 1e-9 && position <= last + 1e-9;
                const std::size_t k = static_cast<std::size_t>(r * width + col);
                const bool valueRight = inside ? std::fabs(out[k] - (10 + 5 * position)) <= 1 : out[k] == kFill;
                if (!valueRight || mask[k] != (inside ? 1 : 0))
                    wrong = col;
            }
            EXPECT_EQ(wrong, -1) << "first wrong sample at " << from + (to - from) * wrong / (width - 1);
        }
    }
}

}
