// The styled look's own frames: pixel probes of a frame's border, caption, caption buttons,
// icon and title under a test style whose every picture and colour the test knows (active and
// inactive, a hot and a pressed close button, maximised), the rounded region, the recorded
// activation, and the default frame wherever the look must not draw its own. One frame under
// the shipped blue style is saved beside the test program as styled-frame-blue.png.
#include "platform/display/DisplayHeadless.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/DockingTestSupport.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/StyleModuleSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

using mfctest::BackBufferPixel;
using mfctest::OpaqueArgb;
using mfctest::StyleColourText;
using mfctest::StyleModule;
using mfctest::StyleTextBuilder;
using gditest::SolidIcon;
using striptest::PngOf;

// These tests build a small style whose colours can be told apart, open a frame under the styled
// look and read single pixels back from the frame's back buffer. The usual order is a StyleModule,
// UseStyle, MakeFrame, the probes, then CloseFrameAndLook. Tests that loop over cases close the
// frame and the look inside the loop; in the others the fixture's TearDown does it. The fixture
// carries the frame, its CFrameImpl and the icon between those steps. The fixture's coordinate
// helpers work in window coordinates, with (0, 0) at the frame's outer top left corner.
constexpr COLORREF kActiveStart = RGB(200, 10, 10);
constexpr COLORREF kActiveFinish = RGB(10, 10, 200);
constexpr COLORREF kInactiveStart = RGB(150, 150, 10);
constexpr COLORREF kInactiveFinish = RGB(10, 150, 150);
constexpr COLORREF kActiveTitle = RGB(255, 255, 0);
constexpr COLORREF kInactiveTitle = RGB(0, 255, 255);
constexpr COLORREF kBorderActive = RGB(40, 90, 40);
constexpr COLORREF kBorderInactive = RGB(90, 40, 90);
// The caption picture's colours differ from the gradient's, so one probe tells which of the two
// filled the caption.
constexpr COLORREF kCaptionPictureActive = RGB(120, 60, 0);
constexpr COLORREF kCaptionPictureInactive = RGB(60, 120, 0);
// The glyph list's close, maximise, minimise and restore glyphs, each an opaque square.
constexpr COLORREF kGlyphs[] = {RGB(250, 0, 0), RGB(0, 250, 0), RGB(0, 0, 250), RGB(250, 0, 250)};
// The toolbar button picture's states: highlighted, pressed, checked, checked and highlighted,
// disabled checked.
constexpr COLORREF kButtonBacks[] = {RGB(255, 200, 100), RGB(255, 150, 50), RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)};
constexpr COLORREF kIcon = RGB(30, 200, 120);
// Must agree with the "8, 8" IconSize in FrameStyle; FramePictures also divides x by it to pick
// the glyph of a column.
constexpr int kGlyphSide = 8;

// Tests fill this by position, as in FrameStyle({true, item.textCenter}), so the order of the
// fields is part of its use.
struct CaptionStyle {
    bool captionPicture = false;
    bool textCenter = false;
    // With 2006 here the look refuses to draw its own caption, which the default frame test relies
    // on.
    int version = 2007;
};

// Writes the style's text from the colours above. The entries have to match the layout of
// FramePictures: sizes, corners and the resource prefix are given here, the pixels there.
std::string FrameStyle(const CaptionStyle& options)
{
    StyleTextBuilder style;
    // The prefix is the start of the resource names in FramePictures; changing one without the
    // other would leave the pictures unmatched.
    style.Add("VERSION", "NUMBER", std::to_string(options.version)).Add("VERSION", "ID_PREFIX", "TF_");
    style.Add("MAINWND/CAPTION", "ActiveStart", StyleColourText(kActiveStart))
        .Add("MAINWND/CAPTION", "ActiveFinish", StyleColourText(kActiveFinish))
        .Add("MAINWND/CAPTION", "InactiveStart", StyleColourText(kInactiveStart))
        .Add("MAINWND/CAPTION", "InactiveFinish", StyleColourText(kInactiveFinish))
        .Add("MAINWND/CAPTION", "ActiveTitleText", StyleColourText(kActiveTitle))
        .Add("MAINWND/CAPTION", "InactiveTitleText", StyleColourText(kInactiveTitle))
        .Add("MAINWND/CAPTION", "TextCenter", options.textCenter ? "TRUE" : "FALSE")
        .Add("MAINWND/CAPTION/BUTTONS/NORMAL", "ConstSize", "20, 18")
        .Add("MAINWND/CAPTION/BUTTONS/NORMAL", "IconSize", "8, 8");
    // FramePictures contains the caption picture in either case. Leaving out its SIZE and CORNERS
    // is what makes the caption a gradient.
    if (options.captionPicture)
        style.Add("MAINWND/CAPTION/BORDER", "SIZE", "4, 4").Add("MAINWND/CAPTION/BORDER", "CORNERS", "1, 1, 1, 1");
    // SIZE is one state's cell, not the whole picture: the border picture is 12 x 24, two 12 x 12
    // cells. Its 4 pixel sides are also what the frame's system borders are taken from.
    style.Add("MAINWND/BORDER", "SIZE", "12, 12")
        .Add("MAINWND/BORDER", "CORNERS", "4, 4, 4, 4")
        .Add("MAINWND/BORDER", "SIDES", "4, 4, 4, 4")
        .Add("BARS/TOOLBAR/BUTTON", "SIZE", "4, 4")
        .Add("BARS/TOOLBAR/BUTTON", "CORNERS", "1, 1, 1, 1");
    return style.Text();
}

