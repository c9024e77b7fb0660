#include "toolspanel/base/CToolsRollUpSubDialog.h"

#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

const CRuntimeClass CToolsRollUpSubDialog::kRuntimeClass =
    RuntimeClassFor<CToolsRollUpSubDialog, CFlatDialog>("CToolsRollUpSubDialog");

const MessageMap* CToolsRollUpSubDialog::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CToolsRollUpSubDialog::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CToolsRollUpSubDialog::OnDestroy>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CToolsRollUpSubDialog::OnLButtonDown>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CToolsRollUpSubDialog::OnShowWindow>(),
        WindowMessageEntry<WM_SIZE, &CToolsRollUpSubDialog::OnSize>(),
    };
    static constexpr MessageMap map{&CFlatDialog::GetThisMessageMap, entries};
    return &map;
}

CToolsRollUpSubDialog::CToolsRollUpSubDialog(UINT templateId, int identifier, CWnd* parent)
    : CFlatDialog(templateId, parent),
      CAccessibleChildWnd(this),
      m_templateId(static_cast<int>(templateId)),
      m_identifier(identifier)
{
}

CToolsRollUpSubDialog::~CToolsRollUpSubDialog() = default;

int CToolsRollUpSubDialog::GetOrderNumber()
{
    return m_orderNumber;
}

bool CToolsRollUpSubDialog::WriteStateJson(Json::Value&)
{
    return true;
}

BOOL CToolsRollUpSubDialog::OnInitDialog()
{
    return CFlatDialog::OnInitDialog();
}

void CToolsRollUpSubDialog::OnApplicationLookChanged(UINT code)
{
    CFlatDialog::OnApplicationLookChanged(code);
}

std::string CToolsRollUpSubDialog::GetIdentifierName() const
{
    return {};
}

void CToolsRollUpSubDialog::SaveState() {}

CToolsRollupCtrl* CToolsRollUpSubDialog::GetRollup() const
{
    return nullptr;
}

std::unique_ptr<CToolsRollUpSubDialogFrame> CToolsRollUpSubDialog::TakeFloatingFrame()
{
    return std::move(m_floatingFrame);
}

void CToolsRollUpSubDialog::DoDataExchange(CDataExchange*) {}

int CToolsRollUpSubDialog::OnCreate(CREATESTRUCTW*)
{
    return static_cast<int>(Default());
}

void CToolsRollUpSubDialog::OnDestroy()
{
    Default();
}

void CToolsRollUpSubDialog::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CToolsRollUpSubDialog::OnShowWindow(BOOL, UINT)
{
    Default();
}

void CToolsRollUpSubDialog::OnSize(UINT, int, int)
{
    Default();
}
