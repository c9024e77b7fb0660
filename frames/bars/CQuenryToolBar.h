#pragma once
// The base of every toolbar of the viewer. Accessibility clients see the bar as child 0 and its
// buttons (separators included) as children 1 to N: a button is named by the symbolic name of
// its command, the bar describes its docking state as a JSON object. A bar docked in one of the
// program's own dock sites counts as docked even while that dock site floats.
#include "app/automation/CAccessibleChildWnd.h"
#include "platform/mfc/bars/CMFCToolBar.h"

#include <vector>

class CAutoHidePaneFrameWnd;

class CQuenryToolBar : public CMFCToolBar, public CAccessibleChildWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CQuenryToolBar();
    ~CQuenryToolBar() override = default;

    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(LONG x, LONG y, VARIANT* child) override;

    // The floating frame holding the bar, but none while the bar lies in an own dock site that
    // floats in that frame: such a bar behaves as docked.
    CPaneFrameWnd* GetParentMiniFrame(BOOL noAssert = FALSE) const override;

    // The bar's state as the accessible description of child 0: {"docked":<IsDocked>} and a
    // line feed.
    std::wstring DescribeState() const;

private:
    // Whether `child` is a VT_I4 from 0 to the button count.
    bool IsChildInRange(const VARIANT& child) const;
};

// The buttons of `toolbar` become `commands` (0: a separator) without image remapping; then
// each button with a command takes as image the last position of that command in toolbar
// resource `resourceId` of the current resource module (0 when the resource lists it nowhere).
// A resource that is missing or malformed leaves the images as the buttons got them. A zero
// `resourceId` (low 16 bits) throws std::invalid_argument before the bar is changed.
void SetToolBarButtonsFromResource(CMFCToolBar& toolbar, UINT resourceId, const std::vector<UINT>& commands);

// The auto-hide strip the pane lies in: its floating frame as the class library sees it (not
// as a bar of an own dock site counts itself docked), when that frame is a strip; else null.
CAutoHidePaneFrameWnd* GetAutoHidePaneFrame(const CBasePane* pane);
bool IsInAutoHidePaneFrame(const CBasePane* pane);
