#pragma once
// The base of the mouse tools: objects that take over the mouse in an image view for one kind of
// editing that is not a measurement (the region segmentation box, the region brush). A tool
// belongs to the tools handler of one frame, works on the frame's active view and is driven by
// that view's mouse, cursor and paint handlers. The base does nothing with the mouse; activation
// needs a view.
#include "platform/base/Types.h"

class CBaseView;
class CDC;
class CToolsHandler;

class CMouseTool {
public:
    explicit CMouseTool(CToolsHandler& owner) : m_owner(owner) {}
    CMouseTool(const CMouseTool&) = delete;
    CMouseTool& operator=(const CMouseTool&) = delete;

    // --- In slot order.
    virtual ~CMouseTool() = default;
    // Aborts a drag in progress.
    virtual void CancelDrag() {}
    // Null is allowed: the view went.
    virtual void SetView(CBaseView* view) { m_view = view; }
    // The frame's action code changed.
    virtual void OnActionChanged(int oldCode, int newCode);
    virtual void OnMouseMove(POINT point);
    // The left button, in client coordinates of the view.
    virtual void OnButtonDown(POINT point);
    // Keeps its place among the slots; no tool and no caller uses it.
    virtual void ReservedSlot() {}
    virtual void OnButtonUp(POINT point);
    // The cursor the tool wants where the mouse is; null leaves the choice to the view.
    virtual HCURSOR GetCursor() { return nullptr; }
    // The tool's overlay on the view.
    virtual void Draw(CDC& dc);
    // Fails, leaving the flag, without a view.
    virtual bool Activate();
    virtual void Deactivate() { m_active = false; }

    CToolsHandler& GetOwner() const { return m_owner; }
    CBaseView* GetView() const { return m_view; }
    bool IsActive() const { return m_active; }

private:
    CToolsHandler& m_owner;
    CBaseView* m_view = nullptr;
    bool m_active = false;
};
