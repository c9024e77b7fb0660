#include "ui/dialogs/CMessageBoxDlg.h"

#include "app/core/LanguagePacks.h"
#include "app/tables/ResourceSymbols.h"
#include "core/events/ThreadLocal.h"
#include "platform/base/Utf8.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/controls/StaticMessages.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/DialogStyles.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/MessageBoxFont.h"
#include "ui/dialogs/MessageBoxTemplate.h"
#include "ui/dialogs/MessageTextWrapping.h"
#include "ui/dialogs/SystemMenuTexts.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

threadlocal::ThreadLocal<int> g_boxesOnThread;

struct ButtonSet {
    std::array<int, 3> ids;
    int count;
};

// By the style's low four bits; 7 is a set of its own with the OK button alone.
constexpr std::array<ButtonSet, 8> kButtonSets = {{
    {{IDOK, 0, 0}, 1},
    {{IDOK, IDCANCEL, 0}, 2},
    {{IDABORT, IDRETRY, IDIGNORE}, 3},
    {{IDYES, IDNO, IDCANCEL}, 3},
    {{IDYES, IDNO, 0}, 2},
    {{IDRETRY, IDCANCEL, 0}, 2},
    {{IDCANCEL, IDTRYAGAIN, IDCONTINUE}, 3},
    {{IDOK, 0, 0}, 1},
}};

// The captions a button keeps when the interface language has no text for its id.
constexpr std::array<const wchar_t*, 12> kFixedButtonTexts = {
    L"", L"OK", L"Cancel", L"Abort", L"Retry", L"Ignore", L"Yes", L"No", L"Close", L"Help", L"Try Again", L"Continue",
};

// The icon group of an icon value (style bits 0xF0); 0 for the values without one.
int IconGroupOf(UINT style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return 1005;
    case MB_ICONQUESTION:
        return 1003;
    case MB_ICONEXCLAMATION:
        return 1001;
    case MB_ICONASTERISK:
        return 1002;
    default:
        return 0;
    }
}

// The resource types of an icon image and of an icon group.
constexpr WORD kIconType = 3;
constexpr WORD kGroupIconType = 14;

int Truncated(double value)
{
    return static_cast<int>(value);
}

}

const CRuntimeClass CMessageBoxDlg::kRuntimeClass = RuntimeClassFor<CMessageBoxDlg, CFlatMessageBox>("CMessageBoxDlg");

const MessageMap* CMessageBoxDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandRangeEntry<IDOK, IDOK, &CMessageBoxDlg::OnCommandButton>(),
        CommandRangeEntry<IDCANCEL, IDCANCEL, &CMessageBoxDlg::OnCommandButton>(),
        CommandRangeEntry<IDABORT, IDNO, &CMessageBoxDlg::OnCommandButton>(),
        CommandRangeEntry<IDTRYAGAIN, IDCONTINUE, &CMessageBoxDlg::OnCommandButton>(),
        WindowMessageEntry<WM_DESTROY, &CMessageBoxDlg::OnDestroy>(),
        WindowMessageEntry<WM_ERASEBKGND, &CMessageBoxDlg::OnEraseBkgnd>(),
        WindowMessageEntry<WM_CTLCOLOR, &CMessageBoxDlg::OnCtlColor>(),
        WindowMessageEntry<WM_INITMENUPOPUP, &CMessageBoxDlg::OnInitMenuPopup>(),
    };
    static constexpr MessageMap map{&CFlatMessageBox::GetThisMessageMap, entries};
    return &map;
}

int CMessageBoxDlg::CountOnThread()
{
    return g_boxesOnThread.Get();
}

CMessageBoxDlg::CMessageBoxDlg(LPCWSTR text, LPCWSTR caption, UINT style, CWnd* owner)
    : CFlatMessageBox(0, owner),
      m_caption(caption != nullptr ? caption : L""),
      m_text(text != nullptr ? text : L""),
      m_style(style)
{
    ++g_boxesOnThread.Get();
    const MessageBoxFont font = GetMessageBoxFont();
    m_fontFace = font.face;
    m_fontSize = font.size;
    if (caption == nullptr) {
        if (const CWinApp* application = AfxGetApp())
            m_caption = application->m_pszAppName;
        if ((m_style & MB_ICONMASK) == 0) {
            const UINT set = m_style & MB_TYPEMASK;
            if (set == MB_OK || set == MB_OKCANCEL)
                m_style |= MB_ICONEXCLAMATION;
            else if (set == MB_YESNOCANCEL || set == MB_YESNO)
                m_style |= MB_ICONQUESTION;
        }
    }
    SetControlName(kControlName);
    SetCaptionHeight(kCaptionHeight);
    m_template = BuildMessageBoxTemplate(m_caption, m_fontFace, m_fontSize, (m_style & MB_TOPMOST) != 0);
    InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), owner);
}

