#pragma once
// Custom draw: a control that paints items asks its parent (NM_CUSTOMDRAW) before and after the
// whole paint, each item and each sub-item, and the parent's answers say which further stages it
// wants and whether the control draws at all. The stage logic is here once, for every control
// that paints items this way.
#include "platform/controls/CommonNotifications.h"

// Draw stages (NMCUSTOMDRAW.dwDrawStage).
inline constexpr DWORD CDDS_PREPAINT = 0x00000001;
inline constexpr DWORD CDDS_POSTPAINT = 0x00000002;
inline constexpr DWORD CDDS_ITEM = 0x00010000;
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
inline constexpr DWORD CDDS_SUBITEM = 0x00020000;

// The parent's answers.
inline constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
inline constexpr LRESULT CDRF_NEWFONT = 0x00000002;          // the handler selected a font into the DC
inline constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;      // the control draws nothing of this stage
inline constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x00000010;
inline constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;   // at the paint's stage: ask for each item
inline constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x00000020; // at an item's stage: ask for each sub-item

// Item states (NMCUSTOMDRAW.uItemState).
inline constexpr UINT CDIS_SELECTED = 0x0001;
inline constexpr UINT CDIS_DISABLED = 0x0004;
inline constexpr UINT CDIS_FOCUS = 0x0010;
inline constexpr UINT CDIS_HOT = 0x0040;

struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    DWORD_PTR dwItemSpec;   // the item
    UINT uItemState;
    LPARAM lItemlParam;
};

namespace platform {

// One paint's conversation with the parent. `record` is the control's own record (it starts with
// an NMCUSTOMDRAW) and lives as long as the pass; the pass fills in the stage and sends it.
class CustomDrawPass {
public:
    CustomDrawPass(HWND control, NMCUSTOMDRAW& record) : m_control(control), m_record(record) {}

    // The paint's first stage; remembered for the items and the end.
    void Begin(HDC dc, const RECT& client);
    // Whether the paint draws at all (the parent did not skip the whole paint).
    bool DrawsDefault() const { return (m_paintAnswer & CDRF_SKIPDEFAULT) == 0; }

    // An item's first stage (the caller filled in the item's fields): the answer, or
    // CDRF_DODEFAULT when the parent did not ask for items.
    LRESULT BeginItem();
    // A sub-item's first stage, when the item's answer asked for sub-items.
    static bool WantsSubItems(LRESULT itemAnswer) { return (itemAnswer & CDRF_NOTIFYSUBITEMDRAW) != 0; }
    LRESULT BeginSubItem();
    // The matching post-paint stages, sent when the answer asked for them.
    void EndSubItem(LRESULT subItemAnswer);
    void EndItem(LRESULT itemAnswer);
    // The paint's last stage.
    void End();

private:
    LRESULT Send(DWORD stage);

    HWND m_control;
    NMCUSTOMDRAW& m_record;
    LRESULT m_paintAnswer = CDRF_DODEFAULT;
    RECT m_client{};
};

}
