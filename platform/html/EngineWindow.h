#pragma once
// The engine's state of one window: its host callback and event handlers, the current document
// with the answers its requests got, its page behaviour, popup and element timers, and the
// scroll positions. Used on the window's thread only; the table of windows (EngineWindows)
// hands it out there.
//
// Handlers and behaviours are called with no lock held and may change the document they are
// called for or destroy the window: an event runs on over the elements it started with and
// stops when the window is gone.
#include "platform/html/PageBehaviour.h"
#include "platform/html/PageContainer.h"
#include "platform/html/SciterFunctions.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace platform::html {

class ElementSelector;
class PagerElement;

class EngineWindow final : public PageHost, public PageContext {
public:
    explicit EngineWindow(HWND window);
    ~EngineWindow() override;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void SetCallback(SciterHostCallback callback, LPVOID parameter);
    bool DataReady(const std::string& uri, std::span<const std::uint8_t> data);
    void AttachHandler(ElementEventProc procedure, LPVOID tag, UINT subscription);
    bool LoadFile(const std::string& url);
    void Update();
    // The window is being destroyed: its elements leave, and running events stop.
    void MarkGone();

    // Element operations (the handle's element is in this window's document).
    litehtml::element::ptr RootElement() const;
    bool IsAttached(const litehtml::element& element) const;
    ElementHandle HandleOf(const litehtml::element::ptr& element);
    UINT SetHtml(const litehtml::element::ptr& element, const std::string& markup, UINT where);
    UINT SetText(const litehtml::element::ptr& element, const std::string& text);
    UINT Location(const litehtml::element::ptr& element, UINT areas, RECT& location);
    UINT AttachElementHandler(const litehtml::element::ptr& element, ElementEventProc procedure, LPVOID tag);
    UINT HidePopupOf(const litehtml::element::ptr& element);
    void AddMethod(const litehtml::element::ptr& element, const std::string& name, NativeFunction method);
    bool CallMethod(const litehtml::element::ptr& element, const std::string& name, const SciterValue* arguments,
                    UINT count, SciterValue* result);
    bool CallFunction(const std::string& name, const SciterValue* arguments, UINT count, SciterValue* result);
    // The load-data notification for a request of the window's pager elements.
    UINT RequestResource(const std::string& url, ResourceKind kind) { return Notify(url, kind); }
    // A behaviour event on the element, which is its own source.
    bool RaiseElementEvent(UINT code, const litehtml::element::ptr& element, UINT_PTR reason);

    // PageContext.
    HWND Window() const override { return m_window; }
    ElementHandle Root() override;
    std::vector<ElementHandle> Select(ElementHandle under, const std::string& selector) override;
    bool Subscribe(const std::string& selector, UINT groups, PageEventCallback callback) override;
    void RegisterFunction(const std::string& name, NativeFunction function) override;
    std::optional<std::string> GetAttribute(ElementHandle element, const std::string& name) override;
    bool SetAttribute(ElementHandle element, const std::string& name, const std::optional<std::string>& value) override;
    bool HasClass(ElementHandle element, const std::string& name) override;
    bool SetClass(ElementHandle element, const std::string& name, bool on) override;
    bool SetTimer(ElementHandle element, UINT milliseconds, UINT_PTR id) override;
    bool KillTimer(ElementHandle element, UINT_PTR id) override;
    bool ShowPopup(ElementHandle popup, ElementHandle anchor) override;

    std::optional<std::string> FetchStyleSheet(const std::string& url) override;
    void WantImage(const std::string& url) override;
    const PageImage* FindImage(const std::string& url) const override;
    void SetCursor(const std::string& cursor) override { m_cursor = cursor; }

private:
    struct Answer {
        ResourceKind kind = ResourceKind::Html;
        std::optional<std::string> data; // none: failed, dropped or not yet answered
    };
    struct Handler {
        ElementEventProc procedure;
        LPVOID tag;
        UINT subscription;
    };
    struct ElementHandler {
        std::weak_ptr<litehtml::element> element;
        Handler handler;
    };
    struct Subscription {
        std::shared_ptr<const ElementSelector> selector;
        UINT groups;
        PageEventCallback callback;
    };
    struct ElementMethod {
        std::weak_ptr<litehtml::element> element;
        std::string name;
        NativeFunction method;
    };
    struct ElementTimer {
        std::weak_ptr<litehtml::element> element;
        UINT_PTR id;
    };
    struct Popup {
        std::weak_ptr<litehtml::element> popup;
        std::weak_ptr<litehtml::element> anchor;
    };