// The pictures hold their states as equal cells. Border and caption have the active cell above the
// inactive one, glyphs lie side by side, button backs are stacked. In the 4 x 20 button picture
// row 7 gives 7 / 4 = 1, the pressed colour.
mfctest::StylePictures FramePictures()
{
    return {
        {L"TF_IDB_OFFICE2007_MAINBORDER",
         PngOf(12, 24, [](int, int y) { return OpaqueArgb(y < 12 ? kBorderActive : kBorderInactive); })},
        {L"TF_IDB_OFFICE2007_MAINBORDER_CAPTION",
         PngOf(4, 8, [](int, int y) { return OpaqueArgb(y < 4 ? kCaptionPictureActive : kCaptionPictureInactive); })},
        {L"TF_IDB_OFFICE2007_SYS_BTN_NORMAL",
         PngOf(4 * kGlyphSide, kGlyphSide, [](int x, int) { return OpaqueArgb(kGlyphs[x / kGlyphSide]); })},
        {L"TF_IDB_OFFICE2007_TOOLBAR_BTN", PngOf(4, 20, [](int, int y) { return OpaqueArgb(kButtonBacks[y / 4]); })},
    };
}

// Intersects the region with a rectangle of one pixel, right and bottom edges excluded, and asks
// whether anything is left. The temporary region is both source and destination, so the caller's
// region stays unchanged and remains the caller's to delete. A failed combination counts as
// outside.
bool InRegion(HRGN region, int x, int y)
{
    const HRGN pixel = CreateRectRgn(x, y, x + 1, y + 1);
    const int kind = CombineRgn(pixel, pixel, region, RGN_AND);
    DeleteObject(pixel);
    return kind != NULLREGION && kind != ERROR;
}

class StyledFrame : public mfctest::StyleTest {
protected:
    void SetUp() override
    {
        StyleTest::SetUp();
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        qvtest::UseLibraryDockingClasses();
    }
    // The frame is destroyed before the icon, because WM_SETICON leaves the window using the
    // handle it was given.
    void TearDown() override
    {
        CloseFrameAndLook();
        StyleTest::TearDown();
        if (m_icon != nullptr)
            DestroyIcon(m_icon);
        platform::ResetInputState();
    }

    // The styled look of this thread, reading `module`'s style.
    CMFCVisualManagerOffice2007* UseStyle(const StyleModule& module)
    {
        // The style is selected before the manager class is set, so that the manager is made under
        // it. Setting the same class again keeps the existing manager, so a loop must call
        // CloseFrameAndLook before the next module. The result is null if the thread's manager is
        // of another class.
        module.SelectBlue();
        CMFCVisualManager::SetDefaultManager(&CMFCVisualManagerOffice2007::kRuntimeClass);
        return dynamic_cast<CMFCVisualManagerOffice2007*>(CMFCVisualManager::GetInstance());
    }

