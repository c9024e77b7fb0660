#include "ui/controls/CCustomColorDialog.h"

#include "platform/controls/EditMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr int kComponentMaximum = 255;

struct ColorControlName {
    int id;
    const wchar_t* name;
};

// The names towards automation.
constexpr ColorControlName kColorControlNames[] = {
    {CCustomColorDialog::kSpinRedId, L"IDC_SPIN_RED"},     {CCustomColorDialog::kSpinGreenId, L"IDC_SPIN_GREEN"},
    {CCustomColorDialog::kSpinBlueId, L"IDC_SPIN_BLUE"},   {CCustomColorDialog::kEditRedId, L"IDC_EDIT_RED"},
    {CCustomColorDialog::kEditGreenId, L"IDC_EDIT_GREEN"}, {CCustomColorDialog::kEditBlueId, L"IDC_EDIT_BLUE"},
    {CCustomColorDialog::kPreviewId, L"IDC_BUTTON_COLOR"}, {CCustomColorDialog::kLineStyleId, L"IDC_COMBO_LINE_STYLE"},
};

}

const CRuntimeClass CCustomColorDialog::kRuntimeClass =
    RuntimeClassFor<CCustomColorDialog, CFlatDialog>("CCustomColorDialog");

const MessageMap* CCustomColorDialog::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<EN_CHANGE, kEditRedId, &CCustomColorDialog::OnComponentChanged>(),
        ControlEntry<EN_CHANGE, kEditGreenId, &CCustomColorDialog::OnComponentChanged>(),
        ControlEntry<EN_CHANGE, kEditBlueId, &CCustomColorDialog::OnComponentChanged>(),
        MessageEntry<CXColorSpectrumCtrl::kColorChangedMessage, &CCustomColorDialog::OnSpectrumColorChanged>(),
        MessageEntry<CXColorSpectrumCtrl::kColorChosenMessage, &CCustomColorDialog::OnSpectrumColorChosen>(),
    };
    static constexpr MessageMap map{&CFlatDialog::GetThisMessageMap, entries};
    return &map;
}

CCustomColorDialog::CCustomColorDialog(CWnd* parent, COLORREF colour, int lineStyle, const std::wstring& title)
    : CFlatDialog(kTemplateId, parent),
      m_red(GetRValue(colour)),
      m_green(GetGValue(colour)),
      m_blue(GetBValue(colour)),
      m_lineStyle(lineStyle),
      m_preview(colour & 0x00FFFFFF),
      m_title(title)
{
}

CCustomColorDialog::~CCustomColorDialog() = default;

void CCustomColorDialog::DoDataExchange(CDataExchange* exchange)
{
    CFlatDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kSpinRedId, m_spins[0]);
    DDX_Control(exchange, kSpinGreenId, m_spins[1]);
    DDX_Control(exchange, kSpinBlueId, m_spins[2]);
    DDX_Control(exchange, kEditRedId, m_edits[0]);
    DDX_Control(exchange, kEditGreenId, m_edits[1]);
    DDX_Control(exchange, kEditBlueId, m_edits[2]);
    DDX_Control(exchange, kPreviewId, m_preview);
    DDX_Control(exchange, kLineStyleId, m_lineStyleChoice);
    if (exchange->m_bSaveAndValidate) {
        m_red = m_edits[0].GetValue();
        m_green = m_edits[1].GetValue();
        m_blue = m_edits[2].GetValue();
        RefreshPreview();
    } else {
        LoadEdits();
    }
}

BOOL CCustomColorDialog::OnInitDialog()
{
    CFlatDialog::OnInitDialog();
    if (!m_title.empty())
        SetWindowText(m_title.c_str());
    for (const ColorControlName& control : kColorControlNames)
        if (CWnd* child = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, control.id)))
            child->SetControlName(control.name);

    if (const HWND placeholder = ::GetDlgItem(m_hWnd, kSpectrumPlaceholderId)) {
        RECT place{};
        ::GetWindowRect(placeholder, &place);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
        if (m_spectrum.Create(AfxGetInstanceHandle(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, m_hWnd, kSpectrumId,
                              CurrentColor())) {
            ::SetWindowPos(m_spectrum.GetSafeHwnd(), placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ::SetFocus(m_spectrum.GetSafeHwnd());
        }
    }

    const int components[] = {m_red, m_green, m_blue};
    m_loadingEdits = true;
    for (std::size_t index = 0; index < m_edits.size(); ++index) {
        m_edits[index].SetRange(0, kComponentMaximum);
        m_edits[index].SetCheckWhileTyping(true);
        m_edits[index].SetDefaultValue(components[index]);
        ::SendMessageW(m_spins[index].GetSafeHwnd(), UDM_SETRANGE32, 0, kComponentMaximum);
        ::SendMessageW(m_spins[index].GetSafeHwnd(), UDM_SETPOS32, 0, components[index]);
    }
    m_loadingEdits = false;

    m_lineStyleChoice.FillLineTypes();
    m_lineStyleChoice.SelectItemData(static_cast<DWORD_PTR>(m_lineStyle));
    RefreshPreview();
    LoadEdits();
    // The spectrum has the focus.
    return FALSE;
}

COLORREF CCustomColorDialog::CurrentColor() const
{
    return RGB(m_red, m_green, m_blue);
}

void CCustomColorDialog::LoadEdits()
{
    m_loadingEdits = true;
    m_edits[0].SetValue(m_red);
    m_edits[1].SetValue(m_green);
    m_edits[2].SetValue(m_blue);
    m_loadingEdits = false;
}

void CCustomColorDialog::RefreshPreview()
{
    m_preview.SetCurrentColor(CurrentColor());
}

void CCustomColorDialog::OnComponentChanged()
{
    if (m_loadingEdits || m_spectrum.GetSafeHwnd() == nullptr)
        return;
    UpdateData(TRUE);
    m_spectrum.SetRGB(CurrentColor());
}

void CCustomColorDialog::TakeSpectrumColor(COLORREF colour)
{
    m_red = GetRValue(colour);
    m_green = GetGValue(colour);
    m_blue = GetBValue(colour);
    LoadEdits();
    RefreshPreview();
}

LRESULT CCustomColorDialog::OnSpectrumColorChanged(WPARAM wParam, LPARAM /*lParam*/)
{
    TakeSpectrumColor(static_cast<COLORREF>(wParam));
    return 0;
}

LRESULT CCustomColorDialog::OnSpectrumColorChosen(WPARAM wParam, LPARAM /*lParam*/)
{
    TakeSpectrumColor(static_cast<COLORREF>(wParam));
    OnOK();
    return 0;
}

void CCustomColorDialog::OnOK()
{
    UpdateData(TRUE);
    const int selection = m_lineStyleChoice.GetCurSel();
    m_lineStyle = selection >= 0 ? static_cast<int>(m_lineStyleChoice.GetItemData(selection)) : 0;
    EndDialog(IDOK);
}

void CCustomColorDialog::GetResult(COLORREF& colour, int& lineStyle) const
{
    colour = CurrentColor();
    lineStyle = m_lineStyle;
}
