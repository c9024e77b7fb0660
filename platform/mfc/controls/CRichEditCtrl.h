#pragma once
// The rich edit control's object in plain-text use: its event mask, its one character format,
// streaming, the formatting rectangle, the extended selection, positions and undo.
#include "platform/controls/RichEditMessages.h"
#include "platform/mfc/core/CWnd.h"

class CRichEditCtrl : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child field of `parent` (ES_* and WS_* in `style`).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The ENM_* notifications the parent gets; each answers the mask before.
    DWORD SetEventMask(DWORD mask);
    DWORD GetEventMask() const;

    // The text's one format; the selection's is the whole text's.
    BOOL SetDefaultCharFormat(CHARFORMATW& format);
    BOOL SetDefaultCharFormat(CHARFORMAT2W& format);
    BOOL SetSelectionCharFormat(CHARFORMATW& format);
    BOOL SetSelectionCharFormat(CHARFORMAT2W& format);
    DWORD GetDefaultCharFormat(CHARFORMATW& format) const;
    DWORD GetDefaultCharFormat(CHARFORMAT2W& format) const;

    // SF_TEXT | SF_UNICODE, with SFF_SELECTION for the selection alone; the characters streamed.
    long StreamIn(int format, EDITSTREAM& stream);
    long StreamOut(int format, EDITSTREAM& stream);

    void SetRect(const RECT* rect);
    void GetRect(RECT* rect) const;
    // Sends EN_REQUESTRESIZE with the size the whole text needs.
    void RequestResize();

    // 0, -1 selects everything.
    void SetSel(long start, long end);
    void SetSel(CHARRANGE& range);
    void GetSel(CHARRANGE& range) const;
    void GetSel(long& start, long& end) const;

    long LineFromChar(long index) const;
    int GetLineCount() const;
    int CharFromPos(POINT point) const;
    POINT PosFromChar(UINT index) const;

    // The most characters typing, pasting and streaming may make; 0: 64K.
    void LimitText(long limit = 0);
    BOOL Undo();
    BOOL Redo();
    BOOL CanUndo() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
};