CMessageBoxDlg::~CMessageBoxDlg()
{
    // The window goes while this class still handles its WM_DESTROY, before the count says the
    // thread is free for another box.
    if (m_hWnd != nullptr)
        DestroyWindow();
    DestroyCreatedControls();
    --g_boxesOnThread.Get();
}

void CMessageBoxDlg::DoDataExchange(CDataExchange* exchange)
{
    CFlatMessageBox::DoDataExchange(exchange);
    DDX_Control(exchange, kMessageBoxStripeId, m_stripe);
    DDX_Control(exchange, kMessageBoxFakeButtonId, m_fakeButton);
    m_stripe.SetControlName(L"IDC_BUTTONS_STRIPE");
    m_fakeButton.SetControlName(L"IDC_FAKE_BTN");
}

BOOL CMessageBoxDlg::OnInitDialog()
{
    CFlatMessageBox::OnInitDialog();
    RelabelSystemMenu(m_hWnd, ::GetSystemMenu(m_hWnd, FALSE));
    const CWnd* mainWindow = AfxGetApp() != nullptr ? AfxGetApp()->m_pMainWnd : nullptr;
    if (mainWindow == nullptr || mainWindow->GetSafeHwnd() == nullptr ||
        !::IsWindowVisible(mainWindow->GetSafeHwnd())) {
        const LONG_PTR exStyle = ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
        ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, exStyle | WS_EX_APPWINDOW);
    }
    m_stripe.ShowWindow(SW_HIDE);
    m_fakeButton.ShowWindow(SW_HIDE);
    LayOut();
    return FALSE;
}

