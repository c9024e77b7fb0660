// The colours a skinned dialog gives the controls inside it: through the colour provider's walk
// (background brush, surface colour, dark look), the slider's own walk, the combo box's erase
// brush and the dialog's answers to its children's colour messages.
#include "platform/controls/ButtonMessages.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageFunctions.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/ColourStandIns.h"
#include "tests/ui/dialogs/SkinnedDialogFixture.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/CSliderCtrlEx.h"
#include "ui/controls/CSubclassComboBox.h"
#include "ui/controls/CTabCtrlEx.h"
#include "ui/controls/ControlColorQueries.h"

#include <gtest/gtest.h>

namespace skinneddialogtest {

namespace {

constexpr COLORREF kBarFace = RGB(90, 120, 150);
constexpr COLORREF kOwnColour = RGB(12, 140, 60);
constexpr COLORREF kOuterColour = RGB(200, 180, 20);

// A dialog that gives one child a brush of its own, or every child when none is named.
class OwnBrushDialog : public RecordingDialog {
public:
    OwnBrushDialog() : m_brush(CreateSolidBrush(kOwnColour)) {}
    ~OwnBrushDialog() override
    {
        DestroyWindow();
        DeleteObject(m_brush);
    }
    OwnBrushDialog(const OwnBrushDialog&) = delete;
    OwnBrushDialog& operator=(const OwnBrushDialog&) = delete;
    HBRUSH GetControlBrush(CWnd* child) override
    {
        if (child != nullptr && m_none != nullptr && child->GetSafeHwnd() == m_none)
            return nullptr;
        if (child != nullptr && (m_for == nullptr || child->GetSafeHwnd() == m_for))
            return m_brush;
        return CSkinnedDialog::GetControlBrush(child);
    }
    HBRUSH Own() const { return m_brush; }
    HWND m_for = nullptr;
    // The child the dialog gives no brush at all.
    HWND m_none = nullptr;

private:
    HBRUSH m_brush;
};

class SkinnedDialogColours : public SkinnedDialogTest {
protected:
    void SetUp() override
    {
        SkinnedDialogTest::SetUp();
        // The bar face gets a colour of its own, so that a colour shows where it came from.
        CGlobalData& global = GetGlobalData();
        global.brBarFace.DeleteObject();
        ASSERT_TRUE(global.brBarFace.CreateSolidBrush(kBarFace));
        global.clrBarFace = kBarFace;
    }
    void TearDown() override
    {
        RegisterThemeInstaller(nullptr);
        GetGlobalData().UpdateSysColors();
        SkinnedDialogTest::TearDown();
    }
    static bool Child(CWnd& window, CWnd* parent, DWORD style = 0)
    {
        return window.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | style, RECT{2, 2, 40, 20}, parent, 0) != FALSE;
    }
};

}

TEST_F(SkinnedDialogColours, ControlsAreGivenTheDialogsControlBrushOrTheirTabControlsPane)
{
    OwnBrushDialog dialog;
    ASSERT_TRUE(Make(dialog, Template().Add({L"SysTabControl32", L"", 600, 0, 100, 4, 120, 80})));
    CWnd served;
    CWnd plain;
    ASSERT_TRUE(Child(served, &dialog));
    ASSERT_TRUE(Child(plain, &dialog));
    dialog.m_for = served.GetSafeHwnd();
    EXPECT_EQ(GetControlBackgroundBrush(&served), dialog.Own());
    EXPECT_EQ(GetControlBackgroundColor(&served), kOwnColour);
    EXPECT_EQ(GetControlBackgroundBrush(&plain), dialog.GetBackgroundBrush());
    EXPECT_EQ(GetControlBackgroundColor(&plain), RGB(240, 240, 240));

    auto* tabs = dynamic_cast<CTabCtrlEx*>(CWnd::FromHandlePermanent(dialog.Child(600)));
    ASSERT_NE(tabs, nullptr);
    CWnd onTabs;
    ASSERT_TRUE(Child(onTabs, tabs));
    EXPECT_EQ(GetControlBackgroundBrush(&onTabs), tabs->GetPaneBrush());
    onTabs.DestroyWindow();
    served.DestroyWindow();
    plain.DestroyWindow();
}

