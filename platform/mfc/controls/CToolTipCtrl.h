#pragma once
// The tooltip control's object ("tooltips_class32"). A tool is named by a window and an id; an id
// of 0 names the window itself as the tool (TTF_IDISHWND), held by its parent.
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/core/CWnd.h"

#include <string>

// The text of a tool whose window is asked with TTN_NEEDTEXTW before each show.
inline const LPWSTR LPSTR_TEXTCALLBACK = LPSTR_TEXTCALLBACKW;

class CToolTipCtrl : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A tooltip owned by `parent` (TTS_* in `style`).
    virtual BOOL Create(CWnd* parent, DWORD style = 0);
    virtual BOOL CreateEx(CWnd* parent, DWORD style = 0, DWORD exStyle = 0);

    // A tool of `window`: the rectangle (client coordinates) with `id`, or with neither the
    // window itself. `text` may be LPSTR_TEXTCALLBACK; the second form takes a string id of the
    // program's resources.
    BOOL AddTool(CWnd* window, LPCWSTR text = LPSTR_TEXTCALLBACK, const RECT* rect = nullptr, UINT_PTR id = 0);
    BOOL AddTool(CWnd* window, UINT textId, const RECT* rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* window, UINT_PTR id = 0);
    void UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR id = 0);
    void UpdateTipText(UINT textId, CWnd* window, UINT_PTR id = 0);
    // The tool's text (a callback tool's window is asked).
    void GetText(std::wstring& text, CWnd* window, UINT_PTR id = 0) const;
    BOOL GetToolInfo(TOOLINFOW& info, CWnd* window, UINT_PTR id = 0) const;
    void SetToolInfo(LPTOOLINFOW info);
    void SetToolRect(CWnd* window, UINT_PTR id, const RECT* rect);
    int GetToolCount() const;
    // Whether a tool is current; `info` (may be null) receives it.
    BOOL GetCurrentTool(LPTOOLINFOW info) const;

    void Activate(BOOL activate);
    void RelayEvent(MSG* message);
    void Pop();
    // Answer the previous width; -1: no limit.
    int SetMaxTipWidth(int width);
    int GetMaxTipWidth() const;
    // The initial, reshow and auto-pop delays all from one value.
    void SetDelayTime(UINT delay);
    void SetDelayTime(DWORD which, int time);
    int GetDelayTime(DWORD which) const;
    void SetMargin(RECT* margin);
    void GetMargin(RECT* margin) const;

protected:
    // The record naming `window`'s tool `id`, as the class documents above.
    static TOOLINFOW ToolRecord(CWnd* window, UINT_PTR id);
};
