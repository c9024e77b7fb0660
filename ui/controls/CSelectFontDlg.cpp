/*
 * Loads the size box, background list and scaling check from the settings and the caller's font,
 * and stores nothing until OnOK. The scalable size starts from the font's height and the fixed
 * size from the settings. OnScalableClicked swaps the two through the one size box, so the member
 * of the mode on show can lag behind the box. Both it and OnOK therefore take the number through
 * ReadSize.
 */
#include "ui/controls/CSelectFontDlg.h"

#include "app/core/LanguagePacks.h"
#include "platform/base/Utf8.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageBox.h"
#include "settings/CachedGetters.h"
#include "settings/MeasurementToolSettings.h"
#include "ui/controls/CNumericEdit.h"
#include "ui/dialogs/PackTextFormat.h"

#include <algorithm>
#include <string>

namespace {

constexpr const wchar_t* kFontSizeItems[] = {L"8",  L"9",  L"10", L"11", L"12", L"14", L"16",
                                             L"18", L"20", L"22", L"24", L"28", L"36"};

int ClampFontSize(int size)
{
    return std::clamp(size, CSelectFontDlg::kMinimumSize, CSelectFontDlg::kMaximumSize);
}
}

const CRuntimeClass CSelectFontDlg::kRuntimeClass = RuntimeClassFor<CSelectFontDlg, CFlatDialog>("CSelectFontDlg");

const MessageMap* CSelectFontDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<BN_CLICKED, kScalableId, &CSelectFontDlg::OnScalableClicked>(),
    };
    static constexpr MessageMap map{&CFlatDialog::GetThisMessageMap, entries};
    return &map;
}

CSelectFontDlg::CSelectFontDlg(CWnd* /*caller*/, const LOGFONTW& font) : CFlatDialog(kTemplateId, nullptr), m_font(font)
{
    // The absolute value of a very negative height stays inside int before it is limited.
    const long height = font.lfHeight;
    // The sign is dropped here and only the limited size is kept: -13 gives 13, 0 gives 4 and -100
    // gives 40.
    m_scalableSize = static_cast<int>(std::clamp<long>(height < 0 ? -height : height, kMinimumSize, kMaximumSize));
    m_fixedSize = ClampFontSize(Settings::GetMeasurementFixedFontHeight());
}

CSelectFontDlg::~CSelectFontDlg() = default;

void CSelectFontDlg::DoDataExchange(CDataExchange* exchange)
{
    CFlatDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kSizeId, m_sizeBox);
    DDX_Control(exchange, kBackgroundId, m_background);
    DDX_Control(exchange, kScalableId, m_scalable);
}

BOOL CSelectFontDlg::OnInitDialog()
{
    CFlatDialog::OnInitDialog();
    for (const wchar_t* item : kFontSizeItems)
        m_sizeBox.AddString(item);
    const UINT backgrounds[] = {IDS_TXT_SIMPLE, IDS_TXT_EXTENDED, IDS_TXT_SOLID, IDS_TXT_TRANSPARENT};
    // Each item's data is its place in the array, 0 to 3, and that number is what the setting
    // holds. Reordering the array would change what stored values select.
    for (DWORD_PTR data = 0; data < std::size(backgrounds); ++data)
        m_background.AddString(LoadResourceStringPart(backgrounds[data], -1), data);
    const bool fixed = Settings::GetIsMeasurementFixedFontEnabled();
    m_scalable.SetCheck(fixed ? BST_UNCHECKED : BST_CHECKED);
    m_background.SelectItemData(static_cast<DWORD_PTR>(Settings::GetMeasurementTextBackroundType()));
    ShowSize(fixed ? m_fixedSize : m_scalableSize);
    return TRUE;
}

bool CSelectFontDlg::IsFixedChosen() const
{
    // Any state other than checked counts as fixed.
    return m_scalable.GetCheck() != BST_CHECKED;
}

int CSelectFontDlg::ReadSize()
{
    std::wstring text;
    m_sizeBox.GetWindowText(text);
    // The leading integer of a typed size; anything else reads as 0, like an empty box.
    const int size = CNumericEdit::ReadLeadingInteger(platform::WideToUtf8(text));
    // An empty box reads as 0, so it also brings up the message and then returns 4; 50 returns 40.
    // Callers get no sign that the number was changed.
    if (size < kMinimumSize || size > kMaximumSize) {
        const std::wstring message =
            FormatPackText(LoadResourceStringPart(IDS_SELECT_NUMBER_BETWEEN_MIN_MAX, -1), {kMinimumSize, kMaximumSize});
        static_cast<void>(AfxMessageBox(message.c_str(), MB_OK));
    }
    return ClampFontSize(size);
}

void CSelectFontDlg::ShowSize(int size)
{
    const std::wstring number = std::to_wstring(size);
    const int index = m_sizeBox.FindStringExact(-1, number.c_str());
    if (index >= 0)
        m_sizeBox.SetCurSel(index);
    else
        m_sizeBox.SetWindowText(number.c_str());
}

void CSelectFontDlg::OnScalableClicked()
{
    const int size = ReadSize();
    // The check already shows the new mode here, so the number goes to the opposite member. With
    // 20 in the box and a fixed size of 12, unchecking keeps 20 as the scalable size and shows 12.
    const bool fixed = IsFixedChosen();
    // The size read belongs to the mode that was left.
    if (fixed)
        m_scalableSize = size;
    else
        m_fixedSize = size;
    ShowSize(fixed ? m_fixedSize : m_scalableSize);
}

void CSelectFontDlg::OnOK()
{
    const int selection = m_background.GetCurSel();
    // Without a selection the index is negative and has no item data, so the first background's 0
    // is stored.
    const int background = selection >= 0 ? static_cast<int>(m_background.GetItemData(selection)) : 0;
    const int size = ReadSize();
    const bool fixed = IsFixedChosen();
    static_cast<void>(Settings::SetIsMeasurementFixedFontEnabled(fixed));
    static_cast<void>(Settings::SetMeasurementTextBackroundType(background));
    // A scalable size leaves the dialog only through m_font.
    if (fixed)
        static_cast<void>(Settings::SetMeasurementFixedFontHeight(size));
    // The sign tells GDI whether the height measures characters or cells, so the caller's choice
    // is kept: -13 with size 20 becomes -20.
    m_font.lfHeight = m_font.lfHeight < 0 ? -size : size;
    EndDialog(IDOK);
}
