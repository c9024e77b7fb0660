#pragma once
// The rich edit control in plain-text use: the edit's engine with the rich edit's protocol on
// top: an event mask that chooses the notifications, one character format for the whole text,
// undo and redo in levels, streaming in and out, and the size the text asks for.
#include "platform/controls/EditControl.h"
#include "platform/controls/RichEditMessages.h"
#include "platform/gdi/GdiHandle.h"

#include <deque>
#include <optional>

namespace platform {

class RichEditControl : public EditControl {
public:
    explicit RichEditControl(HWND window) : EditControl(window) {}
    RichEditControl(const RichEditControl&) = delete;
    RichEditControl& operator=(const RichEditControl&) = delete;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void Notify(UINT code) const override;
    void RememberForUndo() override;
    void Undo() override;
    bool CanUndo() const override { return !m_undo.empty(); }
    HBRUSH Background(HDC dc) const override;
    void PrepareText(HDC dc) const override;

private:
    void Redo();
    void TrimUndo();
    // Sends `message` to the parent as EN_MSGFILTER when the mask asks for its kind; true when
    // the parent swallowed it. The parent may change the message it lets through.
    bool Filtered(UINT& message, WPARAM& wParam, LPARAM& lParam);
    LRESULT SetCharFormat(const CHARFORMATW* format);
    LRESULT GetCharFormat(CHARFORMATW* format) const;
    void ApplyFormatFont();
    LRESULT StreamIn(WPARAM format, EDITSTREAM* stream);
    LRESULT StreamOut(WPARAM format, EDITSTREAM* stream);
    RECT FormattingRect() const;
    // The height the whole text needs; sends EN_REQUESTRESIZE when it changed or when `always`.
    void RequestResize(bool always) const;

    DWORD m_eventMask = ENM_NONE;
    CHARFORMAT2W m_format{};
    platform::GdiHandle<HFONT> m_formatFont;   // made from the format once it names a face or size
    std::optional<RECT> m_rect;     // the formatting rectangle the program set
    std::deque<Snapshot> m_undo;    // oldest first
    std::deque<Snapshot> m_redo;
    int m_undoLimit = 100;
    bool m_typing = false;          // a typed character is being handled
    bool m_typingGroup = false;     // the last undo level holds a run of typing
    int m_groupCaret = -1;          // where that run's caret ended
    mutable int m_requestedHeight = -1;
};

LRESULT RichEditWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}
