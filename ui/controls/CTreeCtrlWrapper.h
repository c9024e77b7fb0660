#pragma once
// The invisible parent of a skinned tree: it takes the tree's place, rectangle and Z order among
// its siblings, paints the border, shows skinned scroll bars in place of the tree's own with a
// corner box between them, keeps the bars in step with the tree and forwards the tree's
// commands and notifications to the real parent.
#include "platform/base/Types.h"
#include "platform/mfc/core/CWnd.h"
#include "ui/controls/CSkinnedControlColors.h"

class CTreeCtrl;

class CTreeCtrlWrapper : public CWnd, public CSkinnedControlColors {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // `tree` is the tree object this wrapper is a member of and outlives it. `wrappedFlag`, when
    // given, is the tree's own flag that says it lives inside a wrapper; wrapping sets it.
    explicit CTreeCtrlWrapper(CTreeCtrl* tree, bool* wrappedFlag = nullptr);
    ~CTreeCtrlWrapper() override;

    // Builds the wrapper round the existing tree window, or the tree inside the existing wrapper
    // window; nothing when both windows already exist.
    void Wrap();
    // Places the tree, the bars and the corner box.
    void Layout();
    // Copies the tree's scroll state into the skinned bars.
    void SyncScrollBars();

private:
    CTreeCtrl* m_tree;   // The tree object owns this wrapper as a member.
    bool* m_wrappedFlag; // The tree's own field; may be null.
};