    // A 400 x 300 frame at (100, 100), active and painted.
    void MakeFrame(LPCWSTR title = L"Styled")
    {
        // The frame is handed over in m_frame and m_impl because the ASSERT macros need a function
        // that returns void. There is no matching delete: destroying the window frees the object.
        m_frame = new CFrameWndEx;
        // The rectangle gives right and bottom edges, so the size is 500 - 100 by 400 - 100. The
        // last column is 399 and the last row 299, which the fixed probe positions below count on.
        ASSERT_TRUE(m_frame->Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400}));
        m_impl = m_frame->GetFrameImpl();
        ASSERT_NE(m_impl, nullptr);
        m_frame->SetActiveWindow();
        qvtest::DrainQueue();
        Paint();
    }
    // The frame goes (the object with its window) and the thread's look with it.
    void CloseFrameAndLook()
    {
        // Both pointers are cleared after the window goes, since the objects go with it. That also
        // lets TearDown call this again after a loop has already closed its last frame.
        if (m_frame != nullptr && IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        m_frame = nullptr;
        m_impl = nullptr;
        qvtest::DrainQueue();
        CMFCVisualManager::SetDefaultManager(nullptr);
    }
    void Paint() const
    {
        // RDW_FRAME is what includes the border and caption; without it just the client area would
        // be invalidated. RDW_UPDATENOW paints before the call returns, so the next At reads the
        // new pixels.
        m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    }
    COLORREF At(int x, int y) const { return BackBufferPixel(m_frame->m_hWnd, POINT{x, y}); }

    // The button's rectangle in window coordinates.
    CRect ButtonRect(UINT hit) const
    {
        // EXPECT is used because ASSERT cannot return from a function with a result. A missing
        // button gives an empty rectangle, and the test goes on with a recorded failure.
        const CMFCCaptionButton* button = m_impl->FindCaptionButton(hit);
        EXPECT_NE(button, nullptr);
        return button != nullptr ? CRect(button->m_ptOrg, m_impl->GetCaptionButtonSize()) : CRect();
    }
    CPoint ScreenCentreOf(UINT hit) const
    {
        CRect window;
        // The mouse methods of CFrameImpl are given screen points, while ButtonRect is relative to
        // the window. For the frame at (100, 100), a button centre at x = 386 becomes 486.
        m_frame->GetWindowRect(&window);
        const CPoint centre = ButtonRect(hit).CenterPoint();
        return {window.left + centre.x, window.top + centre.y};
    }
    // The caption's rows in window coordinates: below the top border, above the client area.
    CRect Caption() const
    {
        // The 400 is the width MakeFrame gives, so this holds for the restored frame and not after
        // maximising. With a frame size of 4 the caption covers columns 4 to 395; bottom is
        // excluded, so bottom - 1 is its last row.
        const CSize frame = m_impl->GetFrameSize();
        return {frame.cx, frame.cy, 400 - frame.cx, frame.cy + m_impl->GetCaptionHeight()};
    }
    // The title's pixels in a caption of one colour: those left of the buttons (and right of
    // `from`) that differ from the caption's colour beside the buttons. Antialiased text has
    // few pixels of exactly its colour, so the pixel that differs most stands for it.
    struct TitleInk {
        // Stays empty when no pixel differs from the caption, which the tests treat as a missing
        // title.
        std::optional<int> leftmost;
        COLORREF strongest = CLR_INVALID;
    };
    // Scans columns from left to right, so the first differing pixel gives the left edge of the
    // text. The caption must be one flat colour: on a gradient the rows would differ from the
    // sample and count as ink. Callers therefore use the caption picture.
    TitleInk InkOfTitle(int from) const
    {
        const CRect caption = Caption();
        const int buttons = ButtonRect(HTMINBUTTON).left;
        // The sample lies two pixels left of the minimise button and one row below the caption's
        // top, where a short title does not reach.
        const COLORREF back = At(buttons - 2, caption.top + 1);
        TitleInk ink;
        int strongest = 0;
        for (int x = from; x < buttons - 1; ++x) {
            for (int y = caption.top; y < caption.bottom; ++y) {
                const COLORREF pixel = At(x, y);
                const int distance = ColourDistance(pixel, back);
                if (distance == 0)
                    continue;
                // Keeps the first column found; later pixels leave it alone.
                ink.leftmost = ink.leftmost.value_or(x);
                if (distance > strongest) {
                    strongest = distance;
                    ink.strongest = pixel;
                }
            }
        }
        return ink;
    }
    // The sum of the three channel differences, from 0 for equal colours to 765 for black against
    // white. The two title colours, (255, 255, 0) and (0, 255, 255), are 255 + 0 + 255 = 510
    // apart.
    static int ColourDistance(COLORREF a, COLORREF b)
    {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b));
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    // Not owned: the object is deleted with its window.
    CFrameWndEx* m_frame = nullptr;
    CFrameImpl* m_impl = nullptr;
    // Owned by the fixture. A test that destroys it earlier must set it back to null, or TearDown
    // would destroy it twice.
    HICON m_icon = nullptr;
};

