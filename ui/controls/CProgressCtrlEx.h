#pragma once
// The class library's progress bar with the skin of CSubclassProgressCtrl attached to its
// window, whether the library takes over an existing item or the program creates the window.
#include "platform/mfc/controls/CProgressCtrl.h"

class CSubclassProgressCtrl;

class CProgressCtrlEx : public CProgressCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The subclass of the window; null before the window exists and after it is gone.
    CSubclassProgressCtrl* GetSubclass() const { return m_subclass; }

    // Turns the running segment on or off, with PBS_MARQUEE, when it is not so already. Nothing
    // without the subclass.
    void SetMarquee(bool on);
    // Whether the bar runs the segment (PBS_MARQUEE); false without the subclass.
    bool IsMarquee() const;

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    int OnCreate(CREATESTRUCTW* create);

private:
    void AttachSubclass();

    // Deletes itself when the window is destroyed; cleared then.
    CSubclassProgressCtrl* m_subclass = nullptr;
};
