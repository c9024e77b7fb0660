#include "ui/dialogs/CSetupPage.h"

#include "ui/controls/CMyTabelator.h"
#include "ui/controls/SurfaceAccent.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

}

const CRuntimeClass CSetupPage::kRuntimeClass = RuntimeClassFor<CSetupPage, CFlatDialog>("CSetupPage");

CSetupPage::CSetupPage(UINT templateId, CWnd* parentWnd) : CFlatDialog(templateId, parentWnd) {}

CSetupPage::~CSetupPage() = default;

bool CSetupPage::OnPageQuery()
{
    return true;
}

int CSetupPage::OnPageRequest()
{
    return 0;
}

int CSetupPage::OnPageActivated()
{
    return 0;
}

int CSetupPage::OnPageDeactivating()
{
    return 0;
}

BOOL CSetupPage::OnInitDialog()
{
    if (!IsDarkLookDialog())
        CDialogEx::SetBackgroundColor(m_tabControl != nullptr ? m_tabControl->GetPaneColor() : kWhite, TRUE);
    return CFlatDialog::OnInitDialog();
}

HBRUSH CSetupPage::GetControlBrush(CWnd*)
{
    if (m_tabControl != nullptr) {
        const COLORREF pane = m_tabControl->GetPaneColor();
        if (pane != SolidBrushColor(GetBackgroundBrush(), CLR_INVALID))
            CDialogEx::SetBackgroundColor(pane, TRUE);
    }
    return GetBackgroundBrush();
}