// Crosses the two ways of filling the caption with the two activations. The border comes from the
// same picture in all four cases, so its colour depends on the activation alone.
TEST_F(StyledFrame, BorderAndCaptionShowTheStyleInEachActivation)
{
    struct Case {
        const char* name;
        bool captionPicture;
        bool active;
        COLORREF border;
        COLORREF captionTop;
        COLORREF captionBottom;
    };
    const Case cases[] = {
        {"gradient, active", false, true, kBorderActive, kActiveStart, kActiveFinish},
        {"gradient, inactive", false, false, kBorderInactive, kInactiveStart, kInactiveFinish},
        {"picture, active", true, true, kBorderActive, kCaptionPictureActive, kCaptionPictureActive},
        {"picture, inactive", true, false, kBorderInactive, kCaptionPictureInactive, kCaptionPictureInactive},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        StyleModule module(FrameStyle({item.captionPicture}), FramePictures());
        ASSERT_NE(UseStyle(module), nullptr);
        MakeFrame();
        // Without this the probes below would be reading the default frame.
        ASSERT_TRUE(m_impl->IsOwnerDrawCaption());
        // MakeFrame leaves the frame active, so just the inactive cases need a message. It changes
        // how the frame is drawn, not which window has the activation.
        if (!item.active)
            m_frame->SendMessage(WM_NCACTIVATE, FALSE, 0);
        Paint();
        const CRect caption = Caption();
        // The straight edges are probed one pixel in from the outside: column 1, column 398 of 0
        // to 399, row 298 of 0 to 299. The middle of an edge keeps clear of the picture's 4 pixel
        // corners.
        EXPECT_EQ(At(1, 150), item.border);     // left border
        EXPECT_EQ(At(398, 150), item.border);   // right border
        EXPECT_EQ(At(200, 298), item.border);   // bottom border
        EXPECT_EQ(At(200, 1), item.border);     // above the caption
        // The first and last caption rows must have the exact end colours of the gradient, not
        // values close to them. For the picture cases both rows have the same colour.
        EXPECT_EQ(At(100, caption.top), item.captionTop);
        EXPECT_EQ(At(100, caption.bottom - 1), item.captionBottom);
        // The buttons at rest show their glyphs on the caption.
        const CRect close = ButtonRect(HTCLOSE);
        EXPECT_EQ(At(close.CenterPoint().x, close.CenterPoint().y), kGlyphs[0]);
        // At rest a button has no back of its own. The pixel to its left lies in the maximise
        // button, also at rest, and on the same row, so a gradient gives both the same colour.
        EXPECT_EQ(At(close.left + 1, close.top + 1), At(close.left - 2, close.top + 1));
        const CRect maximise = ButtonRect(HTMAXBUTTON);
        EXPECT_EQ(At(maximise.CenterPoint().x, maximise.CenterPoint().y), kGlyphs[1]);
        const CRect minimise = ButtonRect(HTMINBUTTON);
        EXPECT_EQ(At(minimise.CenterPoint().x, minimise.CenterPoint().y), kGlyphs[2]);
        // Drops the manager as well as the frame, so the next case reads its own style.
        CloseFrameAndLook();
    }
}

// Walks one button through hot, pressed and at rest, calling the frame's CFrameImpl directly so
// that no real mouse input is needed.
TEST_F(StyledFrame, AHotOrPressedCloseButtonHasItsStateBack)
{
    StyleModule module(FrameStyle({}), FramePictures());
    ASSERT_NE(UseStyle(module), nullptr);
    MakeFrame();
    const CRect close = ButtonRect(HTCLOSE);
    const CPoint centre = ScreenCentreOf(HTCLOSE);

    m_impl->OnMouseMove(centre);
    Paint();
    // One pixel in from the button's corner is outside the centred 8 x 8 glyph and so shows the
    // back; the centre pixel below shows the glyph.
    EXPECT_EQ(At(close.left + 1, close.top + 1), kButtonBacks[0]) << "hot";
    EXPECT_EQ(At(close.CenterPoint().x, close.CenterPoint().y), kGlyphs[0]);
    // Only the button under the mouse is hot.
    const CRect maximise = ButtonRect(HTMAXBUTTON);
    EXPECT_NE(At(maximise.left + 1, maximise.top + 1), kButtonBacks[0]);

    // The mouse is still over the button, so this also shows that pressed takes precedence over
    // hot.
    ASSERT_TRUE(m_impl->OnNcLButtonDown(static_cast<UINT>(HTCLOSE), centre));
    Paint();
    EXPECT_EQ(At(close.left + 1, close.top + 1), kButtonBacks[1]) << "pressed";
    EXPECT_EQ(At(close.CenterPoint().x, close.CenterPoint().y), kGlyphs[0]);

    // Ends the press and the highlight together; the next paint shows the bare caption again.
    m_impl->StopCaptionButtonsTracking();
    Paint();
    EXPECT_EQ(At(close.left + 1, close.top + 1), At(close.left - 2, close.top + 1)) << "at rest again";
}

