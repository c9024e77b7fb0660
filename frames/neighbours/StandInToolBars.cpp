// The main frame's toolbars of the bars' stand-in: the class library's own toolbar, so that the
// main window shows its main, quick-access and external-tools bars before the bars subsystem
// exists. The frame holds the quick-access and external-tools bars by opaque handles, by which
// the stand-in finds its own toolbars again.
#include "frames/neighbours/BarsPanes.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/StandInHandles.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"

#include <string>

namespace {

constexpr UINT kMainToolbarId = AFX_IDW_TOOLBAR;
constexpr UINT kQuickAccessToolbarId = 870;
constexpr DWORD kToolbarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
// The large image sets, which fall back to the small set just below them while they are missing.
constexpr UINT kLargeCommandImages = 403;
constexpr UINT kLargeDarkCommandImages = 405;

class StandInToolBar;
using QuickAccessHandles = frames::StandInHandles<CQuickAccessToolbar, StandInToolBar>;
using ExternalToolHandles = frames::StandInHandles<CExternalToolBar, StandInToolBar>;

QuickAccessHandles& QuickAccessBars()
{
    // Never destroyed: a window object may go after the program's statics.
    static auto* bars = new QuickAccessHandles;
    return *bars;
}

ExternalToolHandles& ExternalToolBars()
{
    static auto* bars = new ExternalToolHandles;
    return *bars;
}

// A toolbar whose own (locked) images the stand-in fills button by button.
class StandInToolBar final : public CMFCToolBar {
public:
    ~StandInToolBar() override
    {
        QuickAccessBars().Forget(*this);
        ExternalToolBars().Forget(*this);
    }
    void ClearImages(SIZE size)
    {
        const CSize image(size.cx, size.cy);
        m_ImagesLocked.Clear();
        m_DisabledImagesLocked.Clear();
        m_DisabledImagesLocked.SetImageSize(image);
        SetLockedSizes(CSize(image.cx + 6, image.cy + 6), image);
    }
    // The index of the picture's image, or -1.
    int AddImage(HBITMAP picture)
    {
        const int index = m_ImagesLocked.GetCount();
        if (m_ImagesLocked.AddBitmap(picture, TRUE) == FALSE || m_ImagesLocked.GetCount() != index + 1)
            return -1;
        m_DisabledImagesLocked.AddBitmap(picture, TRUE);
        return index;
    }
    void GreyDisabledImages(int luminancePercent)
    {
        m_ImagesLocked.CopyTo(m_DisabledImagesLocked);
        m_DisabledImagesLocked.GrayImages(luminancePercent);
    }
};

StandInToolBar* StandInOf(CExternalToolBar& toolbar)
{
    return ExternalToolBars().Find(&toolbar);
}

// A bar of the frame with its window and control name, docked at its default place; null when
// the window cannot be made.
StandInToolBar* MakeToolBar(CGenericFrameWnd& frame, UINT id, const wchar_t* controlName)
{
    auto* toolbar = new StandInToolBar;
    if (toolbar->CreateEx(&frame, TBSTYLE_FLAT, kToolbarStyle, CRect(1, 1, 1, 1), id) == FALSE) {
        if (toolbar->GetSafeHwnd() != nullptr)
            toolbar->DestroyWindow();
        delete toolbar;
        return nullptr;
    }
    toolbar->SetControlName(controlName);
    toolbar->SetWindowText(controlName);
    toolbar->EnableDocking(CBRS_ALIGN_ANY);
    return toolbar;
}

}

CBasePane* BarsPaneStandIn::CreateMainToolbar(CGenericFrameWnd& frame)
{
    StandInToolBar* toolbar = MakeToolBar(frame, kMainToolbarId, L"MainToolBar");
    if (toolbar != nullptr)
        frame.DockPane(toolbar, AFX_IDW_DOCKBAR_TOP);
    return toolbar;
}

void BarsPaneStandIn::LoadMainToolbarImages(CBasePane& toolbar, UINT resourceId)
{
    auto* bar = dynamic_cast<CMFCToolBar*>(&toolbar);
    if (bar == nullptr)
        return;
    if (CGenericFrameWnd::LoadToolBarResource(*bar, resourceId, true))
        return;
    // A missing or damaged resource leaves the bar without its images; nothing else can load them.
    if (resourceId == kLargeCommandImages || resourceId == kLargeDarkCommandImages)
        (void)CGenericFrameWnd::LoadToolBarResource(*bar, resourceId - 1, true);
}

void BarsPaneStandIn::DeleteMainToolbar(CBasePane* toolbar)
{
    delete toolbar;
}

CQuickAccessToolbar* BarsPaneStandIn::CreateQuickAccessToolbar(CGenericFrameWnd& frame)
{
    StandInToolBar* toolbar = MakeToolBar(frame, kQuickAccessToolbarId, L"QuickAccessToolBar");
    // A missing or damaged resource leaves the bar without its images; nothing else can load them.
    if (toolbar != nullptr)
        (void)CGenericFrameWnd::LoadToolBarResource(*toolbar, kQuickAccessToolbarId, true);
    return toolbar != nullptr ? QuickAccessBars().Add(*toolbar) : nullptr;
}

CBasePane* BarsPaneStandIn::GetQuickAccessPane(CQuickAccessToolbar& toolbar)
{
    return QuickAccessBars().Find(&toolbar);
}

void BarsPaneStandIn::DeleteQuickAccessToolbar(CQuickAccessToolbar* toolbar)
{
    delete QuickAccessBars().Find(toolbar);
}

CExternalToolBar* BarsPaneStandIn::NewExternalToolBar()
{
    return ExternalToolBars().Add(*new StandInToolBar);
}

CMFCToolBar* BarsPaneStandIn::GetToolBarOf(CExternalToolBar& toolbar)
{
    return StandInOf(toolbar);
}

void BarsPaneStandIn::ClearExternalToolImages(CExternalToolBar& toolbar, SIZE imageSize)
{
    if (StandInToolBar* bar = StandInOf(toolbar))
        bar->ClearImages(imageSize);
}

bool BarsPaneStandIn::AddExternalToolButton(CExternalToolBar& toolbar, UINT command, HBITMAP picture,
                                            const std::wstring& text)
{
    StandInToolBar* bar = StandInOf(toolbar);
    const int image = bar != nullptr ? bar->AddImage(picture) : -1;
    if (image < 0)
        return false;
    return bar->InsertButton(CMFCToolBarButton(command, image, text.c_str(), FALSE, TRUE)) >= 0;
}

void BarsPaneStandIn::GreyExternalToolImages(CExternalToolBar& toolbar, int luminancePercent)
{
    if (StandInToolBar* bar = StandInOf(toolbar))
        bar->GreyDisabledImages(luminancePercent);
}

void BarsPaneStandIn::DeleteExternalToolBar(CExternalToolBar* toolbar)
{
    delete ExternalToolBars().Find(toolbar);
}
