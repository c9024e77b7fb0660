#pragma once
// A small push button or label painted inside a view's client area instead of being a child
// window. It keeps no look of its own: before every paint its container asks the state function
// for the current STATE, so the widget always mirrors the view it serves.
#include "platform/base/Types.h"

#include <json/value.h>

#include <functional>
#include <string>
#include <utility>

class CDC;

namespace views {

class CWidgetContainer;

class CWidget {
public:
    // What the state function answers before each paint.
    struct STATE {
        bool visible = true;
        bool enabled = true;
        bool pushed = false; // a toggle button shown held down
        std::wstring text;   // empty: no text
        UINT icon = 0;       // icon resource identifier; 0: no icon

        bool operator==(const STATE&) const = default;
    };
    using ClickFunction = std::function<void()>;
    using StateFunction = std::function<STATE()>;

    // `name` is the widget's key in the JSON description. The state is the default STATE, the
    // rectangle empty, both functions empty, and no container holds the widget yet.
    explicit CWidget(std::string name);
    virtual ~CWidget();
    CWidget(const CWidget&) = delete;
    CWidget& operator=(const CWidget&) = delete;

    // The grey face with a sunken bevel while pushed or pressed, a raised one while hot, then the
    // icon centred on its hot spot and the text from the top-left corner. Nothing without a DC,
    // without a container or while the stored state is invisible.
    virtual void Draw(CDC* dc);

    // In the owner's client coordinates.
    void SetRect(const RECT& rect) { m_rect = rect; }
    void SetOnClick(ClickFunction onClick) { m_onClick = std::move(onClick); }
    void SetStateFunction(StateFunction stateFunction) { m_stateFunction = std::move(stateFunction); }
    bool HasStateFunction() const { return static_cast<bool>(m_stateFunction); }
    const ClickFunction& GetOnClick() const { return m_onClick; }

    // Joins the container and takes the state at once.
    void AttachTo(CWidgetContainer& container);
    // Asks the state function and keeps its answer; true when the answer differs from the state
    // kept. False, with nothing asked, outside a container or without a state function.
    bool UpdateState();
    // Both as of the last update.
    bool IsVisible() const;
    bool IsEnabled() const;
    // Empty outside a container.
    RECT GetRect() const;
    // Visible and the point inside: left and top inclusive, right and bottom exclusive.
    bool HitTest(POINT point) const;
    // The arrow while enabled; else null.
    HCURSOR GetCursor() const;
    // Writes the member named after the widget into `object`.
    void ToJson(Json::Value& object) const;
    // Leaves the container; the rectangle becomes empty.
    void Detach();

private:
    void DrawBevel(CDC& dc, bool sunken) const;
    void DrawIcon(CDC& dc) const;
    void DrawLabel(CDC& dc) const;

    RECT m_rect{0, 0, 0, 0};
    STATE m_state;
    std::string m_name;
    CWidgetContainer* m_container = nullptr; // The container owns the widget and detaches it first.
    ClickFunction m_onClick;
    StateFunction m_stateFunction;
};

}