// The style text loads although no picture comes with it. The border then falls back to a global
// colour of the style, and the caption still gets its gradient from the text.
TEST_F(StyledFrame, WithoutItsPicturesTheFrameTakesTheStyleColours)
{
    StyleModule module(FrameStyle({}), {});
    CMFCVisualManagerOffice2007* manager = UseStyle(module);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->IsStyleLoaded());
    MakeFrame();
    ASSERT_TRUE(m_impl->IsOwnerDrawCaption());
    EXPECT_EQ(At(1, 150), manager->GetStyleGlobalColors().activeCaption);
    EXPECT_EQ(At(100, Caption().top), kActiveStart);
    // The glyphs are drawn with lines in the title colour, a hot button's back in the highlight.
    const CRect close = ButtonRect(HTCLOSE);
    // The centre is a fair probe for the close button because its drawn glyph passes through it.
    // The other glyphs are checked by counting pixels in the next test.
    EXPECT_EQ(At(close.CenterPoint().x, close.CenterPoint().y), kActiveTitle);
    m_impl->OnMouseMove(ScreenCentreOf(HTCLOSE));
    Paint();
    EXPECT_EQ(At(close.left + 1, close.top + 1), manager->GetHighlightColor());
}

TEST_F(StyledFrame, GlyphsThePictureLacksAreDrawnPlain)
{
    // A glyph picture of the close glyph only: the other buttons get the plain glyphs.
    mfctest::StylePictures pictures = FramePictures();
    // The picture is one 8 x 8 cell. The maximise, minimise and restore cells would begin at x =
    // 8, 16 and 24, past its right edge.
    pictures[L"TF_IDB_OFFICE2007_SYS_BTN_NORMAL"] =
        PngOf(kGlyphSide, kGlyphSide, [](int, int) { return OpaqueArgb(kGlyphs[0]); });
    StyleModule module(FrameStyle({}), pictures);
    ASSERT_NE(UseStyle(module), nullptr);
    MakeFrame();
    const CRect close = ButtonRect(HTCLOSE);
    EXPECT_EQ(At(close.CenterPoint().x, close.CenterPoint().y), kGlyphs[0]);
    // Counts pixels of exactly the title colour, so the test does not depend on the shape of the
    // plain glyphs. The title text has the same colour but lies left of the buttons.
    const auto titleInk = [this](const CRect& rect) {
        int pixels = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels += At(x, y) == kActiveTitle ? 1 : 0;
        return pixels;
    };
    EXPECT_GT(titleInk(ButtonRect(HTMAXBUTTON)), 0) << "maximise";
    EXPECT_GT(titleInk(ButtonRect(HTMINBUTTON)), 0) << "minimise";
    // Maximising swaps the maximise glyph for the restore glyph, the fourth cell, which this
    // picture lacks too. ButtonRect is asked again afterwards because the buttons have moved.
    m_frame->ShowWindow(SW_MAXIMIZE);
    qvtest::DrainQueue();
    Paint();
    EXPECT_GT(titleInk(ButtonRect(HTMAXBUTTON)), 0) << "restore";
}

TEST_F(StyledFrame, CaptionButtonsAreAsWideAsTheStyleSays)
{
    // The style's buttons are 20 pixels wide (the plain look's are 18): the buttons lie 20 apart
    // from the caption's right end, and a hot close button's back is 20 pixels wide.
    StyleModule module(FrameStyle({}), FramePictures());
    ASSERT_NE(UseStyle(module), nullptr);
    MakeFrame();
    const CMFCCaptionButton* close = m_impl->FindCaptionButton(HTCLOSE);
    const CMFCCaptionButton* maximise = m_impl->FindCaptionButton(HTMAXBUTTON);
    const CMFCCaptionButton* minimise = m_impl->FindCaptionButton(HTMINBUTTON);
    ASSERT_TRUE(close != nullptr && maximise != nullptr && minimise != nullptr);
    // Measured from the inner edge of the right border. With a border of 4, the close button
    // starts at 400 - 4 - 20 = 376, maximise at 356 and minimise at 336.
    EXPECT_EQ(400 - m_impl->GetFrameSize().cx - close->m_ptOrg.x, 20);
    EXPECT_EQ(close->m_ptOrg.x - maximise->m_ptOrg.x, 20);
    EXPECT_EQ(maximise->m_ptOrg.x - minimise->m_ptOrg.x, 20);

    m_impl->OnMouseMove(ScreenCentreOf(HTCLOSE));
    Paint();
    // The second row of the button lies above the glyph, so the hot back is not interrupted there.
    // Counting across the whole window also catches a back that spills into a neighbour.
    const int row = close->m_ptOrg.y + 1;
    int hot = 0;
    for (int x = 0; x < 400; ++x)
        hot += At(x, row) == kButtonBacks[0] ? 1 : 0;
    EXPECT_EQ(hot, 20);
}

