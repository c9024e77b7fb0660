#pragma once
// The engine's state of one window: its host callback and event handlers, the current document
// with the answers its requests got, and the scroll positions. Used on the window's thread
// only; the table of windows (EngineWindows) hands it out there.
#include "platform/html/PageContainer.h"
#include "platform/html/SciterFunctions.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace platform::html {

// Documents beyond this many bytes are refused.
inline constexpr std::size_t kMaxDocumentBytes = 32u << 20;

class EngineWindow final : public PageHost {
public:
    explicit EngineWindow(HWND window);
    ~EngineWindow() override;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void SetCallback(SciterHostCallback callback, LPVOID parameter);
    bool DataReady(const std::string& uri, std::span<const std::uint8_t> data);
    void AttachHandler(ElementEventProc procedure, LPVOID tag, UINT subscription);
    bool LoadFile(const std::string& url);
    void Update();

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

    // The answer to a request of this document: asked once, through the callback.
    std::optional<std::string> Fetch(const std::string& url, ResourceKind kind);
    UINT Notify(const std::string& url, ResourceKind kind);
    void Build();
    void ExpandIncludes();
    void RequestImages();
    void Layout();
    void Paint();
    void RunPending();
    void RaiseBehaviorEvent(UINT code);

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