void CMessageBoxDlg::LayOut()
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    CRect stripe;
    CRect fake;
    ::GetWindowRect(m_stripe.GetSafeHwnd(), &stripe);
    ::GetWindowRect(m_fakeButton.GetSafeHwnd(), &fake);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&stripe), 2);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&fake), 2);
    const int gap = client.right - fake.right;
    const int indent = fake.left - client.left;
    const int buttonWidth = fake.Width();
    const int buttonHeight = fake.Height();

    const double scale = GetGlobalData().GetInterfaceScale();
    int iconWidth = Truncated(::GetSystemMetrics(SM_CXICON) * scale);
    int iconHeight = Truncated(::GetSystemMetrics(SM_CYICON) * scale);
    int width = 0;
    int height = 0;
    int textLeft = 0;
    int iconLeft = 0;
    const bool hasIcon = (m_style & MB_ICONMASK) != 0;
    if (hasIcon) {
        m_icon.Reset(LoadBoxIcon(IconGroupOf(m_style), iconWidth, iconHeight));
        iconLeft = indent - iconWidth / 2;
        width = iconLeft + iconWidth + gap;
        height = iconHeight;
        textLeft = width;
    }

    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    int textWidth = 0;
    int textHeight = 0;
    if (!m_text.empty()) {
        HDC dc = ::GetDC(m_hWnd);
        const HGDIOBJ oldFont = dc != nullptr && font != nullptr ? ::SelectObject(dc, font) : nullptr;
        // The count bounds the text: a line of the text is measured in place.
        const auto measure = [dc](std::wstring_view text, SIZE& size) {
            CRect rect(0, 0, 0, 0);
            ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_NOPREFIX);
            size = SIZE{rect.Width(), rect.Height()};
        };
        SIZE size{};
        measure(m_text, size);
        const int limit = Truncated(kWrapWidth * scale);
        if (size.cx > limit) {
            m_text = WrapMessageText(m_text, limit, [&measure](std::wstring_view line) {
                SIZE lineSize{};
                measure(line, lineSize);
                return static_cast<int>(lineSize.cx);
            });
            measure(m_text, size);
        }
        if (oldFont != nullptr)
            ::SelectObject(dc, oldFont);
        if (dc != nullptr)
            ::ReleaseDC(m_hWnd, dc);
        textWidth = size.cx;
        textHeight = size.cy;
        if (width == 0) {
            width = gap;
            textLeft = gap;
        }
        width += textWidth + indent + gap;
        height = std::max(height, textHeight);
    }

    const UINT setIndex = m_style & MB_TYPEMASK;
    const ButtonSet& set = kButtonSets[setIndex < kButtonSets.size() ? setIndex : 0];
    if (setIndex == MB_ABORTRETRYIGNORE || setIndex == MB_YESNO)
        m_closable = false;
    int defaultIndex = static_cast<int>((m_style >> 8) & 0x0F);
    if (defaultIndex >= set.count)
        defaultIndex = 0;
    width = std::max(width, set.count * (buttonWidth + gap) + indent);

    const int top = (stripe.top - client.top) / 2;
    if (m_icon) {
        auto icon = std::make_unique<CStaticEx>();
        if (icon->Create(L"", WS_CHILD | WS_VISIBLE | SS_ICON | SS_CENTERIMAGE,
                         CRect(iconLeft, top, iconLeft + iconWidth, top + iconHeight), this, kStaticId)) {
            icon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(m_icon.Get()), 0);
        }
        m_createdControls.push_back(std::move(icon));
    }
    if (!m_text.empty()) {
        const int shownIconHeight = hasIcon ? iconHeight : Truncated(32 * scale);
        const int textTop = textHeight < shownIconHeight ? top + (shownIconHeight - textHeight) / 2 : top;
        auto label = std::make_unique<CStaticEx>();
        if (label->Create(m_text.c_str(), WS_CHILD | WS_VISIBLE,
                          CRect(textLeft, textTop, width - indent, textTop + textHeight), this, kStaticId)) {
            label->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        m_createdControls.push_back(std::move(label));
    }

    const int buttonTop = fake.top + height;
    int buttonLeft = width - set.count * (buttonWidth + gap);
    for (int index = 0; index < set.count; ++index, buttonLeft += buttonWidth + gap) {
        const int id = set.ids[static_cast<std::size_t>(index)];
        std::wstring caption = LoadResourceStringPart(static_cast<UINT>(id), -1);
        if (caption.empty())
            caption = kFixedButtonTexts[static_cast<std::size_t>(id)];
        DWORD style = 0x54010F00;
        if (index == defaultIndex)
            style |= BS_DEFPUSHBUTTON;
        auto button = std::make_unique<CButtonEx>();
        if (button->Create(caption.c_str(), style,
                           CRect(buttonLeft, buttonTop, buttonLeft + buttonWidth, buttonTop + buttonHeight), this,
                           static_cast<UINT>(id))) {
            button->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            if (const char* name = LookupCommandName(id))
                button->SetControlName(platform::Utf8ToWide(name).c_str());
            if (index == defaultIndex) {
                ::SendMessageW(m_hWnd, DM_SETDEFID, static_cast<WPARAM>(id), 0);
                ::SetFocus(button->GetSafeHwnd());
            }
        }
        m_createdControls.push_back(std::move(button));
    }

    ::SetWindowPos(m_stripe.GetSafeHwnd(), nullptr, stripe.left, stripe.top + height, width, stripe.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    const LONG_PTR windowStyle = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    if ((windowStyle & WS_SYSMENU) == 0)
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, windowStyle | WS_SYSMENU);
    if (!m_closable) {
        if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE))
            ::EnableMenuItem(menu, static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    }

    CRect window;
    ::GetWindowRect(m_hWnd, &window);
    const int growX = width - client.right;
    const int growY = height;
    window.left += growX / 2 - growX;
    window.right += growX / 2;
    window.top += growY / 2 - growY;
    window.bottom += growY / 2;
    ::SetWindowPos(m_hWnd, nullptr, window.left, window.top, window.Width(), window.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if ((m_style & MB_SETFOREGROUND) != 0)
        ::SetForegroundWindow(m_hWnd);
}