// The surface of a control in a dialog inside another dialog: the outer one's unless the inner
// one has the dark look, which then is the look's own face.
TEST_F(SkinnedDialogColours, SurfaceColourComesFromTheOutermostDialogUnlessAnInnerOneIsDark)
{
    struct Case {
        const char* what;
        bool nested;
        bool innerDark;
        COLORREF surface;
        bool flag; // under one of the program's own looks
    };
    const Case cases[] = {
        {"in a top-level dialog", false, false, kOuterColour, false},
        {"in a dark top-level dialog", false, true, kBarFace, true},
        {"in a dialog inside another", true, false, kOuterColour, false},
        {"in a dark dialog inside another", true, true, kBarFace, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDialog outer;
        ASSERT_TRUE(Make(outer, Template()));
        RecordingDialog inner;
        CSkinnedDialog* host = &outer;
        if (c.nested) {
            ASSERT_TRUE(Make(inner, Template(WS_CHILD | WS_VISIBLE, 100, 60), &outer));
            host = &inner;
        }
        host->SetDarkLook(c.innerDark);
        if (!c.innerDark)
            outer.CDialogEx::SetBackgroundColor(kOuterColour, FALSE);
        CWnd control;
        ASSERT_TRUE(Child(control, host));
        bool flag = true;
        EXPECT_EQ(GetControlSurfaceColor(&control, flag), c.surface);
        EXPECT_FALSE(flag) << "the class library's look reports no surface flag";
        {
            const uitest::OwnLookScope ownLook;
            EXPECT_EQ(GetControlSurfaceColor(&control, flag), c.surface);
            EXPECT_EQ(flag, c.flag);
        }
        control.DestroyWindow();
        inner.DestroyWindow();
        outer.DestroyWindow();
    }
}

// Under the dark theme the top-level dialog's flag decides; a dialog inside it is passed over.
TEST_F(SkinnedDialogColours, DarkLookIsTheTopLevelDialogsFlag)
{
    uitest::DarkThemeStandIn darkTheme;
    struct Case {
        const char* what;
        bool darkTheme;
        bool outerDark;
        bool innerDark;
        bool expected;
    };
    const Case cases[] = {
        {"dark dialog, dark theme", true, true, false, true},
        {"normal dialog, dark theme", true, false, false, false},
        {"dark dialog inside a normal one", true, false, true, false},
        {"normal dialog inside a dark one", true, true, false, true},
        {"dark dialog, normal theme", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterThemeInstaller(c.darkTheme ? &darkTheme : nullptr);
        RecordingDialog outer;
        RecordingDialog inner;
        ASSERT_TRUE(Make(outer, Template()));
        ASSERT_TRUE(Make(inner, Template(WS_CHILD | WS_VISIBLE, 100, 60), &outer));
        outer.SetDarkLook(c.outerDark);
        inner.SetDarkLook(c.innerDark);
        CWnd control;
        ASSERT_TRUE(Child(control, &inner));
        EXPECT_EQ(IsDarkLook(&control), c.expected);
        control.DestroyWindow();
        inner.DestroyWindow();
        outer.DestroyWindow();
    }
}

TEST_F(SkinnedDialogColours, SliderStandsOnTheDialogsControlBrush)
{
    OwnBrushDialog dialog;
    ASSERT_TRUE(Make(dialog, Template()
                                 .Add({L"msctls_trackbar32", L"", 610, 0, 4, 4, 100, 20})
                                 .Add({L"msctls_trackbar32", L"", 611, 0, 4, 30, 100, 20})));
    auto* served = dynamic_cast<CSliderCtrlEx*>(CWnd::FromHandlePermanent(dialog.Child(610)));
    auto* other = dynamic_cast<CSliderCtrlEx*>(CWnd::FromHandlePermanent(dialog.Child(611)));
    ASSERT_NE(served, nullptr);
    ASSERT_NE(other, nullptr);
    dialog.m_for = served->GetSafeHwnd();
    EXPECT_EQ(served->GetBackgroundBrush(), dialog.Own());
    EXPECT_EQ(other->GetBackgroundBrush(), dialog.GetBackgroundBrush());
    // A dialog that gives the slider no brush leaves it on the face rather than unpainted.
    dialog.m_none = other->GetSafeHwnd();
    EXPECT_EQ(other->GetBackgroundBrush(), static_cast<HBRUSH>(GetGlobalData().brBtnFace.GetSafeHandle()));
    dialog.m_none = nullptr;
    // The dialog's answer reaches the slider's paint through its colour message too.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(::SendMessageW(dialog.GetSafeHwnd(), WM_CTLCOLORSTATIC, 0,
                                                      reinterpret_cast<LPARAM>(served->GetSafeHwnd()))),
              dialog.Own());
}

// A combo box erases round its parts with its skinned dialog's own background, not with a
// brush the dialog gives single controls.
TEST_F(SkinnedDialogColours, ComboBoxErasesWithTheDialogsBackground)
{
    OwnBrushDialog dialog;
    ASSERT_TRUE(Make(dialog, Template().Add({L"ComboBox", L"", 620, 0x0003 /* CBS_DROPDOWNLIST */, 4, 4, 100, 60})));
    dialog.CDialogEx::SetBackgroundColor(kOuterColour, FALSE);
    const HWND combo = dialog.Child(620);
    RECT client{};
    ::GetClientRect(combo, &client);
    mfctest::SurfaceDC surface(client.right, client.bottom, mfctest::kMagenta);
    ::SendMessageW(combo, WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.surface.Dc()), 0);
    EXPECT_EQ(surface.surface.At(1, 1), kOuterColour);
    EXPECT_EQ(surface.surface.At(client.right - 2, client.bottom - 2), kOuterColour);
}

