/*
 * Keeps what a button shows: an icon, a pair of images, a tooltip, its text font and measurements,
 * and a bounded number. Many setters store a value, mark the layout dirty and invalidate the
 * window if it exists. Icons change hands in one place, which destroys the old handle, and the
 * images are built in another, whether they come from a resource or from a toolbar command.
 * Tooltips and text measurement need a window, so the setup has its full effect only after
 * creation. A group box also works out its frame and caption, so that just those parts need
 * erasing.
 */
#include "ui/controls/CButtonEx.h"

#include "platform/controls/TooltipMessages.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRgn.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/StringTable.h"
#include "platform/window/ControlMessages.h"
#include "ui/dialogs/CFlatDialog.h"

#include <algorithm>
#include <cmath>

const CRuntimeClass CButtonEx::kRuntimeClass = RuntimeClassFor<CButtonEx, CButton>("CButtonEx");

namespace {

// Tool texts longer than this are cut: the tip control keeps no more.
constexpr std::size_t kMaxTooltipText = 255;

// The text before the first line break, at most kMaxTooltipText characters.
std::wstring FirstTooltipLine(LPCWSTR text)
{
    // The text must not be null here. "Save\nCtrl+S" becomes "Save".
    std::wstring line(text);
    const std::size_t lineBreak = line.find_first_of(L"\r\n");
    if (lineBreak != std::wstring::npos)
        line.erase(lineBreak);
    if (line.size() > kMaxTooltipText)
        line.resize(kMaxTooltipText);
    return line;
}

}

CButtonEx::CButtonEx() = default;

CButtonEx::~CButtonEx()
{
    ReleaseIconAndTooltip();
}

void CButtonEx::ReleaseIconAndTooltip()
{
    if (m_toolTip != nullptr)
        CTooltipManager::DeleteToolTip(m_toolTip);
    if (m_icon != nullptr) {
        DestroyIcon(m_icon);
        m_icon = nullptr;
    }
    ReleaseIconInformation();
}

void CButtonEx::Setup(UINT iconResourceId, LPCWSTR tooltipText, int tooltipWidth, int iconSize, bool keepIconSize)
{
    // The icon comes first, because SetIconSize stores no draw size while no icon is shown.
    SetIconResource(iconResourceId, true);
    SetIconSize(iconSize, keepIconSize);
    SetTooltip(tooltipText, tooltipWidth);
    UpdateFont();
}

void CButtonEx::InvalidateLayout()
{
    m_layoutDirty = true;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CButtonEx::ReleaseIconInformation()
{
    if (!m_iconInfoValid)
        return;
    // GetIconInfo hands out new bitmaps that its caller must delete. The valid flag keeps them
    // from being deleted twice.
    if (m_iconInfo.hbmMask != nullptr)
        DeleteObject(m_iconInfo.hbmMask);
    if (m_iconInfo.hbmColor != nullptr)
        DeleteObject(m_iconInfo.hbmColor);
    m_iconInfo = ICONINFO{};
    m_iconInfoValid = false;
}

void CButtonEx::ReplaceIcon(HICON icon, bool show)
{
    // The button owns the icon it is given and destroys the one before. Setting the same handle
    // again must not destroy it, since it stays in use.
    if (m_icon != nullptr && m_icon != icon)
        DestroyIcon(m_icon);
    m_icon = icon;
    m_showIcon = show && icon != nullptr;
    ReleaseIconInformation();
    if (icon != nullptr && GetIconInfo(icon, &m_iconInfo))
        m_iconInfoValid = true;
    m_minTextWidth = -1;
    InvalidateLayout();
}

bool CButtonEx::SetIconResource(UINT resourceId, bool show)
{
    m_iconResource = resourceId;
    m_showIcon = show;
    // Hiding loads nothing and keeps the current icon; only the id and the flag change.
    if (!show) {
        InvalidateLayout();
        return true;
    }
    // A private copy rather than the module's shared handle: the button destroys its icon with
    // its window, which a shared handle must never be.
    auto* icon = static_cast<HICON>(
        LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(resourceId)), IMAGE_ICON, 0, 0, 0));
    if (icon == nullptr) {
        // The previous icon stays owned but is no longer shown.
        m_showIcon = false;
        InvalidateLayout();
        return false;
    }
    ReplaceIcon(icon, true);
    return true;
}

bool CButtonEx::SetIcon(HICON icon, bool show)
{
    // A null icon drops the current one either way; it counts as a failure only when the caller
    // wanted an icon shown.
    if (icon == nullptr && show) {
        ReplaceIcon(nullptr, false);
        return false;
    }
    ReplaceIcon(icon, show);
    return true;
}