HICON CMessageBoxDlg::LoadBoxIcon(int group, int& width, int& height)
{
    if (group == 0)
        return nullptr;
    const HMODULE module = AfxGetResourceHandle();
    const std::span<const BYTE> directory =
        platform::FindResourceBytes(module, kGroupIconType, {}, static_cast<WORD>(group), {})
            .value_or(std::span<const BYTE>());
    if (directory.size() < 6)
        return nullptr;
    const auto readWord = [directory](std::size_t at) {
        return static_cast<WORD>(directory[at] | (directory[at + 1] << 8));
    };
    const std::size_t count = std::min<std::size_t>(readWord(4), (directory.size() - 6) / 14);
    struct Image {
        int width;
        int height;
        BYTE colours;
        WORD bits;
        int number;
    };
    std::vector<Image> images;
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t at = 6 + index * 14;
        images.push_back(Image{directory[at] == 0 ? 256 : directory[at],
                               directory[at + 1] == 0 ? 256 : directory[at + 1], directory[at + 2], readWord(at + 6),
                               readWord(at + 12)});
    }
    const int best = LookupIconIdFromDirectoryEx(directory.data(), TRUE, width, height, LR_DEFAULTCOLOR);
    const auto chosen = std::ranges::find(images, best, &Image::number);
    if (chosen == images.end())
        return nullptr;
    Image image = *chosen;
    if (image.width > width) {
        // Among the images of the same colours, the widest that fits: the icon is shown at a
        // whole multiple of a natural size, never shrunk.
        const Image* fitting = nullptr;
        for (const Image& candidate : images) {
            if (candidate.colours == image.colours && candidate.bits == image.bits && candidate.width <= width &&
                (fitting == nullptr || candidate.width > fitting->width))
                fitting = &candidate;
        }
        if (fitting == nullptr)
            return nullptr;
        image = *fitting;
    }
    const int factor = width / image.width;
    if (factor <= 0)
        return nullptr;
    width = image.width * factor;
    height = image.height * factor;
    const std::span<const BYTE> bits =
        platform::FindResourceBytes(module, kIconType, {}, static_cast<WORD>(image.number), {})
            .value_or(std::span<const BYTE>());
    if (bits.empty())
        return nullptr;
    return ::CreateIconFromResourceEx(bits.data(), static_cast<DWORD>(bits.size()), TRUE, kIconResourceVersion, width,
                                      height, LR_DEFAULTCOLOR);
}

void CMessageBoxDlg::OnCommandButton(UINT id)
{
    if (id == static_cast<UINT>(IDCANCEL) && !m_closable)
        return;
    EndDialog(static_cast<int>(id));
}

void CMessageBoxDlg::DestroyCreatedControls()
{
    for (const std::unique_ptr<CWnd>& control : m_createdControls) {
        if (control->GetSafeHwnd() != nullptr && ::IsWindow(control->GetSafeHwnd()))
            control->DestroyWindow();
    }
    m_createdControls.clear();
}

void CMessageBoxDlg::OnDestroy()
{
    DestroyCreatedControls();
    Default();
}

BOOL CMessageBoxDlg::OnEraseBkgnd(HDC dc)
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    CRect stripe;
    ::GetWindowRect(m_stripe.GetSafeHwnd(), &stripe);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&stripe), 2);
    const CRect message(client.left, client.top, client.right, stripe.top);
    const CRect buttons(client.left, stripe.top, client.right, client.bottom);
    ::FillRect(dc, &message, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::FillRect(dc, &buttons, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

HBRUSH CMessageBoxDlg::OnCtlColor(HDC dc, HWND window, UINT type)
{
    if (type == CTLCOLOR_STATIC) {
        ::SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    }
    return CFlatMessageBox::OnCtlColor(dc, window, type);
}

void CMessageBoxDlg::OnInitMenuPopup(HMENU popup, UINT, BOOL systemMenu)
{
    if (systemMenu)
        RelabelSystemMenu(m_hWnd, popup);
}

HBRUSH CMessageBoxDlg::GetControlBrush(CWnd* child)
{
    if (child != nullptr) {
        if (dynamic_cast<CButtonEx*>(child) != nullptr &&
            std::ranges::any_of(m_createdControls,
                                [child](const std::unique_ptr<CWnd>& made) { return made.get() == child; }))
            return ::GetSysColorBrush(COLOR_BTNFACE);
        if (dynamic_cast<CStaticEx*>(child) != nullptr)
            return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    }
    return CFlatMessageBox::GetControlBrush(child);
}

void CMessageBoxDlg::RelabelSystemMenu(HWND, HMENU menu)
{
    if (menu == nullptr)
        return;
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        const WPARAM command = ::GetMenuItemID(menu, position);
        const auto entry = std::ranges::find(kSystemMenuTexts, command, &SystemMenuText::command);
        if (entry != std::end(kSystemMenuTexts))
            SetSystemMenuItemText(menu, position, entry->text);
    }
}
