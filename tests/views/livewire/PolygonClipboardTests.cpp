// The polygon clipboard of the views: an outline copied from the active bitmap view as image
// points, the blocks other programs may leave under the format, a clipboard that refuses the
// block, and views without a plane to map through.
#include "app/state/Global_C.h"
#include "core/geometry/Polygon3.h"
#include "frames/main/ContourClipboard.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/window/ClipboardFunctions.h"
#include "tests/PolygonClipboardBlocks.h"
#include "tests/views/windowlevel/WindowLevelScene.h"
#include "views/bitmap/PolygonClipboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace polygonclipboardtest {
namespace {

using polygonblocktest::ClipboardIsFree;
using polygonblocktest::PlaceBlock;
using polygonblocktest::PolygonBlock;

UINT PolygonFormat()
{
    return Global_C::Instance().GetPolygonClipboardFormat();
}

// A bitmap view whose plane geometry the test gives (none when null).
class PlaneView : public bitmapviewtest::BitmapViewStandIn {
public:
    const ImagePlaneGeometry* GetPlaneGeometry() override { return plane; }
    const ImagePlaneGeometry* plane = nullptr;
};

// The bytes of the polygon block on the clipboard; none without one.
std::optional<std::vector<unsigned char>> ClipboardBytes()
{
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<std::vector<unsigned char>> bytes;
    if (HANDLE block = GetClipboardData(PolygonFormat()); block != nullptr) {
        const auto* data = static_cast<const unsigned char*>(GlobalLock(block));
        bytes.emplace(data, data + GlobalSize(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return bytes;
}

// Only a text on the clipboard, as a text editor leaves it.
void PlaceText()
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, platform::MakeClipboardTextBlock(L"not a polygon")), nullptr);
    ASSERT_TRUE(CloseClipboard());
}

double DoubleAt(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    double value = 0.0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A clipboard that refuses the block: in its place another owner empties it, so that nothing
// is there when SetClipboardData answers.
class RefusingClipboard : public frames::ContourClipboardCalls {
public:
    HANDLE SetData(UINT /*format*/, HANDLE block) override
    {
        offered = block;
        EmptyClipboard();
        return nullptr;
    }
    HANDLE offered = nullptr;
};

// The main frame of this thread, whose active view is a bitmap view on a 100 x 50 plane of 1 mm
// pixels at the patient origin, along x and y.
class PolygonClipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousThread = AfxGetThread();
        platform::SetCurrentThreadObject(&m_thread);
        m_thread.m_pMainWnd = &m_frame;
        ASSERT_TRUE(m_plane.SetFromPositionAndOrientation(100, 50, 1.0, 1.0, zolib::Point3(0.0, 0.0, 0.0),
                                                          zolib::Point3(1.0, 0.0, 0.0), zolib::Point3(0.0, 1.0, 0.0)));
        m_view.plane = &m_plane;
        m_frame.active = &m_view;
        PlaceText();
    }
    void TearDown() override
    {
        m_frame.active = nullptr;
        m_thread.m_pMainWnd = nullptr;
        platform::SetCurrentThreadObject(m_previousThread);
        frames::UseContourClipboardCalls(nullptr);
    }

    static zolib::Polygon3 Triangle()
    {
        zolib::Polygon3 triangle;
        triangle.AddPoint(zolib::Point3(10.0, 20.0, 0.0));
        triangle.AddPoint(zolib::Point3(30.0, 20.0, 0.0));
        triangle.AddPoint(zolib::Point3(10.0, 40.0, 0.0));
        return triangle;
    }

    CWinThread m_thread;
    CWinThread* m_previousThread = nullptr;
    windowleveltest::ActiveViewFrame m_frame;
    PlaneView m_view;
    ImagePlaneGeometry m_plane;
};

