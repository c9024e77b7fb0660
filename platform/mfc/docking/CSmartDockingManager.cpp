#include "platform/mfc/docking/CSmartDockingManager.h"

#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/docking/CSmartDockingGroupGuidesManager.h"
#include "platform/mfc/docking/CSmartDockingHighlighterWnd.h"

#include <stdexcept>

const CRuntimeClass CSmartDockingManager::kRuntimeClass =
    CreatableRuntimeClassFor<CSmartDockingManager, CObject>("CSmartDockingManager");

namespace {

constexpr DWORD kEdgeAlignments[] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};

}

DWORD CSmartDockingManager::AlignmentOfGuide(int side)
{
    if (side >= sdLEFT && side <= sdBOTTOM)
        return kEdgeAlignments[side];
    if (side >= sdCLEFT && side <= sdCBOTTOM)
        return kEdgeAlignments[side - sdCLEFT];
    return 0;
}

CSmartDockingManager::CSmartDockingManager() = default;

CSmartDockingManager::~CSmartDockingManager()
{
    Destroy();
}

void CSmartDockingManager::Create(CWnd* owner, const CRuntimeClass* centralGroupClass)
{
    if (m_bCreated)
        return;
    if (centralGroupClass == nullptr)
        centralGroupClass = &CSmartDockingGroupGuidesManager::kRuntimeClass;
    if (!centralGroupClass->IsDerivedFrom(&CSmartDockingGroupGuidesManager::kRuntimeClass) ||
        centralGroupClass->m_pfnCreateObject == nullptr)
        throw std::invalid_argument("the central group of smart docking must be a CSmartDockingGroupGuidesManager");
    m_pOwner = owner;
    m_pCentralGroup.reset(static_cast<CSmartDockingGroupGuidesManager*>(centralGroupClass->CreateObject()));
    m_pCentralGroup->Create(owner);
    for (int side = sdLEFT; side <= sdBOTTOM; ++side)
        m_edgeGuides[side].Create(side, owner);
    m_bCreated = TRUE;
}

void CSmartDockingManager::Destroy()
{
    Stop();
    if (m_pCentralGroup)
        m_pCentralGroup->Destroy();
    m_pCentralGroup.reset();
    if (m_pHighlighter && m_pHighlighter->GetSafeHwnd() != nullptr)
        m_pHighlighter->DestroyWindow();
    for (CSmartDockingEdgeGuideWnd& guide : m_edgeGuides) {
        if (guide.GetSafeHwnd() != nullptr)
            guide.DestroyWindow();
    }
    m_bCreated = FALSE;
}

void CSmartDockingManager::Start(CWnd* dockingWindow)
{
    if (!m_bCreated || m_bStarted)
        return;
    m_pDockingWnd = dockingWindow;
    m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    m_nHighlighted = sdNONE;
    if (auto* frame = dynamic_cast<CPaneFrameWnd*>(dockingWindow)) {
        if (auto* pane = dynamic_cast<CDockablePane*>(frame->GetPane()))
            m_dwEnabledAlignment = pane->GetEnabledAlignment();
    }
    if (dockingWindow == nullptr || ShowsEdgeGuides(*dockingWindow)) {
        CRect area;
        if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr) {
            m_pOwner->GetClientRect(&area);
            m_pOwner->ClientToScreen(&area);
        }
        for (int side = sdLEFT; side <= sdBOTTOM; ++side) {
            if ((m_dwEnabledAlignment & kEdgeAlignments[side]) != 0)
                m_edgeGuides[side].ShowAt(area);
        }
    }
    m_bShown = TRUE;
    m_bStarted = TRUE;
    m_bCentralShown = FALSE;
}

bool CSmartDockingManager::ShowsEdgeGuides(CWnd&) const
{
    return true;
}

void CSmartDockingManager::Stop()
{
    if (!m_bStarted)
        return;
    for (CSmartDockingEdgeGuideWnd& guide : m_edgeGuides)
        guide.Hide();
    if (m_pCentralGroup) {
        for (int side = sdCLEFT; side <= sdCMIDDLE; ++side) {
            if (CSmartDockingGroupGuide* guide = m_pCentralGroup->GetGuide(side))
                guide->Highlight(FALSE);
        }
        m_pCentralGroup->Show(FALSE);
    }
    m_nHighlighted = sdNONE;
    m_pDockingWnd = nullptr;
    m_bShown = FALSE;
    m_bCentralShown = FALSE;
    m_bStarted = FALSE;
}

void CSmartDockingManager::SetCentralSides(DWORD alignment)
{
    for (int side = sdCLEFT; side <= sdCBOTTOM; ++side) {
        const BOOL visible = (alignment & AlignmentOfGuide(side)) != 0 ? TRUE : FALSE;
        m_pCentralGroup->SetGuideVisible(side, visible, TRUE);
    }
}

void CSmartDockingManager::MoveCentralGroup(const CRect& rect, int middle, DWORD alignment)
{
    if (!m_bStarted || !m_pCentralGroup)
        return;
    SetCentralSides(alignment);
    if (m_pCentralGroup->MoveTo(rect, middle))
        ClearCentralHighlight();
}

void CSmartDockingManager::ClearCentralHighlight()
{
    for (int side = sdCLEFT; side <= sdCMIDDLE; ++side) {
        if (CSmartDockingGroupGuide* guide = m_pCentralGroup->GetGuide(side))
            guide->Highlight(FALSE);
    }
    if (m_nHighlighted >= sdCLEFT)
        m_nHighlighted = sdNONE;
}

void CSmartDockingManager::ShowCentralGroup(BOOL show, DWORD alignment)
{
    if (!m_bStarted || !m_pCentralGroup || !m_bShown || show == m_bCentralShown)
        return;
    if (show)
        SetCentralSides(alignment);
    m_pCentralGroup->Show(show);
    m_bCentralShown = show;
}

int CSmartDockingManager::OnMouseMove(CPoint screenPoint)
{
    if (!m_bStarted)
        return sdNONE;
    int found = sdNONE;
    for (int side = sdLEFT; side <= sdBOTTOM && found == sdNONE; ++side) {
        if (m_edgeGuides[side].IsPtIn(screenPoint))
            found = side;
    }
    if (found == sdNONE && m_pCentralGroup && m_bCentralShown)
        found = m_pCentralGroup->GuideAt(screenPoint);
    if (found < 0)
        found = sdNONE;
    for (int side = sdLEFT; side <= sdBOTTOM; ++side)
        m_edgeGuides[side].Highlight(side == found ? TRUE : FALSE);
    if (m_pCentralGroup) {
        for (int side = sdCLEFT; side <= sdCMIDDLE; ++side) {
            if (CSmartDockingGroupGuide* guide = m_pCentralGroup->GetGuide(side))
                guide->Highlight(side == found ? TRUE : FALSE);
        }
    }
    m_nHighlighted = found;
    return found;
}

CSmartDockingEdgeGuideWnd* CSmartDockingManager::GetEdgeGuide(int side)
{
    return side >= sdLEFT && side <= sdBOTTOM ? &m_edgeGuides[side] : nullptr;
}

CSmartDockingHighlighterWnd& CSmartDockingManager::GetHighlighter()
{
    if (!m_pHighlighter)
        m_pHighlighter = MakeHighlighter();
    if (!m_pHighlighter)
        m_pHighlighter = std::make_unique<CSmartDockingHighlighterWnd>();
    return *m_pHighlighter;
}

std::unique_ptr<CSmartDockingHighlighterWnd> CSmartDockingManager::MakeHighlighter()
{
    return std::make_unique<CSmartDockingHighlighterWnd>();
}
