#pragma once
// The mouse tools of one frame window, one per tool class. It owns them, keeps every tool's view
// equal to the frame's active view, passes action-code changes on to all of them and makes one
// of them the only active tool on request. Everything runs on the frame's interface thread: the
// handler has no lock.
#include <map>
#include <typeindex>

class CBaseView;
class CMouseTool;

class CToolsHandler {
public:
    // The key of a tool's class: every lookup asks for the tool of one class.
    using ClassKey = std::type_index;

    CToolsHandler() = default;
    CToolsHandler(const CToolsHandler&) = delete;
    CToolsHandler& operator=(const CToolsHandler&) = delete;
    // Deactivates the active tools first, then deletes every tool.
    virtual ~CToolsHandler();

    // Takes the tool. A second tool under a key that is present replaces nothing: the caller
    // keeps it and the answer is false.
    bool AddTool(ClassKey key, CMouseTool* tool);
    // Null when no tool of that class is held.
    CMouseTool* FindTool(ClassKey key) const;
    template <class Tool>
    Tool* FindTool() const
    {
        return static_cast<Tool*>(FindTool(ClassKey(typeid(Tool))));
    }

    // Every other active tool is deactivated first; then the tool's own activation answers.
    bool ActivateTool(CMouseTool& tool);
    void DeactivateTool(CMouseTool& tool);
    // The active tools abort their drags.
    void CancelActiveDrags();
    // Every tool, active or not, hears of the change.
    void NotifyActionChanged(int oldCode, int newCode);
    void SetViewForAllTools(CBaseView* view);
    // The tools on that view lose it (the view goes).
    void ReleaseView(CBaseView& view);
    void DeactivateAll();

    const std::map<ClassKey, CMouseTool*>& GetTools() const { return m_tools; }

private:
    std::map<ClassKey, CMouseTool*> m_tools;
};