bool CButtonEx::SetIconSize(int size, bool keepIconSize)
{
    m_keepIconSize = keepIconSize;
    if (!m_showIcon || m_icon == nullptr)
        return false;
    // -1 passes through without the lower bound. With a minimum of 16, a size of 12 becomes 16 and
    // 24 stays 24.
    m_iconDrawSize = size == -1 ? -1 : std::max(size, m_minIconSize);
    m_minTextWidth = -1;
    InvalidateLayout();
    return true;
}

void CButtonEx::SetMinIconSize(int size)
{
    m_minIconSize = size;
    InvalidateLayout();
}

bool CButtonEx::FillImagesFrom(HBITMAP bitmap, CSize size)
{
    if (m_images == nullptr)
        m_images = std::make_unique<CMFCToolBarImages>();
    else
        m_images->Clear();
    // The greying changes the images already in the list, so the coloured copy must be added after
    // it.
    m_images->SetImageSize(size);
    // Image 0 is the grey copy for the disabled button, image 1 the bitmap as it is.
    bool made = m_images->AddBitmap(bitmap, FALSE) && m_images->GrayImages(50) && m_images->AddBitmap(bitmap, TRUE) &&
                m_images->GetCount() == 2;
    // The images are only ever enlarged: at a scale of 1.5 a 32-pixel image becomes 48 pixels, and
    // at 1.0 or less it keeps its size.
    const double scale = GetGlobalData().GetInterfaceScale();
    if (made && scale > 1.0)
        made = m_images->SmoothResize(scale) != FALSE;
    // A failure at any step leaves no images at all rather than an incomplete pair.
    if (!made)
        m_images.reset();
    m_minTextWidth = -1;
    InvalidateLayout();
    return made;
}

bool CButtonEx::LoadImages(UINT bitmapResourceId)
{
    auto* bitmap =
        static_cast<HBITMAP>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(bitmapResourceId)),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (bitmap == nullptr) {
        m_images.reset();
        m_imagesResourceId = 0;
        InvalidateLayout();
        return false;
    }
    BITMAP info{};
    // 32 x 32 is used only if the bitmap cannot be described. The sign of the height is ignored,
    // so -24 counts as 24.
    CSize size(32, 32);
    if (GetObjectW(bitmap, sizeof(info), &info) == sizeof(info) && info.bmWidth > 0 && info.bmHeight != 0)
        size = CSize(info.bmWidth, std::abs(info.bmHeight));
    const bool made = FillImagesFrom(bitmap, size);
    // The loaded bitmap belongs to this method and is deleted whether or not the images were made.
    DeleteObject(bitmap);
    m_imagesResourceId = made ? bitmapResourceId : 0;
    return made;
}

bool CButtonEx::SetImageFromCommand(UINT commandId)
{
    const int index = CMFCToolBar::GetCmdImage(commandId);
    CMFCToolBarImages* shared = CMFCToolBar::GetImages();
    // A command without a toolbar image leaves the button's present images untouched.
    if (index < 0 || shared == nullptr || index >= shared->GetCount())
        return false;
    HICON icon = shared->ExtractIcon(index);
    if (icon == nullptr)
        return false;
    ICONINFO info{};
    bool made = false;
    if (GetIconInfo(icon, &info)) {
        // A black-and-white icon has no colour bitmap; it is refused and the present images stay.
        if (info.hbmColor != nullptr)
            made = FillImagesFrom(info.hbmColor, shared->GetImageSize());
        if (info.hbmColor != nullptr)
            DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            DeleteObject(info.hbmMask);
    }
    // The extracted icon and both of its bitmaps are this method's own, so they are released on
    // success and on failure.
    DestroyIcon(icon);
    if (made)
        m_imagesResourceId = 0;
    return made;
}

bool CButtonEx::ApplyTooltipText(LPCWSTR text, int maxWidth)
{
    // The tip control is created with the first text; later texts only replace the one it holds.
    if (m_toolTip != nullptr) {
        m_toolTip->UpdateTipText(text, this);
    } else {
        if (!CTooltipManager::CreateToolTip(m_toolTip, this, AFX_TOOLTIP_TYPE_BUTTON) || m_toolTip == nullptr)
            return false;
        m_toolTip->AddTool(this, text);
    }
    m_toolTip->SetMaxTipWidth(maxWidth);
    m_toolTip->Activate(TRUE);
    return true;
}

bool CButtonEx::SetTooltip(LPCWSTR text, int maxWidth)
{
    if (m_hWnd == nullptr)
        return false;
    // Null switches the tip off but keeps the control, so a later text can switch it on again.
    if (text == nullptr) {
        if (m_toolTip != nullptr)
            m_toolTip->Activate(FALSE);
        return true;
    }
    const std::wstring line = FirstTooltipLine(text);
    return ApplyTooltipText(line.c_str(), maxWidth);
}