// Without a border the caption starts at the window's first row and column, and the window must
// have no region, so its corners are not cut.
TEST_F(StyledFrame, AMaximisedFrameHasNoBorderNoRegionAndARestoreGlyph)
{
    StyleModule module(FrameStyle({}), FramePictures());
    ASSERT_NE(UseStyle(module), nullptr);
    MakeFrame();
    m_frame->ShowWindow(SW_MAXIMIZE);
    qvtest::DrainQueue();
    Paint();
    ASSERT_TRUE(m_frame->IsZoomed());
    CRect window;
    m_frame->GetWindowRect(&window);
    // The size comes from the window because it depends on the screen. Caption() assumes a width
    // of 400 and cannot be used here.
    const int width = window.Width();
    const int height = window.Height();
    // Left, right and bottom, each where a restored frame would show its border. Both border
    // colours are excluded, so the check holds in either activation.
    for (const CPoint point : {CPoint(1, height / 2), CPoint(width - 2, height / 2), CPoint(width / 2, height - 2)}) {
        EXPECT_NE(At(point.x, point.y), kBorderActive) << point.x << "," << point.y;
        EXPECT_NE(At(point.x, point.y), kBorderInactive) << point.x << "," << point.y;
    }
    // The caption spans the whole width from the window's top.
    EXPECT_EQ(At(1, 0), kActiveStart);
    EXPECT_EQ(At(width - 2, 0), kActiveStart);
    const CRect maximise = ButtonRect(HTMAXBUTTON);
    // Index 3 is the restore glyph, in the place where a restored frame shows index 1.
    EXPECT_EQ(At(maximise.CenterPoint().x, maximise.CenterPoint().y), kGlyphs[3]);
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that already exists, hence the empty one made first. ERROR
    // is its answer for a window that has no region.
    EXPECT_EQ(GetWindowRgn(m_frame->m_hWnd, region), ERROR);
    DeleteObject(region);
}

TEST_F(StyledFrame, TheRegionRoundsTheTopCornersOnly)
{
    StyleModule module(FrameStyle({}), FramePictures());
    ASSERT_NE(UseStyle(module), nullptr);
    MakeFrame();
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(m_frame->m_hWnd, region), ERROR);
    // Taken from the look itself, so the points where the rounding ends follow a change of the
    // radius.
    constexpr int kRadius = CMFCVisualManagerOffice2007::kFrameCornerRadius;
    struct Case {
        int x;
        int y;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, false},   {1, 0, false},   {0, 1, false},          // just inside the top left corner
        {399, 0, false}, {398, 0, false}, {399, 1, false},        // the top right one
        {kRadius, 0, true}, {0, kRadius, true}, {200, 0, true},   // where the rounding ends
        {0, 299, true},  {399, 299, true},                        // the bottom corners stay square
        {200, 150, true},
    };
    for (const Case& item : cases)
        EXPECT_EQ(InRegion(region, item.x, item.y), item.inside) << item.x << "," << item.y;
    DeleteObject(region);
}

// The pixel checks follow SendMessage with no Paint between them, because the point is that the
// activation message itself redraws the frame.
TEST_F(StyledFrame, ActivationIsRecordedPerWindowAndRepaintsTheFrame)
{
    StyleModule module(FrameStyle({}), FramePictures());
    CMFCVisualManagerOffice2007* manager = UseStyle(module);
    ASSERT_NE(manager, nullptr);
    MakeFrame();
    const HWND frame = m_frame->m_hWnd;

    // The frame is painted at once, without waiting for a paint, and nothing is left invalid
    // to be painted a second time.
    ASSERT_FALSE(GetUpdateRect(frame, nullptr, FALSE));
    // TRUE lets the change of activation go on. With no update pending beforehand, the new border
    // colour can only come from painting done inside this call.
    EXPECT_EQ(m_frame->SendMessage(WM_NCACTIVATE, FALSE, 0), TRUE);
    EXPECT_FALSE(manager->IsWindowActive(frame));
    EXPECT_EQ(At(1, 150), kBorderInactive);
    EXPECT_FALSE(GetUpdateRect(frame, nullptr, FALSE));
    m_frame->SendMessage(WM_NCACTIVATE, TRUE, 0);
    EXPECT_TRUE(manager->IsWindowActive(frame));
    EXPECT_EQ(At(1, 150), kBorderActive);

    // A disabled window looks inactive whatever it is told.
    m_frame->EnableWindow(FALSE);
    // The message says active, yet the disabled state wins, both in the manager's answer and on
    // the screen.
    m_frame->SendMessage(WM_NCACTIVATE, TRUE, 0);
    EXPECT_FALSE(manager->IsWindowActive(frame));
    EXPECT_EQ(At(1, 150), kBorderInactive);
    m_frame->EnableWindow(TRUE);

    // One that stays active looks active.
    manager->SetStayActive(frame, TRUE);
    // The reverse of the disabled case: the message says inactive and the stay-active mark wins.
    m_frame->SendMessage(WM_NCACTIVATE, FALSE, 0);
    EXPECT_TRUE(manager->IsWindowActive(frame));
    EXPECT_EQ(At(1, 150), kBorderActive);
}