    // The answer to a request of this document: asked once, through the callback.
    std::optional<std::string> Fetch(const std::string& url, ResourceKind kind);
    UINT Notify(const std::string& url, ResourceKind kind);
    void Build();
    void ExpandIncludes(const litehtml::element::ptr& under);
    // Parses the markup as a fragment and appends its elements to `parent`; answers them.
    std::vector<litehtml::element::ptr> AppendFragment(litehtml::element& parent, const std::string& markup);
    void RequestImages();
    void Layout();
    void Paint();
    void RunPending();
    void MakeBehaviour();
    void EndDocument();
    // The pager elements of a ready document, and their work at idle messages.
    void MakePagers();
    void RunPagers();

    // Events: the two phases over the path from the root to the target; `command` points at
    // the record's command, which gets the sinking flag on the way down (null: no phases).
    bool Dispatch(UINT group, const litehtml::element::ptr& target, LPVOID parameters, UINT* command);
    bool Call(const Handler& handler, const litehtml::element::ptr& element, UINT group, LPVOID parameters);
    bool CallSubscriptions(const litehtml::element::ptr& element, UINT group, LPVOID parameters);
    bool RaiseBehaviorEvent(UINT code, const litehtml::element::ptr& target, const litehtml::element::ptr& source,
                            UINT_PTR reason = 0);
    bool RaiseMouse(UINT command, const litehtml::element::ptr& target, LONG x, LONG y, UINT buttons, INT wheel = 0);
    bool RaiseKey(UINT command, WPARAM key);
    bool TrackPointer(LONG x, LONG y);
    void LeavePointer();
    litehtml::element::ptr ElementAt(LONG x, LONG y) const;
    bool OnTimer(UINT_PTR timer);

    // Changes to the document: elements added or removed (their handles follow), or only
    // attributes and states changed (the same elements, styled again at the next layout).
    void AfterTreeChange();
    void AfterStyleChange();
    void Restyle();
    void RequestImagesUnder(const litehtml::element::ptr& under);
    litehtml::element::ptr Resolve(ElementHandle element) const;

    // Popups.
    void ClosePopup();
    void PlacePopup();
    litehtml::element::ptr ShownPopup() const;

    // Scrolling.
    SIZE Client() const;
    int LineStep() const;
    void ScrollTo(LONG x, LONG y);
    void ClampScroll();
    bool ScrollByKey(WPARAM key);
    RECT VerticalBar() const;
    RECT VerticalThumb() const;

    const HWND m_window;
    SciterHostCallback m_callback = nullptr;
    LPVOID m_parameter = nullptr;
    std::vector<Handler> m_handlers;
    std::vector<ElementHandler> m_elementHandlers;
    bool m_gone = false;

    // Of the current document.
    std::shared_ptr<PageBehaviour> m_behaviour;
    std::vector<Subscription> m_subscriptions;
    std::map<std::string, NativeFunction> m_functions;
    std::vector<ElementMethod> m_methods;
    std::vector<std::shared_ptr<PagerElement>> m_pagers;
    std::map<UINT_PTR, ElementTimer> m_timers; // by window timer id
    UINT_PTR m_nextTimer = 0;
    Popup m_popup;
    bool m_restylePending = false;
    std::unique_ptr<litehtml::css> m_styleSheets; // the document's sheets, parsed again on first use
    std::weak_ptr<litehtml::element> m_hover;
    std::weak_ptr<litehtml::element> m_pressed;

    std::string m_url;                        // of the current document
    std::map<std::string, Answer> m_answers;  // pages, style sheets and includes of this load
    std::set<std::string> m_imageRequests;    // image URLs this load asked for
    const std::string* m_answering = nullptr; // the URL whose notification is under way
    bool m_building = false;
    std::vector<std::string> m_wantedImages; // asked by the layout engine during a build
    std::map<std::string, std::unique_ptr<PageImage>> m_images;
    int m_dotsPerInch = 96;
    std::unique_ptr<PageContainer> m_container;
    std::shared_ptr<litehtml::document> m_document; // after m_container, which it uses

    bool m_rebuildPending = false;
    bool m_layoutPending = false;
    bool m_readyPending = false;
    int m_layoutWidth = -1;

    POINT m_scroll{0, 0};
    bool m_dragging = false;
    LONG m_dragOffset = 0; // pointer to thumb top, while dragging
    bool m_tracking = false;
    std::string m_cursor = "auto";
};

// The windows' engine states, made on first use and freed at WM_NCDESTROY. Null (nothing
// made) for a window that is gone or belongs to another thread.
std::shared_ptr<EngineWindow> FindEngineWindow(HWND window);
// Whether the window has a state, making none.
bool FindEngineWindowIfMade(HWND window);
void ForgetEngineWindow(HWND window);

}
