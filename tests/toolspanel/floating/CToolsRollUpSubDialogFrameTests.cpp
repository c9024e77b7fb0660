// The floating frame of a sub-dialog on its own: its fixed size around the sub-dialog, the
// sizing its system menu leaves out, its dark-theme answer, its accessible name and child,
// closing it when no page takes the sub-dialog back, and its self-deletion with its window, also
// when the sub-dialog's object goes while it floats.
#include "app/core/DialogFramework.h"
#include "platform/access/Accessible.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Unknown.h"
#include "platform/access/Variant.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/window/NonClientArea.h"
#include "tests/toolspanel/floating/FloatingTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using floatingtest::FloatingScene;

// The theme installer's answer about the dark visual manager, set by the test.
class DarkAnswer final : public IThemeInstaller {
public:
    void InstallTheme(int) override {}
    bool IsDarkVisualManager() override { return dark; }
    bool dark = false;
};

class FloatingFrame : public FloatingScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FloatingScene::SetUp());
        m_page = AddPage(0, L"Tools");
        ASSERT_NE(m_page, nullptr);
        toolstest::TestSubDialogShape shape;
        shape.identifier = 0x10002;
        shape.name = "Zoom";
        shape.buttons = {{1001, L"Fit"}};
        m_subDialog = AddSubDialog(*m_page, shape);
        ASSERT_NE(m_subDialog, nullptr);
        m_frame = Float(*m_subDialog, CPoint(400, 100));
        ASSERT_NE(m_frame, nullptr);
    }

    CRect FrameRect() const { return floatingtest::ScreenRectOf(*m_frame); }

    CToolsRollupCtrl* m_page = nullptr;
    toolstest::TestSubDialog* m_subDialog = nullptr;
    CToolsRollUpSubDialogFrame* m_frame = nullptr;
};