// The cases use the caption picture, not the gradient, because InkOfTitle needs a caption of one
// colour.
TEST_F(StyledFrame, TheTitleFollowsTheIconInTheTitleColourOrIsCentred)
{
    struct Case {
        const char* name;
        bool textCenter;
        bool icon;
    };
    for (const Case& item : {Case{"left", false, false}, Case{"after the icon", false, true}, Case{"centred", true, false}}) {
        SCOPED_TRACE(item.name);
        StyleModule module(FrameStyle({true, item.textCenter}), FramePictures());
        ASSERT_NE(UseStyle(module), nullptr);
        MakeFrame(L"HHHH");
        const CRect caption = Caption();
        int textFrom = caption.left;
        if (item.icon) {
            m_icon = SolidIcon(kIcon);
            m_frame->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
            Paint();
            // The icon's cell is a square as high as the caption at its left end.
            EXPECT_EQ(At(caption.left + caption.Height() / 2, caption.CenterPoint().y), kIcon);
            // The title area begins after the icon's square cell. The probe that follows finds
            // plain caption colour there, so the icon's pixels cannot be taken for title ink.
            textFrom = caption.left + caption.Height();
            EXPECT_EQ(At(textFrom, caption.top + 1), kCaptionPictureActive);
        }
        const TitleInk active = InkOfTitle(textFrom);
        ASSERT_TRUE(active.leftmost.has_value());
        // The bounds are loose on purpose: a left-aligned title starts within 12 pixels of its
        // area, a centred one far to the right of that, whatever the exact font widths.
        if (item.textCenter)
            EXPECT_GT(*active.leftmost, 120);
        else
            EXPECT_LT(*active.leftmost, textFrom + 12);
        // Text edges are blends, so the test asks which title colour is nearer. An even blend of
        // the active title with the caption, about (187, 157, 0), is 166 from the active colour
        // and 540 from the inactive one.
        EXPECT_LT(ColourDistance(active.strongest, kActiveTitle), ColourDistance(active.strongest, kInactiveTitle));
        // Inactive, the title takes its inactive colour.
        m_frame->SendMessage(WM_NCACTIVATE, FALSE, 0);
        // No Paint is needed; the activation message has already redrawn the caption.
        const TitleInk inactive = InkOfTitle(textFrom);
        ASSERT_TRUE(inactive.leftmost.has_value());
        EXPECT_LT(ColourDistance(inactive.strongest, kInactiveTitle), ColourDistance(inactive.strongest, kActiveTitle));
        // Must come before the icon is destroyed, while exchange below sets m_icon to null so that
        // TearDown does not destroy it again.
        CloseFrameAndLook();
        if (m_icon != nullptr)
            DestroyIcon(std::exchange(m_icon, nullptr));
    }
}

