#include "ui/dialogs/CWaitAnimateCtrl.h"

#include "platform/base/LastError.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/WindowClass.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/ControlColorQueries.h"

#include <algorithm>
#include <cmath>

const CRuntimeClass CWaitAnimateCtrl::kRuntimeClass = RuntimeClassFor<CWaitAnimateCtrl, CWnd>("CWaitAnimateCtrl");

const MessageMap* CWaitAnimateCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_TIMER, &CWaitAnimateCtrl::OnTimer>(),
        WindowMessageEntry<WM_PAINT, &CWaitAnimateCtrl::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CWaitAnimateCtrl::OnEraseBkgnd>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

bool CWaitAnimateCtrl::RegisterWindowClass()
{
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClassName;
        return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

CWaitAnimateCtrl::ClockVariables CWaitAnimateCtrl::ComputeClockVariables(int width, int height)
{
    const int smaller = std::max(0, std::min(width, height));
    ClockVariables clock;
    const int trimmed = static_cast<int>(0.8 * smaller);
    clock.size = (trimmed + 3) / 4 * 4;
    clock.dot = clock.size / 4 & ~1;
    const int corner = static_cast<int>((clock.size - clock.dot) * 0.14645);
    clock.variables = {
        clock.size, 0, corner, clock.size / 2 - clock.dot / 2, clock.size - clock.dot - corner, clock.size - clock.dot,
        clock.dot};
    return clock;
}

int CWaitAnimateCtrl::NextShownState(int counter, int states)
{
    const int half = states / 2;
    if (half > 0 && counter > half)
        return counter % half + half;
    return counter;
}

CWaitAnimateCtrl::CWaitAnimateCtrl() = default;

CWaitAnimateCtrl::~CWaitAnimateCtrl() = default;

void CWaitAnimateCtrl::StartAnimation()
{
    m_frame = 0;
    if (m_animationTimer != 0)
        KillTimer(m_animationTimer);
    m_animationTimer = SetTimer(kAnimationTimerId, kAnimationPeriod, nullptr);
}

void CWaitAnimateCtrl::OnTimer(UINT_PTR id)
{
    Default();
    if (m_animationTimer == 0 || id != m_animationTimer)
        return;
    ++m_frame;
    InvalidateRect(nullptr, TRUE);
}

bool CWaitAnimateCtrl::PrepareRenderer(const ClockVariables& clock)
{
    if (m_renderer && clock.size == m_clockSize)
        return true;
    m_renderer.reset();
    m_clockSize = clock.size;
    auto renderer = std::make_unique<CSkinnedControlRenderer>();
    for (std::size_t i = 0; i < clock.variables.size(); ++i)
        renderer->SetVariable(static_cast<int>(i) + 1, static_cast<WORD>(clock.variables[i]));
    if (!renderer->Load(kStyleName, false))
        return false;
    m_renderer = std::move(renderer);
    return true;
}

void CWaitAnimateCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    const ClockVariables clock = ComputeClockVariables(client.Width(), client.Height());
    if (!PrepareRenderer(clock))
        return;
    CMemDC buffer(paint, client);
    CDC& dc = buffer.GetDC();
    if (HBRUSH brush = GetControlBackgroundBrush(this); brush != nullptr)
        ::FillRect(dc.GetSafeHdc(), &client, brush);
    const int states = m_renderer->Header().stateCount;
    m_frame = NextShownState(m_frame, states);
    const int x = (client.Width() - clock.size) / 2;
    const int y = (client.Height() - clock.size) / 2;
    m_renderer->Draw(&dc, CRect(x, y, x + clock.size, y + clock.size), static_cast<UINT>(m_frame), 255);
}

BOOL CWaitAnimateCtrl::OnEraseBkgnd(HDC)
{
    return TRUE;
}
