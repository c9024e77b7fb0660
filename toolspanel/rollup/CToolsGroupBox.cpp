// The group box's geometry and input: the caption band's margins, toggling the group by a click
// on the band, starting a drag when the band is pulled, and what it tells automation clients.
#include "toolspanel/rollup/CToolsGroupBox.h"

#include "app/automation/CAccessibleChild.h"
#include "app/automation/CompactJson.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/InputFunctions.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include <json/value.h>

#include <cstdlib>

namespace {

// The band is the regular font's text height with this much room, at the interface scale.
constexpr double kBandPadding = 4.0;
// The text height is the regular font's character height with a little room: more room from
// this character height on.
constexpr int kTallCharacters = 15;
constexpr int kTextRoom = 2;
constexpr int kTallTextRoom = 5;
// A press pulled farther than this (at the interface scale) starts a drag.
constexpr double kDragThreshold = 2.0;
// A group cut shorter than its caption grows to the caption and this much.
constexpr int kCaptionGrowth = 3;

// The regular interface font's character height plus its room; 0 when it cannot be measured.
int RegularTextHeight()
{
    // A memory device context serves for measuring, so the height can be had before any group box
    // has a window.
    const HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return 0;
    const HGDIOBJ previous = SelectObject(dc, static_cast<HFONT>(GetGlobalData().fontRegular.GetSafeHandle()));
    TEXTMETRICW metrics{};
    const BOOL measured = GetTextMetricsW(dc, &metrics);
    // The shared font must be out of the context before the context is deleted, and this has to
    // happen on the failure path too.
    SelectObject(dc, previous);
    DeleteDC(dc);
    if (!measured)
        return 0;
    // The room jumps at the limit: a character height of 14 gives 16, and 15 gives 20.
    return metrics.tmHeight + (metrics.tmHeight >= kTallCharacters ? kTallTextRoom : kTextRoom);
}
}

const CRuntimeClass CToolsGroupBox::kRuntimeClass = RuntimeClassFor<CToolsGroupBox, CWnd>("CToolsGroupBox");

const MessageMap* CToolsGroupBox::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CToolsGroupBox::OnCreate>(),
        WindowMessageEntry<WM_ERASEBKGND, &CToolsGroupBox::OnEraseBkgnd>(),
        WindowMessageEntry<WM_PAINT, &CToolsGroupBox::OnPaint>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CToolsGroupBox::OnLButtonDown>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CToolsGroupBox::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONUP, &CToolsGroupBox::OnLButtonUp>(),
        WindowMessageEntry<WM_SIZE, &CToolsGroupBox::OnSize>(),
    };
    // Messages without an entry here go on to the map of CWnd.
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

// No window exists yet: the page calls Create afterwards, and OnCreate then uses the caption
// stored here.
CToolsGroupBox::CToolsGroupBox(CToolsRollupCtrl* rollup, CToolsRollUpSubDialog* subDialog, bool hasCaption,
                               const std::wstring& caption)
    : CAccessibleChildWnd(this), m_rollup(rollup), m_subDialog(subDialog), m_caption(caption), m_hasCaption(hasCaption)
{
    EnableActiveAccessibility();
}

CToolsGroupBox::~CToolsGroupBox() = default;

