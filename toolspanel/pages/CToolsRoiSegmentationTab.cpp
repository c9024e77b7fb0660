#include "toolspanel/pages/CToolsRoiSegmentationTab.h"

#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/SubDialogIdentifiers.h"

const CRuntimeClass CToolsRoiSegmentationTab::kRuntimeClass =
    RuntimeClassFor<CToolsRoiSegmentationTab, CToolsRollUpSubDialog>("CToolsRoiSegmentationTab");

const MessageMap* CToolsRoiSegmentationTab::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_HSCROLL, &CToolsRoiSegmentationTab::OnHScroll>(),
        WindowMessageEntry<WM_DESTROY, &CToolsRoiSegmentationTab::OnDestroy>(),
    };
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsRoiSegmentationTab::CRoiDeletedNotificationReceiver::GetNotificationMap() const
{
    return CNotificationTarget::RootNotificationMap();
}

INT_PTR CToolsRoiSegmentationTab::CRoiDeletedNotificationReceiver::OnRoiDeleted(UINT_PTR, UINT_PTR)
{
    return 1;
}

const NotificationMap& CToolsRoiSegmentationTab::GetNotificationMap() const
{
    return CNotificationTarget::RootNotificationMap();
}

CToolsRoiSegmentationTab::CToolsRoiSegmentationTab()
    : CToolsRollUpSubDialog(IDD_TOOLS_AUTO_ROI_TAB, toolspanel::kAutoRoiSubDialog, nullptr)
{
}

CToolsRoiSegmentationTab::~CToolsRoiSegmentationTab() = default;

void CToolsRoiSegmentationTab::DoDataExchange(CDataExchange* exchange)
{
    CToolsRollUpSubDialog::DoDataExchange(exchange);
}

BOOL CToolsRoiSegmentationTab::OnInitDialog()
{
    CToolsRollUpSubDialog::OnInitDialog();
    return TRUE;
}

void CToolsRoiSegmentationTab::UpdateFromView() {}

bool CToolsRoiSegmentationTab::BeginSegmentation(const utility::intrusive_ptr<IStructure>&)
{
    return false;
}

bool CToolsRoiSegmentationTab::PrepareSegmentation(const utility::intrusive_ptr<IStructure>&)
{
    return false;
}

void CToolsRoiSegmentationTab::EndSegmentation() {}

void CToolsRoiSegmentationTab::OnRoiDeleted(IStructure*) {}

bool CToolsRoiSegmentationTab::InitValueRange(CBaseView*, bool)
{
    return false;
}

std::wstring CToolsRoiSegmentationTab::FormatThresholdValue(double) const
{
    return {};
}

void CToolsRoiSegmentationTab::MoveSliceRange(int, int) {}
void CToolsRoiSegmentationTab::BuildPositionList() {}
void CToolsRoiSegmentationTab::SetupSectionControls() {}
void CToolsRoiSegmentationTab::SetSectionRange(int, int) {}
void CToolsRoiSegmentationTab::RunSegmentation() {}
void CToolsRoiSegmentationTab::CaptureRowLayout() {}
void CToolsRoiSegmentationTab::ApplyRowLayout() {}

BOOL CToolsRoiSegmentationTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CToolsRollUpSubDialog::OnCommand(wParam, lParam);
}

BOOL CToolsRoiSegmentationTab::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return CToolsRollUpSubDialog::OnNotify(wParam, lParam, result);
}

CRoiSegmentationTool* CToolsRoiSegmentationTab::GetTool() const
{
    return nullptr;
}

void CToolsRoiSegmentationTab::OnHScroll(UINT, UINT, HWND) {}

void CToolsRoiSegmentationTab::OnDestroy()
{
    CToolsRollUpSubDialog::OnDestroy();
}

void CToolsRoiSegmentationTab::OnThresholdScroll(UINT, bool) {}
void CToolsRoiSegmentationTab::OnSectionSliderScroll(UINT, UINT, bool) {}
void CToolsRoiSegmentationTab::OnIntervalSpin(int) {}
void CToolsRoiSegmentationTab::OnConstrainClicked() {}

INT_PTR CToolsRoiSegmentationTab::OnActiveViewChanged(UINT_PTR, UINT_PTR)
{
    return 1;
}

INT_PTR CToolsRoiSegmentationTab::OnContourModeChanged(UINT_PTR, UINT_PTR)
{
    return 1;
}

void CToolsRoiSegmentationTab::SubscribeTarget() {}
void CToolsRoiSegmentationTab::UnsubscribeTarget() {}
void CToolsRoiSegmentationTab::EnableAllControls(bool, bool) {}

namespace toolspanel {

int ThresholdBarPosition(double, double, double)
{
    return 0;
}

std::vector<double> BuildSectionPositions(double, double)
{
    return {};
}

double IntervalAtSpinPosition(int position)
{
    return position / 10.0;
}

int SpinPositionOfInterval(double interval)
{
    return static_cast<int>(interval * 10);
}

SnappedSectionRange SnapSectionRange(double, double, double start, double end)
{
    return {start, end};
}

}
