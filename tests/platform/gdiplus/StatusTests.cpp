// What each refused call answers, and that it draws nothing.
#include "platform/gdiplus/GdiplusObjects.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"

#include <cmath>
#include <functional>

namespace {

using Gdiplus::Status;

// Where in the layer's life a row's call runs. NeverStarted rows make no start-up at all, so they
// rely on every earlier start-up having been shut down. ShutDown rows make their objects first,
// then shut the layer down and call.
enum class Phase { NeverStarted, Started, ShutDown };

// What a row's call works on; made while the layer is started.
struct World {
    // The test compares the count of white pixels with 32 * 32, so this size and that count have
    // to change together.
    gditest::MemorySurface surface{32, 32};
    // Both pointers stay null in a NeverStarted row, so the call of such a row must not count on
    // them.
    GpGraphics* graphics = nullptr;
    GpPen* pen = nullptr;
};

struct StatusRow {
    const char* name;
    Phase phase;
    // A call whose own set-up fails answers GenericError. No row expects that status, so a broken
    // set-up fails the row instead of passing as the refusal. Objects a call makes for itself are
    // deleted before it returns.
    std::function<Status(World&)> call;
    Status expected;
};

const GpPointF kOnePoint[] = {{2, 2}};

const StatusRow kStatusRows[] = {
    {"pen before start-up", Phase::NeverStarted,
     [](World&) {
         GpPen* pen = nullptr;
         return GdipCreatePen1(0xFF000000u, 1, Gdiplus::UnitWorld, &pen);
     },
     Gdiplus::GdiplusNotInitialized},
    {"graphics after the last shutdown", Phase::ShutDown,
     [](World& w) {
         GpGraphics* graphics = nullptr;
         return GdipCreateFromHDC(w.surface.Dc(), &graphics);
     },
     Gdiplus::GdiplusNotInitialized},
    {"start-up with version 2", Phase::Started,
     [](World&) {
         GdiplusStartupInput input;
         // The layer is already running in this row, so the refusal comes from the version alone.
         // The refused start-up gets no matching shutdown, so it must not be counted.
         input.GdiplusVersion = 2;
         ULONG_PTR token = 0;
         return GdiplusStartup(&token, &input, nullptr);
     },
     Gdiplus::UnsupportedGdiplusVersion},
    {"null graphics", Phase::Started, [](World& w) { return GdipDrawLine(nullptr, w.pen, 0, 5, 20, 5); },
     Gdiplus::InvalidParameter},
    {"null pen", Phase::Started, [](World& w) { return GdipDrawLine(w.graphics, nullptr, 0, 5, 20, 5); },
     Gdiplus::InvalidParameter},
    {"foreign pen", Phase::Started,
     [](World& w) {
         // The address is neither null nor that of a pen, so a null check alone cannot give the
         // expected answer.
         int foreign = 0;
         return GdipDrawLine(w.graphics, reinterpret_cast<GpPen*>(&foreign), 0, 5, 20, 5);
     },
     Gdiplus::InvalidParameter},
    {"a graphics passed as a brush", Phase::Started,
     [](World& w) { return GdipFillRectangle(w.graphics, reinterpret_cast<GpBrush*>(w.graphics), 0, 0, 9, 9); },
     Gdiplus::InvalidParameter},
    {"a rectangle outline at NaN", Phase::Started,
     [](World& w) { return GdipDrawRectangle(w.graphics, w.pen, std::nanf(""), 0, 9, 9); }, Gdiplus::InvalidParameter},
    {"an ellipse of infinite width", Phase::Started,
     [](World& w) {
         GpSolidFill* brush = nullptr;
         if (GdipCreateSolidFill(0xFF000000u, &brush) != Gdiplus::Ok)
             return Gdiplus::GenericError;
         // The status is kept in a variable so that the brush can be deleted before the row
         // answers.
         const Status status = GdipFillEllipse(w.graphics, brush, 0, 0, INFINITY, 9);
         GdipDeleteBrush(brush);
         return status;
     },
     Gdiplus::InvalidParameter},
    {"polyline of one point", Phase::Started, [](World& w) { return GdipDrawLines(w.graphics, w.pen, kOnePoint, 1); },
     Gdiplus::InvalidParameter},
    {"dash array with a zero length", Phase::Started,
     [](World& w) {
         // One zero among positive lengths is enough to refuse the whole array.
         const Gdiplus::REAL dashes[] = {4, 0};
         return GdipSetPenDashArray(w.pen, dashes, 2);
     },
     Gdiplus::InvalidParameter},
    {"empty dash array", Phase::Started,
     [](World& w) {
         const Gdiplus::REAL dashes[] = {4};
         // The array pointer is valid and its one length is positive, so only the count of 0 can
         // be the reason for the refusal.
         return GdipSetPenDashArray(w.pen, dashes, 0);
     },
     Gdiplus::InvalidParameter},
    {"negative pen width", Phase::Started,
     [](World&) {
         GpPen* pen = nullptr;
         return GdipCreatePen1(0xFF000000u, -1, Gdiplus::UnitWorld, &pen);
     },
     Gdiplus::InvalidParameter},
    {"NaN pen width", Phase::Started,
     [](World&) {
         GpPen* pen = nullptr;
         return GdipCreatePen1(0xFF000000u, std::nanf(""), Gdiplus::UnitWorld, &pen);
     },
     Gdiplus::InvalidParameter},
    {"pen in points", Phase::Started,
     [](World&) {
         GpPen* pen = nullptr;
         return GdipCreatePen1(0xFF000000u, 1, Gdiplus::UnitPoint, &pen);
     },
     Gdiplus::InvalidParameter},
    {"invalid smoothing", Phase::Started,
     [](World& w) { return GdipSetSmoothingMode(w.graphics, Gdiplus::SmoothingModeInvalid); },
     Gdiplus::InvalidParameter},
    {"unknown dash style", Phase::Started,
     [](World& w) { return GdipSetPenDashStyle(w.pen, static_cast<GpDashStyle>(6)); }, Gdiplus::InvalidParameter},
    {"clamped line gradient", Phase::Started,
     [](World&) {
         const GpPointF from(0, 0), to(10, 0);
         GpLineGradient* brush = nullptr;
         // The brush is made with a wrap mode that creation accepts, which leaves the later change
         // to WrapModeClamp as the only call that can be refused.
         if (GdipCreateLineBrush(&from, &to, 0xFF000000u, 0xFFFFFFFFu, Gdiplus::WrapModeTile, &brush) != Gdiplus::Ok)
             return Gdiplus::GenericError;
         const Status status = GdipSetLineWrapMode(brush, Gdiplus::WrapModeClamp);
         GdipDeleteBrush(brush);
         return status;
     },
     Gdiplus::InvalidParameter},
    {"hatch style 0", Phase::Started,
     [](World&) {
         GpHatch* brush = nullptr;
         return GdipCreateHatchBrush(Gdiplus::HatchStyleHorizontal, 0xFF000000u, 0, &brush);
     },
     Gdiplus::NotImplemented},
    {"a line to (1e9, 0)", Phase::Started, [](World& w) { return GdipDrawLine(w.graphics, w.pen, 0, 0, 1e9f, 0); },
     Gdiplus::ValueOverflow},
    {"a line turned beyond the device range", Phase::Started,
     [](World& w) {
         // The line itself is short, from x = 0 to x = 10. The translation takes its ends to
         // 4194300 and 4194310, so the range has to be checked on transformed points, not on the
         // arguments. The transform stays on this row's graphics and goes away with it.
         if (GdipTranslateWorldTransform(w.graphics, 4194300, 0, Gdiplus::MatrixOrderAppend) != Gdiplus::Ok)
             return Gdiplus::GenericError;
         return GdipDrawLine(w.graphics, w.pen, 0, 0, 10, 0);
     },
     Gdiplus::ValueOverflow},
    {"drawing after the DC was deleted", Phase::Started,
     [](World& w) {
         // The row deletes a DC of its own, because the surface's DC is still needed for the pixel
         // count.
         const HDC dc = CreateCompatibleDC(w.surface.Dc());
         GpGraphics* graphics = nullptr;
         if (GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok)
             return Gdiplus::GenericError;
         // The DC is deleted only after the graphics exists, so that creation succeeds and the
         // drawing call is the one that meets the dead handle.
         DeleteDC(dc);
         const Status status = GdipDrawLine(graphics, w.pen, 0, 5, 20, 5);
         GdipDeleteGraphics(graphics);
         return status;
     },
     Gdiplus::Win32Error},
    {"a pen that another thread is inside", Phase::Started,
     [](World& w) {
         auto& pen = static_cast<platform::gdiplus::ObjectBase&>(*w.pen);
         // Marking the pen by hand puts it in the state of being in use by another call, so the
         // row needs no second thread and no timing.
         if (!pen.TryMark())
             return Gdiplus::GenericError;
         const Status status = GdipDrawLine(w.graphics, w.pen, 0, 5, 20, 5);
         // Deletion is tried while the mark is held and has to be refused too. The row answers the
         // drawing status only if deleting gave ObjectBusy; otherwise it answers GenericError and
         // fails.
         const Status deleting = GdipDeletePen(w.pen);
         // Without this the test's own GdipDeletePen at the end of the row would find the pen
         // still marked.
         pen.Unmark();
         return deleting == Gdiplus::ObjectBusy ? status : Gdiplus::GenericError;
     },
     Gdiplus::ObjectBusy},
};

TEST(GdiplusStatus, EachRefusedCallAnswersItsStatusAndDrawsNothing)
{
    for (const StatusRow& row : kStatusRows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh surface, graphics and pen, so a transform set or a pen changed by
        // one call cannot affect the next.
        World world;
        ULONG_PTR token = 0;
        const GdiplusStartupInput input;
        if (row.phase != Phase::NeverStarted) {
            ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
            ASSERT_EQ(GdipCreateFromHDC(world.surface.Dc(), &world.graphics), Gdiplus::Ok);
            ASSERT_EQ(GdipCreatePen1(0xFF000000u, 1, Gdiplus::UnitWorld, &world.pen), Gdiplus::Ok);
        }
        // The graphics and the pen are left alive across the shutdown; they are deleted after the
        // layer is started again below.
        if (row.phase == Phase::ShutDown)
            GdiplusShutdown(token);
        EXPECT_EQ(row.call(world), row.expected);
        EXPECT_EQ(world.surface.Count(gditest::kWhite), 32 * 32);
        if (row.phase == Phase::ShutDown) {
            // The layer has to run again before the left-over objects can be deleted. The new
            // token replaces the old one, so the shutdown at the end of the row pairs with this
            // start-up.
            ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
        }
        if (row.phase != Phase::NeverStarted) {
            // These deletions also show that the refused call left the pen and the graphics whole,
            // for example after the row in which deleting the pen was refused.
            EXPECT_EQ(GdipDeletePen(world.pen), Gdiplus::Ok);
            EXPECT_EQ(GdipDeleteGraphics(world.graphics), Gdiplus::Ok);
            GdiplusShutdown(token);
        }
    }
}

TEST(GdiplusStatus, StartupsAreCountedUntilTheLastShutdown)
{
    const GdiplusStartupInput input;
    ULONG_PTR first = 0, second = 0;
    ASSERT_EQ(GdiplusStartup(&first, &input, nullptr), Gdiplus::Ok);
    ASSERT_EQ(GdiplusStartup(&second, &input, nullptr), Gdiplus::Ok);
    GpPen* pen = nullptr;
    // Two start-ups less one shutdown leave one, so a pen can still be made. The tokens are given
    // back in reverse order, and only the second shutdown brings the count to zero.
    GdiplusShutdown(second);
    ASSERT_EQ(GdipCreatePen1(0xFF000000u, 1, Gdiplus::UnitWorld, &pen), Gdiplus::Ok);
    EXPECT_EQ(GdipDeletePen(pen), Gdiplus::Ok);
    GdiplusShutdown(first);
    EXPECT_EQ(GdipCreatePen1(0xFF000000u, 1, Gdiplus::UnitWorld, &pen), Gdiplus::GdiplusNotInitialized);
}

}