namespace {

// A window that decides the colours of the controls inside it.
class BrushProvider : public CWnd, public CSkinnedControlColors {
public:
    HBRUSH GetBackgroundBrush(CWnd*) override { return brush; }
    HBRUSH brush = nullptr;
};

}

// A combo box that is not the skinned dialog's own child erases with what its colour provider
// answers: a parent that is a provider, else the walk up the parents, which here meets the
// dialog and its brush for controls; on a window of no known kind, the system's button face.
TEST_F(SkinnedDialogColours, ComboBoxElsewhereErasesWithWhatItsColourProviderAnswers)
{
    constexpr COLORREF kProviderColour = RGB(130, 20, 170);
    OwnBrushDialog dialog;
    ASSERT_TRUE(Make(dialog, Template()));
    dialog.CDialogEx::SetBackgroundColor(kOuterColour, FALSE);
    const platform::GdiHandle<HBRUSH> providerBrush(CreateSolidBrush(kProviderColour));
    BrushProvider provider;
    provider.brush = providerBrush.Get();
    CWnd plain;
    CWnd topLevel;
    ASSERT_TRUE(Child(provider, &dialog));
    ASSERT_TRUE(Child(plain, &dialog));
    ASSERT_TRUE(topLevel.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 120, 80}, nullptr, 0));
    struct Case {
        const char* what;
        CWnd* parent;
        COLORREF expected;
    };
    const Case cases[] = {
        {"on a provider", &provider, kProviderColour},
        {"on a plain child of the dialog", &plain, kOwnColour},
        {"on a plain top-level window", &topLevel, GetSysColor(COLOR_BTNFACE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | 0x0003 /* CBS_DROPDOWNLIST */,
                                           0, 0, 36, 60, c.parent->GetSafeHwnd(), nullptr, nullptr, nullptr);
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(CSubclassComboBox::Subclass(combo), nullptr);
        RECT client{};
        ::GetClientRect(combo, &client);
        mfctest::SurfaceDC surface(client.right, client.bottom, mfctest::kMagenta);
        ::SendMessageW(combo, WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.surface.Dc()), 0);
        EXPECT_EQ(surface.surface.At(1, 1), c.expected);
        ::DestroyWindow(combo);
    }
    topLevel.DestroyWindow();
    plain.DestroyWindow();
    provider.DestroyWindow();
}

// What the dialog answers its children's colour messages with, by class and kind.
TEST_F(SkinnedDialogColours, ColourMessagesAreAnsweredByChildClass)
{
    RecordingDialog dialog;
    ASSERT_TRUE(Make(dialog, Template()
                                 .Add({L"Button", L"Push", 630, BS_PUSHBUTTON, 4, 4, 50, 14})
                                 .Add({L"Button", L"Check", 631, BS_AUTOCHECKBOX, 4, 20, 50, 10})
                                 .Add({L"Static", L"Label", 632, 0, 4, 34, 50, 10})
                                 .Add({L"Edit", L"", 633, ES_READONLY | WS_BORDER, 4, 48, 50, 12})
                                 .Add({L"Edit", L"", 634, WS_DISABLED | WS_BORDER, 4, 64, 50, 12})
                                 .Add({L"msctls_trackbar32", L"", 635, 0, 60, 4, 80, 20})
                                 .Add({L"SysTreeView32", L"", 636, WS_BORDER, 60, 30, 80, 40})));
    dialog.CDialogEx::SetBackgroundColor(kOuterColour, FALSE);
    const HBRUSH background = dialog.GetBackgroundBrush();
    struct Case {
        int id;
        UINT message;
        HBRUSH expected;
        bool backgroundColourSet;
    };
    const Case cases[] = {
        {630, WM_CTLCOLORSTATIC, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), false},
        {631, WM_CTLCOLORSTATIC, background, true},
        {632, WM_CTLCOLORSTATIC, background, true},
        {633, WM_CTLCOLORSTATIC, background, true},
        {634, WM_CTLCOLORSTATIC, background, true},
        {635, WM_CTLCOLORSTATIC, background, false},
        {636, WM_CTLCOLORSTATIC, GetSysColorBrush(COLOR_WINDOW), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        mfctest::SurfaceDC surface(4, 4);
        ::SetBkColor(surface.surface.Dc(), RGB(1, 1, 1));
        const auto answer = reinterpret_cast<HBRUSH>(::SendMessageW(dialog.GetSafeHwnd(), c.message,
                                                                    reinterpret_cast<WPARAM>(surface.surface.Dc()),
                                                                    reinterpret_cast<LPARAM>(dialog.Child(c.id))));
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(::GetBkColor(surface.surface.Dc()) == kOuterColour, c.backgroundColourSet);
    }
    EXPECT_EQ(BrushColour(background), kOuterColour);
}

}