bool CButtonEx::SetTooltipCallback(int maxWidth)
{
    if (m_hWnd == nullptr)
        return false;
    // The callback value is a marker, not a readable string, so it must bypass the line cutting in
    // SetTooltip. The tip control then asks for its text when it needs it.
    return ApplyTooltipText(LPSTR_TEXTCALLBACKW, maxWidth);
}

bool CButtonEx::SetTooltip(UINT textId, int maxWidth)
{
    if (m_hWnd == nullptr)
        return false;
    const std::wstring text = LoadStringText(textId);
    return SetTooltip(text.c_str(), maxWidth);
}

void CButtonEx::RelayToTooltip(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_toolTip == nullptr || m_toolTip->GetSafeHwnd() == nullptr)
        return;
    // The tip control takes a whole MSG, so one is put together from the handler's arguments, with
    // time and position left at zero.
    MSG relayed{.hwnd = m_hWnd, .message = message, .wParam = wParam, .lParam = lParam, .time = 0, .pt = {}};
    m_toolTip->RelayEvent(&relayed);
    if (message == WM_LBUTTONUP)
        m_toolTip->Pop();
}

void CButtonEx::SetTextAlign(int alignment)
{
    m_alignment = alignment;
    InvalidateLayout();
}

void CButtonEx::SetImageTextLayout(int layout)
{
    m_imageTextLayout = layout;
    m_minTextWidth = -1;
    InvalidateLayout();
}

void CButtonEx::SetMinTextHeight(int height)
{
    m_minTextHeight = height;
    InvalidateLayout();
}

void CButtonEx::SetButtonStyle(UINT type)
{
    // Only the type bits are kept, while the window gets the full value and redraws at once.
    m_buttonType = type & BS_TYPEMASK;
    if (m_hWnd != nullptr)
        SendMessage(BM_SETSTYLE, type, TRUE);
}

void CButtonEx::SetDropDownArrow(bool show, bool pointsDown)
{
    m_showDropDownArrow = show;
    m_arrowPointsDown = pointsDown;
}

void CButtonEx::SetNoClickOnFocus(bool on)
{
    if (on)
        m_stateFlags |= kButtonNoClickOnFocus;
    else
        m_stateFlags &= ~kButtonNoClickOnFocus;
}

void CButtonEx::SetFontFace(const std::wstring& face, int height)
{
    m_fontFace = face;
    m_fontHeight = height;
    UpdateFont();
}

HFONT CButtonEx::DrawingFont() const
{
    // Falls back to the shared regular font until UpdateFont has found another.
    if (m_fontInUse != nullptr)
        return m_fontInUse;
    return static_cast<HFONT>(GetGlobalData().fontRegular.GetSafeHandle());
}

void CButtonEx::UpdateFont()
{
    m_layoutDirty = true;
    if (m_hWnd != nullptr) {
        // BS_CENTER is BS_LEFT and BS_RIGHT together, so it also serves as the mask. Left gives 2,
        // right 1, and centre or no flag 0. This replaces an alignment set through SetTextAlign.
        const DWORD align = GetStyle() & BS_CENTER;
        m_alignment = align == BS_LEFT ? 2 : align == BS_RIGHT ? 1 : 0;
    }
    // Compared before the deletion, while the handle still exists. Only the button's own font is
    // forgotten; a dialog's font stays in use.
    const bool ownFontInUse = m_font.GetSafeHandle() != nullptr && m_fontInUse == m_font.GetSafeHandle();
    m_font.DeleteObject();
    if (ownFontInUse)
        m_fontInUse = nullptr;
    // An own font needs both a positive height and a face name; otherwise the parent dialog's font
    // is tried.
    if (m_fontHeight > 0 && !m_fontFace.empty()) {
        if (m_font.CreateFont(m_fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, 0, DEFAULT_QUALITY, FF_SWISS, m_fontFace.c_str()))
            m_fontInUse = static_cast<HFONT>(m_font.GetSafeHandle());
    } else if (m_hWnd != nullptr) {
        // A button of a flat dialog writes in the dialog's own font, which may be the scaled
        // template font rather than the class library's.
        CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
        if (IsFlatDialogWindow(parent)) {
            if (auto dialogFont = reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT)))
                m_fontInUse = dialogFont;
        }
    }
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    HGDIOBJ previous = dc.SelectObject(DrawingFont());
    CRect client;
    GetClientRect(&client);
    // DT_CALCRECT draws nothing and resizes the rectangle. It starts as the client area because
    // its width is where multiline text wraps.
    m_textRect = client;
    const UINT wrap = (GetStyle() & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
    dc.DrawText(m_text, &m_textRect, DT_CALCRECT | DT_CENTER | wrap);
    m_textWidth = m_textRect.Width();
    m_textHeight = m_textRect.Height();
    // The old font goes back in before the DC is released, so that no font stays selected in it.
    dc.SelectObject(previous);
}