TEST_F(FloatingFrame, FitsAroundItsSubDialogAtAFixedSize)
{
    CRect dialogClient;
    m_subDialog->GetClientRect(&dialogClient);
    CRect frameClient;
    m_frame->GetClientRect(&frameClient);
    const CRect window = FrameRect();
    EXPECT_EQ(window.TopLeft(), CPoint(400, 100));
    EXPECT_EQ(frameClient.Size(), dialogClient.Size());
    EXPECT_EQ(m_frame->GetFixedSize(), window.Size());
    CRect dialogPlace;
    m_subDialog->GetWindowRect(&dialogPlace);
    CPoint clientOrigin(0, 0);
    m_frame->ClientToScreen(&clientOrigin);
    EXPECT_EQ(dialogPlace.TopLeft(), clientOrigin);

    MINMAXINFO limits{};
    m_frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(CSize(limits.ptMinTrackSize.x, limits.ptMinTrackSize.y), window.Size());
    EXPECT_EQ(CSize(limits.ptMaxTrackSize.x, limits.ptMaxTrackSize.y), window.Size());

    // The sub-dialog shows a section more: the frame follows, its corner staying.
    m_subDialog->SetWindowPos(nullptr, 0, 0, dialogClient.Width(), dialogClient.Height() + 40,
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(FrameRect(), CRect(window.left, window.top, window.right, window.bottom + 40));
    EXPECT_EQ(m_frame->GetFixedSize(), CSize(window.Width(), window.Height() + 40));
}

TEST_F(FloatingFrame, OffersNoSizingInItsSystemMenu)
{
    const HMENU menu = ::GetSystemMenu(m_frame->GetSafeHwnd(), FALSE);
    ASSERT_NE(menu, nullptr);
    for (const WPARAM command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
        EXPECT_EQ(::GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND), static_cast<UINT>(-1)) << command;
    EXPECT_NE(::GetMenuState(menu, static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(FloatingFrame, AnswersTheDarkThemeQuestionByTheVisualManager)
{
    IThemeInstaller* const previous = GetThemeInstaller();
    DarkAnswer answer;
    RegisterThemeInstaller(&answer);
    EXPECT_FALSE(m_frame->IsDarkCaption());
    answer.dark = true;
    EXPECT_TRUE(m_frame->IsDarkCaption());
    RegisterThemeInstaller(previous);
}

TEST_F(FloatingFrame, IsNamedAfterItsSubDialogWithItAsItsOnlyElement)
{
    platform::ComRef<IAccessible> object;
    ASSERT_EQ(AccessibleObjectFromWindow(m_frame->GetSafeHwnd(), OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(object.Out())),
              S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(object->get_accName(platform::VariantOfLong(CHILDID_SELF), &name), S_OK);
    EXPECT_EQ(std::wstring(name), L"FloatingTools.ZOOM");
    SysFreeString(name);

    ASSERT_EQ(object->get_accName(platform::VariantOfLong(1), &name), S_OK);
    EXPECT_EQ(std::wstring(name), L"Tools.ZOOM") << "the sub-dialog answers for itself";
    SysFreeString(name);
    EXPECT_EQ(m_frame->GetAccessibleChildCount(), 1);
    EXPECT_EQ(m_frame->GetAccessibleChild(0), static_cast<CAccessibleChild*>(m_subDialog));
    EXPECT_EQ(m_frame->GetAccessibleChild(1), nullptr);

    // Arguments outside input rules.
    VARIANT text{};
    text.vt = VT_BSTR;
    EXPECT_EQ(object->get_accName(text, &name), E_INVALIDARG);
    EXPECT_EQ(object->get_accName(platform::VariantOfLong(CHILDID_SELF), nullptr), E_INVALIDARG);
}

TEST_F(FloatingFrame, DeletesItselfWhenItsWindowIsDestroyed)
{
    // The sub-dialog lets go of the frame as its window goes; the sanitiser sees the object
    // deleted once.
    m_frame->DestroyWindow();
    EXPECT_EQ(m_subDialog->GetFloatingFrame(), nullptr);
    EXPECT_FALSE(m_subDialog->IsFloating());
}

TEST_F(FloatingFrame, GoesWithItsSubDialog)
{
    const HWND frame = m_frame->GetSafeHwnd();
    m_subDialog->DestroyWindow();
    EXPECT_EQ(::IsWindow(frame), FALSE);
    EXPECT_EQ(m_subDialog->GetFloatingFrame(), nullptr);
}

TEST_F(FloatingFrame, GoesWithItsWindowWhenTheSubDialogsObjectGoesWhileFloating)
{
    // The object deleted before its window, as an owner may delete its sub-dialogs: the frame's
    // window goes first, taking the sub-dialog's window with it, and the frame object goes with
    // its window; the sanitiser sees each object deleted once.
    const auto held = std::find_if(m_subDialogs.begin(), m_subDialogs.end(),
                                   [&](const auto& subDialog) { return subDialog.get() == m_subDialog; });
    ASSERT_NE(held, m_subDialogs.end());
    const HWND frame = m_frame->GetSafeHwnd();
    const HWND subDialog = m_subDialog->GetSafeHwnd();
    m_subDialogs.erase(held);
    m_subDialog = nullptr;
    m_frame = nullptr;
    EXPECT_EQ(::IsWindow(frame), FALSE);
    EXPECT_EQ(::IsWindow(subDialog), FALSE);
    EXPECT_EQ(CWnd::FromHandlePermanent(frame), nullptr);
}

TEST_F(FloatingFrame, StaysWithItsSubDialogWhenClosingFindsNoPage)
{
    // The panel knows no page for the floating sub-dialog: closing cannot dock it, so it stays
    // floating in a frame that can still be closed and dragged.
    m_frame->SendMessage(WM_CLOSE);
    ASSERT_EQ(m_subDialog->GetFloatingFrame(), m_frame);
    EXPECT_EQ(m_frame->GetDialog(), m_subDialog);
    EXPECT_NE(::IsWindow(m_frame->GetSafeHwnd()), FALSE);
    EXPECT_EQ(m_subDialog->GetParent(), m_frame);

    m_frame->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, floatingtest::PointParameter(POINT{410, 105}));
    EXPECT_EQ(m_frame->GetDialog(), m_subDialog);
    EXPECT_EQ(m_frame->GetFixedSize(), FrameRect().Size());
}

}