// Changes just the flag and, on request, the picture. Sizes, the page's content height and the
// stored state are the work of CToolsRollupCtrl::ApplyExpanded, which calls this with redraw off.
void CToolsGroupBox::SetExpandedFlag(bool expanded, bool redraw)
{
    m_expanded = expanded;
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

CRect CToolsGroupBox::GetMargins() const
{
    if (!m_hasCaption)
        return CRect(0, 0, 0, 0);
    return CRect(0, GetCaptionBandHeight(), 0, 0);
}

// Just the padding is scaled here: a text height of 16 at scale 1.5 gives 16 + 6 = 22. When the
// font can't be measured, the padding alone remains.
int CToolsGroupBox::GetCaptionBandHeight()
{
    return RegularTextHeight() + static_cast<int>(kBandPadding * GetGlobalData().GetInterfaceScale());
}

// Nothing is clamped: in a client area shorter than the band, the result's bottom lies above its
// top.
CRect CToolsGroupBox::GetContentRect() const
{
    CRect client;
    GetClientRect(&client);
    const CRect margins = GetMargins();
    return CRect(client.left + margins.left, client.top + margins.top, client.right - margins.right,
                 client.bottom - margins.bottom);
}

// Tests the whole box, content included, not just the caption band. The right and bottom edges
// count as outside.
bool CToolsGroupBox::HitTest(CPoint screenPoint) const
{
    if (GetSafeHwnd() == nullptr)
        return false;
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    return client.PtInRect(screenPoint) != FALSE;
}

// The default handling's result is passed on, so a failure there still stops the window's
// creation.
int CToolsGroupBox::OnCreate(CREATESTRUCTW*)
{
    const int result = static_cast<int>(Default());
    SetWindowText(m_caption.c_str());
    return result;
}

// Reports the background as erased to avoid flicker; OnPaint fills the band itself, and the rest
// of the box too while the group is collapsed.
BOOL CToolsGroupBox::OnEraseBkgnd(HDC)
{
    return TRUE;
}

// Holding the capture is what marks a press as running: OnMouseMove and OnLButtonUp both test for
// it. It also brings in moves and the release from outside the box.
void CToolsGroupBox::OnLButtonDown(UINT, CPoint point)
{
    m_pressPoint = point;
    SetCapture();
}

void CToolsGroupBox::OnMouseMove(UINT, CPoint point)
{
    // Windows sends no WM_SETCURSOR while the mouse is captured, so the page is asked directly to
    // set the cursor, with the message parameters such a move would carry.
    if (m_rollup != nullptr && m_rollup->GetSafeHwnd() != nullptr)
        m_rollup->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_rollup->GetSafeHwnd()),
                              static_cast<LPARAM>(MAKELONG(HTCLIENT, WM_MOUSEMOVE)));
    if (GetCapture() != this)
        return;
    // At scale 1.5 the threshold is 3 pixels: a pull of 3 in either direction is still a click, 4
    // begins a drag.
    const int threshold = static_cast<int>(kDragThreshold * GetGlobalData().GetInterfaceScale());
    if (std::abs(point.x - m_pressPoint.x) <= threshold && std::abs(point.y - m_pressPoint.y) <= threshold)
        return;
    CToolsRollUpSubDialog* const subDialog = m_subDialog;
    // Leaving here keeps the capture, so a group that cannot be undocked can still be toggled when
    // the button comes up.
    if (subDialog == nullptr || !subDialog->IsDockable() || !subDialog->IsWindowVisible())
        return;
    // Giving up the capture also ends the press: a later button-up in this box fails the capture
    // test and cannot toggle the group as well.
    ReleaseCapture();
    POINT cursor{};
    GetCursorPos(&cursor);
    subDialog->BeginDrag(cursor);
    // Undocking takes the group off its page and deletes this group box: nothing of it may be
    // used once the drag has run.
    subDialog->TrackDrag(subDialog);
}

// Toggles when the release falls within the band's height: with a band of 22 pixels, y from 0 to
// 21 counts. Without a caption the top margin is 0, so no release qualifies. The horizontal
// position is not checked.
void CToolsGroupBox::OnLButtonUp(UINT, CPoint point)
{
    if (GetCapture() != this)
        return;
    ReleaseCapture();
    if (m_subDialog == nullptr || !m_subDialog->IsCollapsible() || point.y < 0 || point.y >= GetMargins().top)
        return;
    // Flipping this flag first does not stop the page from acting, because ApplyExpanded compares
    // with the entry's own flag.
    m_expanded = !m_expanded;
    if (m_rollup == nullptr)
        return;
    m_rollup->SetExpanded(m_rollup->IndexOf(m_subDialog), m_expanded, false);
    m_rollup->SetFocus();
}

void CToolsGroupBox::OnSize(UINT, int width, int height)
{
    if (!m_hasCaption)
        return;
    CClientDC dc(this);
    const HGDIOBJ previous = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular.GetSafeHandle()));
    CRect text(0, 0, width, 0);
    dc.DrawText(m_caption, &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(previous);
    // For a caption 16 pixels high, a box 10 high grows to 19. That resize brings another WM_SIZE,
    // which returns here because 19 is enough, so the handler does not go on calling itself.
    if (height >= text.Height())
        return;
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), text.Height() + kCaptionGrowth,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow();
}

// The name is built from the identifier, not the caption, so clients can find the group whatever
// its caption says.
HRESULT CToolsGroupBox::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal != CHILDID_SELF || m_subDialog == nullptr)
        return CWnd::get_accName(child, name);
    return automation::WriteText(name, L"ToolsGroup." + platform::Utf8ToWide(m_subDialog->GetIdentifierName()));
}

HRESULT CToolsGroupBox::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal != CHILDID_SELF)
        return CWnd::get_accDescription(child, description);
    Json::Value state(Json::objectValue);
    // Without a sub-dialog both of these read false. "visible" below tells whether there is a
    // caption, not whether the window is shown.
    state["collapsible"] = m_subDialog != nullptr && m_subDialog->IsCollapsible();
    state["dockable"] = m_subDialog != nullptr && m_subDialog->IsDockable();
    state["expanded"] = m_expanded;
    state["visible"] = m_hasCaption;
    state["caption"] = platform::WideToUtf8(m_caption);
    CRect band;
    GetClientRect(&band);
    // Cut down to the band before the conversion to screen coordinates; without a caption the
    // rectangle has no height.
    band.bottom = band.top + GetMargins().top;
    ClientToScreen(&band);
    Json::Value rect(Json::objectValue);
    rect["left"] = band.left;
    rect["top"] = band.top;
    rect["right"] = band.right;
    rect["bottom"] = band.bottom;
    state["captionRect"] = rect;
    return automation::WriteText(description, automation::WriteCompactJsonWide(state));
}
