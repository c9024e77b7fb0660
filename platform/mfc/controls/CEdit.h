#pragma once
// The "Edit" control's object: its selection, text, limit, lines, positions, margins, undo and
// clipboard operations through the edit messages.
#include "platform/controls/EditMessages.h"
#include "platform/mfc/core/CWnd.h"

class CEdit : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child edit of `parent` (ES_* and WS_* in `style`).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Selection: start -1 removes it; 0, -1 selects everything.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void SetSel(DWORD selection, BOOL noScroll = FALSE);
    DWORD GetSel() const;
    void GetSel(int& start, int& end) const;
    void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE);

    // The most characters typing and pasting may make; 0: the largest.
    void LimitText(int limit = 0);
    void SetLimitText(UINT limit);
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);

    // Lines and positions.
    int CharFromPos(POINT point) const; // index low word, line high word
    POINT PosFromChar(UINT index) const;
    int GetLineCount() const;
    int LineFromChar(int index = -1) const;
    int LineIndex(int line = -1) const;
    int LineLength(int index = -1) const;
    void SetMargins(UINT left, UINT right);
    DWORD GetMargins() const;

    BOOL Undo();
    BOOL CanUndo() const;
    void Cut();
    void Copy();
    void Paste();
    void Clear();
};
