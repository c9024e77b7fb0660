// The contour clipboard: a selected contour cut in the view's coordinates and pasted back, the
// blocks other programs may leave under the polygon format, the floating paste that puts the
// cursor on the outline, and the copy command that prefers a selected contour to the view.
#include "frames/generic/ViewModes.h"
#include "frames/main/ContourClipboard.h"
#include "platform/base/GlobalMemory.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "tests/PolygonClipboardBlocks.h"
#include "tests/WindowClassOnce.h"
#include "tests/frames/main/RoiCommandFakes.h"

#include <cstring>
#include <future>
#include <limits>
#include <thread>

namespace contourclipboardtest {

using roitest::World;

UINT PolygonFormat()
{
    return Global_C::Instance().GetPolygonClipboardFormat();
}

// Bytes of a block: a count, then coordinates.
std::vector<unsigned char> ContourBlock(std::int32_t count, const std::vector<double>& coordinates)
{
    // The cast keeps the bits: a count of -1 becomes 0xFFFFFFFF, the same four bytes that a reader
    // of a signed count takes as -1.
    return polygonblocktest::PolygonBlock(static_cast<std::uint32_t>(count), coordinates);
}

// Puts the bytes on the clipboard under the polygon format, as another program could.
void PlaceBlock(const std::vector<unsigned char>& bytes)
{
    polygonblocktest::PlaceBlock(PolygonFormat(), bytes);
}

// The size of the block the clipboard holds under the polygon format; 0 without one.
SIZE_T ClipboardBlockSize()
{
    // A clipboard that cannot be opened also gives 0, so a caller has to make sure that nobody
    // holds it. The size is read before closing, because the handle belongs to the clipboard and
    // may not be used after that.
    if (!OpenClipboard(nullptr))
        return 0;
    HANDLE block = GetClipboardData(PolygonFormat());
    const SIZE_T size = block != nullptr ? GlobalSize(block) : 0;
    CloseClipboard();
    return size;
}

using polygonblocktest::ClipboardIsFree;

// Turns the points into pairs, which compare exactly and in order, so a test also notices a
// changed starting corner or direction.
std::vector<std::pair<double, double>> PointsOf(const zolib::Polygon& outline)
{
    std::vector<std::pair<double, double>> points;
    for (const zolib::Point2& point : outline.GetPoints())
        points.emplace_back(point.x, point.y);
    return points;
}

class ContourClipboard : public roitest::RoiCommandTest {
protected:
    // Catches message boxes in every test here, so a command that reports a failure neither waits
    // for a user nor goes unnoticed.
    framestest::MessageBoxRecorder m_boxes;
};

TEST_F(ContourClipboard, ACutContourPastesBackOnThisPlaneInTheViewsCoordinates)
{
    SelectContour(roitest::Square(10.0, 20.0, 5.0));
    World().editOutline = zolib::Polygon(); // the handler's edit state holds the contour
    Run(ID_TOOLS_CONTOUR_CUT);
    // Four bytes of count and two 8-byte doubles for each of the four corners: 4 + 16 * 4 = 68.
    EXPECT_EQ(ClipboardBlockSize(), 4u + 16u * 4u);
    EXPECT_EQ(World().calls, std::vector<std::string>{"delete selected"});

    Run(ID_TOOLS_CONTOUR_PASTE);
    ASSERT_EQ(World().pasted.size(), 1u);
    // The corners lie around (20, 40), twice the 10 and 20 given to Square, so the numbers
    // compared are the view's and not those the contour was selected with.
    const std::vector<std::pair<double, double>> expected{{18.0, 38.0}, {22.0, 38.0}, {22.0, 42.0}, {18.0, 42.0}};
    EXPECT_EQ(PointsOf(World().pasted[0]), expected);
    EXPECT_EQ(World().pastedAllPlanes, std::vector<bool>{false});
    EXPECT_EQ(World().calls.back(), "paste mode 1");
    EXPECT_TRUE(ClipboardIsFree());
}

TEST_F(ContourClipboard, ACutThatCannotReachTheClipboardDeletesNothing)
{
    SelectContour(roitest::Square(10.0, 20.0, 5.0));
    World().editOutline = zolib::Polygon();
    // Another thread holds the clipboard open until the cut has run.
    std::promise<void> held;
    // Two promises fix the order between the threads: the cut starts only after the holder has
    // tried to open the clipboard, and the holder closes it only after the cut has returned.
    std::promise<void> release;
    std::thread holder([&] {
        const bool opened = OpenClipboard(nullptr) != FALSE;
        held.set_value();
        release.get_future().wait();
        // The thread that opened the clipboard has to close it, so this happens in the holder and
        // not in the test's own thread.
        if (opened)
            CloseClipboard();
    });
    held.get_future().wait();
    Run(ID_TOOLS_CONTOUR_CUT);
    release.set_value();
    // Joining first means the clipboard is closed again. Without that, the size below could be 0
    // merely because the clipboard would not open.
    holder.join();
    EXPECT_EQ(ClipboardBlockSize(), 0u);
    EXPECT_TRUE(World().calls.empty()) << "the contour was not deleted";
    EXPECT_TRUE(World().editOutline);
}

TEST_F(ContourClipboard, CutWithoutAValidEditOutlineCopiesButDeletesNothing)
{
    SelectContour(roitest::Square(10.0, 20.0, 5.0));
    // No edit outline was set here, unlike in the tests above, so the contour is copied but
    // nothing is deleted.
    Run(ID_TOOLS_CONTOUR_CUT);
    EXPECT_EQ(ClipboardBlockSize(), 4u + 16u * 4u);
    EXPECT_TRUE(World().calls.empty());

    // No selection, or a view without a bitmap: the cut is off and does nothing.
    Global_C::Instance().ClearSelectedContour();
    EXPECT_FALSE(State(ID_TOOLS_CONTOUR_CUT).first);
    SelectContour(roitest::Square(0.0, 0.0, 5.0));
    World().bitmapView = false;
    EXPECT_FALSE(State(ID_TOOLS_CONTOUR_CUT).first);
}

TEST_F(ContourClipboard, BlocksThatDoNotHoldWhatTheyClaimPasteNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> threeBytes(3, 0x01);
    std::vector<unsigned char> millionIn20 = ContourBlock(1000000, {1.0, 2.0});
    // The sizes show why each count fails. Three points need 4 + 48 = 52 bytes where the last
    // block has 36; a million need 16,000,004 where the block has 20. For the largest count, 4 +
    // 16 n taken in signed 32 bits comes to -12, which would pass a plain "not larger than the
    // block" test. The NaN and infinity blocks have the right size and fail only by their values.
    const Case cases[] = {
        {"a negative count", ContourBlock(-1, {1.0, 2.0, 3.0, 4.0})},
        {"a million points in 20 bytes", millionIn20},
        {"a block of 3 bytes", threeBytes},
        // 4 + 16 n comes to 4 again when the product is taken in 32 bits.
        {"a count whose size wraps to the block's", ContourBlock(0x10000000, {})},
        {"the largest count", ContourBlock(std::numeric_limits<std::int32_t>::max(), {1.0, 2.0})},
        {"a NaN coordinate", ContourBlock(3, {0.0, 0.0, 4.0, nan, 4.0, 4.0})},
        {"an infinite coordinate", ContourBlock(3, {0.0, 0.0, 4.0, 0.0, infinity, 4.0})},
        {"one point more than the block holds", ContourBlock(3, {0.0, 0.0, 4.0, 0.0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceBlock(c.bytes);
        World().pasted.clear();
        // The reader is called directly as well as through both paste commands, so a refusal is
        // seen in the reading itself and not only in the commands' results.
        EXPECT_FALSE(frames::ReadContourFromClipboard(nullptr, PolygonFormat()));
        Run(ID_TOOLS_CONTOUR_PASTE);
        Run(ID_TOOLS_CONTOUR_PASTE_FLOATING);
        EXPECT_TRUE(World().pasted.empty());
        EXPECT_FALSE(World().editOutline);
        // The clipboard must be closed on the refusing paths too, or the next PlaceBlock could not
        // open it.
        EXPECT_TRUE(ClipboardIsFree());
    }
    // A block that holds more than its count is read up to the count.
    PlaceBlock(ContourBlock(1, {1.5, 2.5, 9.0, 9.0}));
    // One point needs 20 of the 36 bytes, and the pair of nines is left unread. A larger block has
    // to be accepted, since a global memory block may be bigger than was asked for.
    const std::optional<zolib::Polygon> one = frames::ReadContourFromClipboard(nullptr, PolygonFormat());
    ASSERT_TRUE(one);
    EXPECT_EQ(PointsOf(*one), (std::vector<std::pair<double, double>>{{1.5, 2.5}}));
}

TEST_F(ContourClipboard, AnEmptyOutlinePastesAsSuchAndTheFloatingPasteRefusesIt)
{
    PlaceBlock(ContourBlock(0, {}));
    // The command's state depends on the format being present, not on what the block holds, so
    // even a block with no points enables it.
    EXPECT_TRUE(State(ID_TOOLS_CONTOUR_PASTE).first);
    Run(ID_TOOLS_CONTOUR_PASTE);
    ASSERT_EQ(World().pasted.size(), 1u);
    EXPECT_EQ(World().pasted[0].GetSize(), 0);

    ::SetCursorPos(7, 8);
    Run(ID_TOOLS_CONTOUR_PASTE_FLOATING);
    // Without points there is no centre to go to, so the edit outline, the view mode, the start of
    // the move and the cursor all stay as they were.
    EXPECT_FALSE(World().editOutline);
    EXPECT_EQ(frame->GetViewMode(), 0);
    EXPECT_FALSE(World().moveStart);
    POINT cursor{};
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 7);
    EXPECT_EQ(cursor.y, 8);
}

TEST_F(ContourClipboard, TheFloatingPasteMovesTheCursorToTheOutlinesCentre)
{
    // A popup without a border has its client area at the window's own origin, so the view's (20,
    // 30) becomes (320, 230) on the screen for a window at (300, 200).
    const HWND handle = ::CreateWindowExW(0, qvtest::WindowClassOnce(L"ContourClipboardView", &DefWindowProcW), L"",
                                          WS_POPUP, 300, 200, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    CWnd window;
    ASSERT_TRUE(window.Attach(handle));
    view.window = &window;
    // The box runs from (10, 20) to (31, 41): the integer midpoints are (20, 30).
    PlaceBlock(ContourBlock(4, {10.0, 20.0, 31.0, 20.0, 31.0, 41.0, 10.0, 41.0}));
    const int invalidations = view.invalidations;

    Run(ID_TOOLS_CONTOUR_PASTE_FLOATING);
    ASSERT_TRUE(World().editOutline);
    EXPECT_EQ(World().editOutline->GetSize(), 4);
    EXPECT_EQ(frame->GetViewMode(), frames::VM_ACTIVE_ROI_MANIPULATE);
    // The move starts from the same point the cursor is put on, so the outline does not jump at
    // the first mouse movement.
    ASSERT_TRUE(World().moveStart);
    EXPECT_EQ(World().moveStart->x, 20);
    EXPECT_EQ(World().moveStart->y, 30);
    POINT cursor{};
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 320);
    EXPECT_EQ(cursor.y, 230);
    EXPECT_EQ(view.invalidations, invalidations + 1);

    view.window = nullptr;
    // Detaching first leaves the CWnd without a handle, so its destructor has nothing to destroy
    // and the window is ended once, by the call below.
    window.Detach();
    ::DestroyWindow(handle);
}

TEST_F(ContourClipboard, PasteIsOffWithoutTheFormatOrAnEditableViewAndOnAllPlanesOnlyInImageViews)
{
    EXPECT_FALSE(State(ID_TOOLS_CONTOUR_PASTE).first);
    PlaceBlock(ContourBlock(3, {0.0, 0.0, 4.0, 0.0, 4.0, 4.0}));
    EXPECT_TRUE(State(ID_TOOLS_CONTOUR_PASTE).first);
    EXPECT_TRUE(State(ID_TOOLS_CONTOUR_PASTE_FLOATING).first);
    EXPECT_TRUE(State(ID_TOOLS_CONTOUR_PASTE_ALLSLICES).first);
    Run(ID_TOOLS_CONTOUR_PASTE_ALLSLICES);
    EXPECT_EQ(World().pastedAllPlanes, std::vector<bool>{true});

    view.kind = 0x13; // a section view
    EXPECT_TRUE(State(ID_TOOLS_CONTOUR_PASTE).first);
    EXPECT_FALSE(State(ID_TOOLS_CONTOUR_PASTE_ALLSLICES).first);
    Run(ID_TOOLS_CONTOUR_PASTE_ALLSLICES);
    // The count is still 1 from the run in the image view: the handler refuses by itself and does
    // not rely on the menu item being disabled.
    EXPECT_EQ(World().pastedAllPlanes.size(), 1u);

    World().viewPlane.reset(); // no valid transformation: not editable
    EXPECT_FALSE(State(ID_TOOLS_CONTOUR_PASTE).first);
}

TEST_F(ContourClipboard, CopyTakesTheSelectedContourElseTheViewWhichMayFail)
{
    struct Case {
        const char* name;
        bool select;
        bool geometryLost;
        bool bitmapView;
        bool viewCopies;
        bool contourCopied;
        std::vector<std::string> calls;
        bool failureShown;
    };
    const Case cases[] = {
        {"a selected contour on a bitmap view", true, false, true, true, true, {}, false},
        {"no selected contour falls through to the view", false, false, true, true, false, {"view copies"}, false},
        {"a contour whose structure lost its geometry", true, true, true, true, false, {"view copies"}, false},
        {"a view without a bitmap copies itself", true, false, false, true, false, {"view copies"}, false},
        {"a view that cannot copy says so", false, false, true, false, false, {"view copies"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenClipboard(nullptr);
        EmptyClipboard();
        CloseClipboard();
        World().calls.clear();
        m_boxes.boxes.clear();
        Global_C::Instance().ClearSelectedContour();
        // The geometry is there while the contour is selected and taken away only afterwards, so
        // the third case has a contour that was selected properly and lost its structure's
        // geometry later.
        structure->geometry = true;
        if (c.select)
            SelectContour(roitest::Square(1.0, 1.0, 5.0));
        structure->geometry = !c.geometryLost;
        World().bitmapView = c.bitmapView;
        World().viewCopies = c.viewCopies;
        Run(ID_EDIT_COPY);
        // The fake view only logs that it copies, so a size of 0 means that no contour was put on
        // the clipboard; the emptying above keeps an earlier case's block from being counted.
        EXPECT_EQ(ClipboardBlockSize(), c.contourCopied ? 4u + 16u * 4u : 0u);
        EXPECT_EQ(World().calls, c.calls);
        EXPECT_EQ(m_boxes.Texts(),
                  c.failureShown ? std::vector<std::wstring>{LoadStringText(IDS_COPY_VIEW_FAILED_MISSING_IMAGEDATA)}
                                 : std::vector<std::wstring>{});
    }
}

}