TEST_F(PolygonClipboard, ACopiedTriangleIsACountAndThreeUnalignedPairsOfImagePoints)
{
    EXPECT_FALSE(IsPolygonOnClipboard());
    ASSERT_TRUE(CopyPolygonToClipboard(Triangle()));
    const std::optional<std::vector<unsigned char>> bytes = ClipboardBytes();
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 52u);
    std::uint32_t count = 0;
    std::memcpy(&count, bytes->data(), sizeof count);
    EXPECT_EQ(count, 3u);
    // Pixel (i, j) has its centre at ((i + 0.5) / 100, (j + 0.5) / 50).
    const double expected[] = {0.105, 0.41, 0.305, 0.41, 0.105, 0.81};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(DoubleAt(*bytes, 4 + 8 * i), expected[i], 1e-12);
    }
    EXPECT_TRUE(IsPolygonOnClipboard());
    EXPECT_TRUE(ClipboardIsFree());

    // Pasting appends the points after those the outline has.
    zolib::Polygon out;
    out.AddPoint(zolib::Point2(0.5, 0.5));
    ASSERT_TRUE(PastePolygonFromClipboard(out));
    ASSERT_EQ(out.GetSize(), 4);
    EXPECT_EQ(out.GetPoints()[0], zolib::Point2(0.5, 0.5));
    EXPECT_NEAR(out.GetPoints()[3].x, 0.105, 1e-12);
    EXPECT_NEAR(out.GetPoints()[3].y, 0.81, 1e-12);
    EXPECT_TRUE(ClipboardIsFree());
}

TEST_F(PolygonClipboard, WithOnlyTextOnTheClipboardPasteLeavesThePolygonAlone)
{
    zolib::Polygon out;
    out.AddPoint(zolib::Point2(0.25, 0.75));
    EXPECT_FALSE(IsPolygonOnClipboard());
    EXPECT_FALSE(PastePolygonFromClipboard(out));
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_EQ(out.GetPoints()[0], zolib::Point2(0.25, 0.75));
    EXPECT_TRUE(ClipboardIsFree());
}

TEST_F(PolygonClipboard, BlocksShorterThanTheirCountAreRefused)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"three points in the room of two", PolygonBlock(3, {0.1, 0.2, 0.3, 0.4})},
        // 4 + 16 n is 4 again when the product is taken in 32 bits.
        {"a count whose size wraps to the block's", PolygonBlock(0x10000000u, {})},
        {"the largest count", PolygonBlock(0xFFFFFFFFu, {0.1, 0.2})},
        {"a block without a whole count", std::vector<unsigned char>(3, 0x01)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceBlock(PolygonFormat(), c.bytes);
        zolib::Polygon out;
        out.AddPoint(zolib::Point2(0.25, 0.75));
        EXPECT_TRUE(IsPolygonOnClipboard()) << "the format's data is there, even if unusable";
        EXPECT_FALSE(PastePolygonFromClipboard(out));
        ASSERT_EQ(out.GetSize(), 1);
        EXPECT_EQ(out.GetPoints()[0], zolib::Point2(0.25, 0.75));
        EXPECT_TRUE(ClipboardIsFree());
    }
    // A block of exactly its count's size is read.
    PlaceBlock(PolygonFormat(), PolygonBlock(2, {0.1, 0.2, 0.3, 0.4}));
    zolib::Polygon out;
    ASSERT_TRUE(PastePolygonFromClipboard(out));
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out.GetPoints()[1], zolib::Point2(0.3, 0.4));
}

TEST_F(PolygonClipboard, ARefusedBlockReportsFalseAndIsFreed)
{
    RefusingClipboard refusing;
    ASSERT_EQ(frames::UseContourClipboardCalls(&refusing), nullptr);
    EXPECT_FALSE(CopyPolygonToClipboard(Triangle()));
    ASSERT_NE(refusing.offered, nullptr);
    EXPECT_FALSE(platform::IsLiveGlobalBlock(refusing.offered));
    EXPECT_EQ(frames::UseContourClipboardCalls(nullptr), &refusing);
    EXPECT_FALSE(IsPolygonOnClipboard());
    EXPECT_TRUE(ClipboardIsFree());
}

TEST_F(PolygonClipboard, NothingIsCopiedWithoutAnOutlineAViewOrAPlane)
{
    ImagePlaneGeometry invalid;
    struct Case {
        const char* name;
        bool withView;
        const ImagePlaneGeometry* plane;
        zolib::Polygon3 outline;
    };
    const Case cases[] = {
        {"an empty outline", true, &m_plane, zolib::Polygon3()},
        {"no active bitmap view", false, &m_plane, Triangle()},
        {"a view without plane geometry", true, nullptr, Triangle()},
        {"a view whose plane is not valid", true, &invalid, Triangle()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame.active = c.withView ? &m_view : nullptr;
        m_view.plane = c.plane;
        EXPECT_FALSE(CopyPolygonToClipboard(c.outline));
        EXPECT_FALSE(IsPolygonOnClipboard()) << "the clipboard keeps its text";
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    }
}

}
}
