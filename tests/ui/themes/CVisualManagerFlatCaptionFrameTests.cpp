// The flat caption of a frame of this thread, painted by the flat theme's non-client painting
// under the test style: the caption colour, the icon in its cell, a hot close button, the title
// with the pre-release marker. The frame is saved beside the test program as
// flat-manager-caption-frame.png.
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/NonClientArea.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/ui/themes/FlatThemeFixture.h"
#include "tests/ui/themes/TextInk.h"
#include "ui/dialogs/FlatFrameMetrics.h"

#include <gtest/gtest.h>

#include <string>

namespace flatmanagerframetest {

using namespace flatthemetest;

constexpr COLORREF kIconColour = RGB(30, 200, 120);
constexpr COLORREF kMarker = RGB(255, 60, 40);

class FlatManagerCaptionFrame : public FlatThemeFrame {
protected:
    void TearDown() override
    {
        FlatThemeFrame::TearDown();
        if (m_icon != nullptr)
            DestroyIcon(m_icon);
    }
    // The caption in window coordinates: inside the flat border, down to the client area.
    CRect CaptionInWindow() const
    {
        CRect window;
        m_frame->GetWindowRect(&window);
        CPoint client(0, 0);
        m_frame->ClientToScreen(&client);
        const int border = GetFlatBorderSize();
        return {border, border, window.Width() - border, client.y - window.top};
    }
    COLORREF StrongestInk(const CRect& area, COLORREF background) const
    {
        return flatmanagertest::StrongestInk(area, background, [this](int x, int y) { return At({x, y}); });
    }

    HICON m_icon = nullptr;
};

TEST_F(FlatManagerCaptionFrame, TheCaptionShowsIconHotCloseButtonAndMarkedTitle)
{
    CVisualManagerFlat* manager = UseFlatTheme();
    ASSERT_NE(manager, nullptr);
    MakeFrame();
    const std::wstring title = L"Viewer - ";
    const std::wstring marker = L"NOT FOR CLINICAL USE";
    m_frame->SetWindowText((title + marker).c_str());
    m_icon = gditest::SolidIcon(kIconColour);
    m_frame->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    CFrameImpl* impl = m_frame->GetFrameImpl();
    CMFCCaptionButton* close = impl->FindCaptionButton(static_cast<UINT>(HTCLOSE));
    ASSERT_NE(close, nullptr);
    close->m_bFocused = TRUE;
    PaintNonClient();

    const CRect caption = CaptionInWindow();
    ASSERT_GT(caption.Height(), 16);
    const COLORREF background = manager->GetCaptionColor();
    EXPECT_EQ(background, kMenuBarLight);
    // The icon centred in the square cell at the caption's left.
    EXPECT_EQ(At({caption.left + caption.Height() / 2, caption.CenterPoint().y}), kIconColour);
    EXPECT_EQ(At({caption.left + 1, caption.top + 1}), background);
    // The hot close button: red face, white glyph, the caption's column left of it.
    const CRect button(close->m_ptOrg, impl->GetCaptionButtonSize());
    EXPECT_EQ(At({button.left + 2, button.top + 1}), RGB(232, 17, 32));
    EXPECT_EQ(At({button.left, button.top + 1}), background);
    EXPECT_EQ(StrongestInk(button, RGB(232, 17, 32)), RGB(255, 255, 255));

    // The title from the icon cell's right edge, ending in the marker.
    const int textLeft = caption.left + caption.Height();
    const CMFCCaptionButton* minimize = impl->FindCaptionButton(static_cast<UINT>(HTMINBUTTON));
    ASSERT_NE(minimize, nullptr);
    int inkRight = textLeft;
    for (int x = textLeft; x < minimize->m_ptOrg.x - 1; ++x)
        for (int y = caption.top; y < caption.bottom; ++y)
            if (At({x, y}) != background)
                inkRight = x + 1;
    ASSERT_GT(inkRight, textLeft + 60);
    EXPECT_EQ(StrongestInk(CRect(textLeft, caption.top, textLeft + 20, caption.bottom), background),
              manager->GetCaptionActiveTitleTextColor());
    EXPECT_EQ(StrongestInk(CRect(inkRight - 40, caption.top, inkRight, caption.bottom), background), kMarker);

    std::string error;
    EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram("flat-manager-caption-frame.png"), error)) << error;
}

} // namespace flatmanagerframetest
