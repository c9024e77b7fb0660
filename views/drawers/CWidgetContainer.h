#pragma once
// The widgets of one view: which widget is under the mouse (hot) and which one is held down
// (pushed), their icons and font, and the repaint of the owner whenever either changes. The
// owner routes its mouse messages here before its own tools and paints the widgets after its
// own content. Interface thread of the owner only.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CFont.h"
#include "views/drawers/CWidget.h"

#include <json/value.h>

#include <map>
#include <memory>
#include <vector>

class CDC;
class CWnd;

namespace views {

class CWidgetContainer {
public:
    // The owner outlives the container: it deletes the container whenever its layout changes.
    explicit CWidgetContainer(CWnd& owner);
    ~CWidgetContainer();
    CWidgetContainer(const CWidgetContainer&) = delete;
    CWidgetContainer& operator=(const CWidgetContainer&) = delete;

    // Appends the widget, which then takes its state. A widget without a state function is
    // refused and deleted at once: painting it would have nothing to ask. A widget the list holds
    // already stays where it is, still owned by the list. True when the widget is in the list.
    bool Add(std::unique_ptr<CWidget> widget);

    // Updates every state, then paints the visible widgets in the order they were added, so
    // that a later widget covers an earlier one. Nothing for a null DC.
    void Draw(CDC* dc);
    // Updates every state; a pushed widget no longer enabled stops being pushed and a hot one no
    // longer visible stops being hot, without a repaint (this runs inside one).
    void UpdateStates();
    // The first widget added that contains the point, or null.
    CWidget* HitTest(POINT point) const;

    // The mouse in client coordinates. Each answer says whether the event belongs to the
    // widgets, so that the view leaves it alone.
    //
    // A move while a widget is held belongs to it: the held widget is hot only while the mouse
    // lies on it. Otherwise the widget under the mouse becomes hot and the move is the view's.
    bool OnMouseMove(POINT point);
    // Presses the hot widget of the last move when it is enabled; the point is not tested again.
    bool OnButtonDown(POINT point);
    // Releases: the held widget is clicked when the mouse is still on it. True when the mouse is
    // over any widget. The click function runs on a copy, last: it may delete this container.
    bool OnButtonUp(POINT point);
    // A press and a release at the point.
    bool OnDoubleClick(POINT point);
    // No widget stays hot; false.
    bool OnMouseLeave();
    // The capture went elsewhere: no widget stays pushed; false.
    bool OnCaptureChanged();
    // The arrow while a widget is hot or pushed; else null, and the view chooses its own.
    HCURSOR GetCursor() const;

    CWidget* GetHotWidget() const { return m_hot; }
    CWidget* GetPushedWidget() const { return m_pushed; }

    // Made on first use from the text font of the owner view (or of the settings, for an owner
    // that is no view).
    CFont* GetFont();
    // The font's height, at least 16.
    int GetFontHeight();
    // 16 x 16; for an owner view a multiple of 16 that grows with its font.
    SIZE GetIconSize();
    // The icon resource of the program's resource module at the icon size, loaded once; a failed
    // load is kept as null, drawn as nothing and not tried again while the container lives.
    HICON GetIcon(UINT id);

    // Each widget's member in `object`.
    void ToJson(Json::Value& object) const;
    // Deletes the widgets, the icons and the font.
    void Clear();

private:
    void SetHot(CWidget* widget);
    void SetPushed(CWidget* widget);
    // The whole owner, without erasing: the widgets paint over the view's own content.
    void InvalidateOwner() const;

    CWnd* m_owner; // Outlives the container (see the constructor).
    std::vector<std::unique_ptr<CWidget>> m_widgets;
    CWidget* m_hot = nullptr;    // into m_widgets
    CWidget* m_pushed = nullptr; // into m_widgets
    std::map<UINT, platform::GdiHandle<HICON, &DestroyIcon>> m_icons;
    CFont m_font;
};

}