// Two separate reasons for the look to stand back: too few colours on the screen, and a style
// whose version it does not accept. The manager still exists in both cases but leaves the frame to
// the default drawing.
TEST_F(StyledFrame, WithoutAStyleOrAtEightBitsAPixelTheDefaultFrameIsDrawn)
{
    struct Case {
        const char* name;
        int bitsPerPixel;
        int version;
    };
    for (const Case& item : {Case{"8 bits a pixel", 8, 2007}, Case{"a style of another version", 32, 2006}}) {
        SCOPED_TRACE(item.name);
        // Each case changes a copy of m_format, so the second does not inherit the 8 bits of the
        // first.
        platform::ScreenFormat format = m_format;
        format.bitsPerPixel = item.bitsPerPixel;
        platform::SetScreenFormat(format);
        CaptionStyle options;
        options.version = item.version;
        StyleModule module(FrameStyle(options), FramePictures());
        CMFCVisualManagerOffice2007* manager = UseStyle(module);
        ASSERT_NE(manager, nullptr);
        EXPECT_FALSE(manager->IsOwnerDrawCaption());
        MakeFrame();
        EXPECT_FALSE(m_impl->IsOwnerDrawCaption());
        // With no caption buttons of its own the frame gives ButtonRect nothing to find, so this
        // test probes a fixed point instead.
        EXPECT_TRUE(m_impl->GetCaptionButtons().empty());
        // Called directly to check the answer itself: FALSE leaves painting, region and activation
        // to the default handling.
        EXPECT_FALSE(manager->OnNcPaint(m_frame, {}, CRect(0, 0, 400, 300)));
        EXPECT_FALSE(manager->OnSetWindowRegion(m_frame, CSize(400, 300)));
        EXPECT_FALSE(manager->OnNcActivate(m_frame, TRUE));
        const HRGN region = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(GetWindowRgn(m_frame->m_hWnd, region), ERROR);
        DeleteObject(region);
        // The default frame's caption band, in the system's caption colour.
        const COLORREF band = At(200, 10);
        // Either colour is accepted, since what matters is that the system's band was drawn and
        // not which activation it shows.
        EXPECT_TRUE(band == GetSysColor(COLOR_ACTIVECAPTION) || band == GetSysColor(COLOR_INACTIVECAPTION)) << std::hex << band;
        EXPECT_EQ(manager->GetSystemBorders(FALSE), CSize(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)));
        CloseFrameAndLook();
    }
}

TEST_F(StyledFrame, TheSystemBordersAreTheFramePicturesSides)
{
    // The frame picture's margins as the style gives them, and the borders they make: its
    // sides, else (without SIDES) its corners.
    struct Case {
        const char* name;
        const char* corners;
        const char* sides;
        CSize borders;
    };
    // The values differ across and down, so swapped axes would be noticed: "3, 5, 3, 5" has to
    // become a width of 3 and a height of 5.
    const Case cases[] = {
        {"sides", "<CORNERS>4, 4, 4, 4</CORNERS>", "<SIDES>3, 5, 3, 5</SIDES>", CSize(3, 5)},
        {"corners only", "<CORNERS>2, 3, 2, 3</CORNERS>", "", CSize(2, 3)},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        std::string text = FrameStyle({});
        // Edits the finished style text. The searched strings belong to the main border alone,
        // since the other CORNERS entries are "1, 1, 1, 1". An empty replacement removes the SIDES
        // element altogether, which is not the same as giving sides of 0.
        for (const auto& [given, wanted] : {std::pair{"<CORNERS>4, 4, 4, 4</CORNERS>", item.corners},
                                            std::pair{"<SIDES>4, 4, 4, 4</SIDES>", item.sides}}) {
            const std::size_t at = text.find(given);
            ASSERT_NE(at, std::string::npos) << given;
            text.replace(at, std::strlen(given), wanted);
        }
        StyleModule module(text, FramePictures());
        CMFCVisualManagerOffice2007* manager = UseStyle(module);
        ASSERT_NE(manager, nullptr);
        // The manager answers from the style, so no frame is opened here.
        EXPECT_EQ(manager->GetSystemBorders(FALSE), item.borders);
        CloseFrameAndLook();
    }
}

// A frame under the shipped blue style, saved beside the test program for looking at.
TEST_F(StyledFrame, ScreenshotUnderTheShippedBlueStyle)
{
    // The pack takes the place of a test StyleModule, so UseStyle is not called and the manager
    // class is set by hand below.
    const mfctest::ShippedStylePack blue;
    ASSERT_TRUE(blue.Selected());
    CMFCVisualManager::SetDefaultManager(&CMFCVisualManagerOffice2007::kRuntimeClass);
    auto* manager = dynamic_cast<CMFCVisualManagerOffice2007*>(CMFCVisualManager::GetInstance());
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->IsOwnerDrawCaption());
    MakeFrame(L"Styled frame - Luna (blue)");
    m_icon = SolidIcon(kIcon);
    m_frame->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    // Puts the close button in its hot state so that the saved picture shows it.
    m_impl->OnMouseMove(ScreenCentreOf(HTCLOSE));
    Paint();
    // The caption is the style's picture, not the default band.
    EXPECT_NE(At(100, Caption().top + 2), GetSysColor(COLOR_ACTIVECAPTION));
    std::string error;
    EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram("styled-frame-blue.png"), error)) << error;
    CloseFrameAndLook();
}

}
