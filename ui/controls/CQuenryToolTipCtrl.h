#pragma once
// The program's one tooltip class: the feature-pack tip, made accessible. Automation clients
// read its name "ToolTip" and, as its description, a small JSON object of what it shows.
// Layout, timing and painting are the feature-pack tip's.
#include "app/automation/CAccessibleWnd.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"

namespace Json {
class Value;
}

class CQuenryToolTipCtrl : public CAccessibleWnd<CMFCToolTipCtrl> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // Made by the tooltip managers by name, with the parameters of the kind they make it for.
    CQuenryToolTipCtrl();

    int GetAccessibleChildCount() override { return 0; }
    CAccessibleChild* GetAccessibleChild(int) override { return nullptr; }
    // The calling thread's main window: a tip is a pop-up, and its owner is no useful parent.
    CWnd* GetAccessibleParent() override;

    // Fills `state` with what the tip shows: "label" always, "description" when it has one, and
    // "icon" (the command's symbolic name, else its number) for the tip of a toolbar button with
    // an image. Derived tips call this first and add their own members. True when written.
    virtual bool WriteAccessibleState(Json::Value& state);

    // Of the tip itself: the state as compact JSON text.
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
};
