#pragma once
// A dialog pane whose whole size is its template's (the print-properties pane derives from it):
// nothing docks onto it, its floating frame cannot resize it, its template's controls get the
// skinned controls and stand on the interface's bar face, and it repaints when the look changes.
#include "app/automation/CAccessiblePaneDialog.h"

#include <memory>
#include <vector>

class CFixedWidthPaneDialog : public CAccessiblePaneDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    class ApplicationLookChangedNotification;

    // Registers the pane's receiver of look changes for the object's whole life.
    CFixedWidthPaneDialog();
    ~CFixedWidthPaneDialog() override;

    BOOL Create(LPCWSTR title, CWnd* parent, BOOL hasGripper, UINT templateId, UINT style, UINT id,
                DWORD tabbedStyle = AFX_CBRS_REGULAR_TABS, DWORD options = AFX_DEFAULT_PANE_STYLE) override;
    using CAccessiblePaneDialog::Create;

    BOOL CanAcceptPane(const CBasePane* pane) const override;
    // The minimum size.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // The template's size, with the caption's height added while the pane does not float.
    void GetMinSize(CSize& size) const override;
    // Takes the template's size, then puts the skinned controls on the dialog's children.
    BOOL OnInitDialog() override;

    CSize GetTemplateSize() const { return m_templateSize; }
    // The skinned objects the pane made for children that had none; owned.
    const std::vector<std::unique_ptr<CWnd>>& GetCreatedControls() const { return m_createdControls; }
    // Invalidates, erases and paints the pane with all its children at once.
    void RedrawWithChildren();

protected:
    HBRUSH OnCtlColor(HDC dc, HWND window, UINT type);
    BOOL OnEraseBkgnd(HDC dc);
    void OnDestroy();

private:
    std::unique_ptr<ApplicationLookChangedNotification> m_lookNotification;
    CSize m_templateSize{0, 0};
    std::vector<std::unique_ptr<CWnd>> m_createdControls;
};