CSize CButtonEx::MeasureText(const std::wstring& text)
{
    if (m_hWnd == nullptr)
        return CSize(0, 0);
    CClientDC dc(this);
    HGDIOBJ previous = dc.SelectObject(DrawingFont());
    CRect client;
    GetClientRect(&client);
    CRect measured(0, 0, client.Width(), 0);
    // A format of 0 counts as a single line. The ellipsis and vertical placement flags are
    // removed, as the size of the whole text is wanted.
    const UINT format = m_textFormat != 0 ? m_textFormat : DT_SINGLELINE;
    dc.DrawText(text, &measured, (format & ~(DT_END_ELLIPSIS | DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
    dc.SelectObject(previous);
    return measured.Size();
}

void CButtonEx::GetEraseRegion(CRgn& region)
{
    CRect client;
    GetClientRect(&client);
    // Any button other than a group box is erased over its whole client area.
    if (!IsGroupBox()) {
        region.CreateRectRgnIndirect(&client);
        return;
    }
    // The rectangles DrawGroupBox paints, so that the owner erases exactly what is drawn again.
    CRect frame;
    CRect caption;
    LayOutGroupBoxInWindow(frame, caption);
    // The four frame lines, each two pixels wide: the etched edge draws a dark and a light line,
    // the style's frame at most two.
    const CRect lines[] = {
        CRect(frame.left, frame.top, frame.right, frame.top + 2),
        CRect(frame.right - 2, frame.top, frame.right, frame.bottom),
        CRect(frame.left, frame.bottom - 2, frame.right, frame.bottom),
        CRect(frame.left, frame.top, frame.left + 2, frame.bottom),
    };
    // CombineRgn needs an existing target region, so the union starts from an empty one.
    region.CreateRectRgn(0, 0, 0, 0);
    const auto add = [&region](const CRect& piece) {
        CRgn part;
        part.CreateRectRgnIndirect(&piece);
        region.CombineRgn(&region, &part, RGN_OR);
    };
    for (const CRect& line : lines)
        add(line);
    // Without text no caption is drawn.
    if (!m_text.empty())
        add(caption);
}

void CButtonEx::LayOutGroupBoxInWindow(CRect& frame, CRect& caption)
{
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    // The caption's size depends on the font, so the layout is measured with the one used for
    // drawing.
    HGDIOBJ previous = dc.SelectObject(DrawingFont());
    LayOutGroupBox(dc, client, frame, caption);
    dc.SelectObject(previous);
}

CRect CButtonEx::CurrentCaptionGap()
{
    // Without text or while hidden there is no gap, and the result is an empty rectangle.
    if (m_text.empty() || !IsWindowVisible())
        return {};
    CRect frame;
    CRect caption;
    LayOutGroupBoxInWindow(frame, caption);
    return caption;
}

void CButtonEx::SetNumericValue(double value)
{
    // Keeps the value within the range: for 0 to 10, 12 becomes 10 and -3 becomes 0.
    m_numericValue = value >= m_numericMax ? m_numericMax : std::max(value, m_numericMin);
}

void CButtonEx::SetNumericMin(double minimum)
{
    // A minimum above the maximum takes the maximum along, so the range never turns over: 0 to 10
    // with a new minimum of 20 becomes 20 to 20.
    if (minimum > m_numericMax)
        m_numericMax = minimum;
    m_numericMin = minimum;
}

void CButtonEx::SetNumericMax(double maximum)
{
    if (maximum < m_numericMin)
        m_numericMin = maximum;
    m_numericMax = maximum;
}

void CButtonEx::SetNumericRange(double minimum, double maximum)
{
    // Going from 0 to 10 to 20 to 30 passes through 20 to 20. Swapped arguments, such as 30 and
    // 20, end with both bounds at the second one, 20.
    SetNumericMin(minimum);
    SetNumericMax(maximum);
}

void CButtonEx::SetNumericStep(double factor, double initialStep)
{
    m_stepFactor = factor;
    m_initialStep = initialStep;
}

void CButtonEx::SetNumericStepLimit(double limit)
{
    // The initial step must be set before the limit, which is checked against it here. With a step
    // of 0.5, a limit of 0.2 becomes 0.5; with -0.5, a limit of -2 stays and 2 becomes -0.5.
    m_stepLimitOn = true;
    // The limit lies beyond the initial step in the step's own direction.
    m_stepLimit = m_initialStep < 0 ? std::min(limit, m_initialStep) : std::max(limit, m_initialStep);
}
