/*
 * Runs one HTML document per window, with the state objects kept in a table by window handle.
 * LoadFile asks the host callback for the page, Build parses it, and Handle turns window messages
 * into painting, scrolling and events. Changes mostly set pending flags; the idle message or
 * Update works them off in the order rebuild, layout, document-ready event. Host code called on
 * the way can load another document or end the window, so m_gone and m_document are tested again
 * after such calls.
 */
#include "platform/html/EngineWindow.h"

#include "platform/base/SystemInfo.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/html/TableNesting.h"
#include "platform/html/DocumentIncludes.h"
#include "platform/html/ElementMarkup.h"
#include "platform/html/ElementSelector.h"
#include "platform/html/ElementTable.h"
#include "platform/html/FrameElement.h"
#include "platform/html/MasterStyleSheet.h"
#include "platform/html/PagerElement.h"
#include "platform/html/PageUrl.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <cairo.h>

#include <algorithm>
#include <mutex>

namespace platform::html {

namespace {

// In pixels. The same width serves painting and hit testing of the vertical bar, and is the height
// of the strip for the horizontal one.
constexpr int kBarWidth = 6;
constexpr int kMinThumb = 16;

class WindowTable {
public:
    static WindowTable& Instance()
    {
        // Never destroyed: windows on threads still running at exit may ask.
        static WindowTable* const table = new WindowTable;
        return *table;
    }
    std::shared_ptr<EngineWindow> Find(HWND window)
    {
        std::lock_guard lock(m_lock);
        // An unknown window gets an empty entry here, filled before the lock is released. The
        // returned shared pointer keeps the state alive if Forget runs while a caller still uses
        // it.
        auto& slot = m_windows[window];
        if (!slot)
            slot = std::make_shared<EngineWindow>(window);
        return slot;
    }
    bool Has(HWND window)
    {
        std::lock_guard lock(m_lock);
        return m_windows.contains(window);
    }
    void Forget(HWND window)
    {
        std::shared_ptr<EngineWindow> state;
        {
            std::lock_guard lock(m_lock);
            const auto found = m_windows.find(window);
            if (found == m_windows.end())
                return;
            // Moved out before the erase, so that erasing does not destroy the state while the
            // lock is held.
            state = std::move(found->second);
            m_windows.erase(found);
        }
        state->MarkGone();
        // Released here, outside the lock: the document's teardown calls back into the container.
    }

private:
    std::mutex m_lock; // Guards m_windows.
    std::map<HWND, std::shared_ptr<EngineWindow>> m_windows;
};

// Windows picks the number at run time, the same for every registration of this name in a session,
// so it is kept in a static and cannot be a case label in Handle.
UINT IdleMessage()
{
    static const UINT message = RegisterWindowMessageW(L"HSmileIdle");
    return message;
}

// Mouse coordinates are signed 16-bit values, negative left of or above the origin. A low word of
// 0xFFFB must give -5, where LOWORD alone would give 65531.
LONG SignedLow(LPARAM value)
{
    return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(value)));
}

LONG SignedHigh(LPARAM value)
{
    return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(value)));
}

// Right and bottom edges are outside, as usual for RECT, so the empty rectangle VerticalBar
// returns without a bar contains no point.
bool Inside(const RECT& r, LONG x, LONG y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}

std::shared_ptr<EngineWindow> FindEngineWindow(HWND window)
{
    // State is made and handed out only on the thread that owns the window, because the document
    // is used without a lock.
    if (window == nullptr || !IsWindow(window) || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return nullptr;
    return WindowTable::Instance().Find(window);
}

// Unlike FindEngineWindow this makes no state and accepts a window of another thread.
bool FindEngineWindowIfMade(HWND window)
{
    return window != nullptr && WindowTable::Instance().Has(window);
}

void ForgetEngineWindow(HWND window)
{
    WindowTable::Instance().Forget(window);
}

EngineWindow::EngineWindow(HWND window) : m_window(window)
{
    if (const HDC dc = GetDC(window)) {
        m_dotsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(window, dc);
    }
}

EngineWindow::~EngineWindow()
{
    // The table's references to this window's elements go first, so that elements nobody holds are
    // released along with the document.
    ElementTable::Instance().Sweep(m_window, nullptr);
    m_document.reset();
}

void EngineWindow::MarkGone()
{
    // Set before anything is torn down, so that code further up the stack, back from a callback,
    // sees it and stops. The document itself stays until the destructor.
    m_gone = true;
    EndDocument();
    ElementTable::Instance().Sweep(m_window, nullptr);
}

void EngineWindow::EndDocument()
{
    // Kept alive by a call under way, the behaviour goes when that call returns.
    m_behaviour.reset();
    m_subscriptions.clear();
    m_functions.clear();
    m_methods.clear();
    m_pagers.clear();
    m_elementHandlers.clear();
    // Windows would go on sending WM_TIMER for these after their records are gone, so each is
    // stopped before the map is cleared.
    for (const auto& [timer, record] : m_timers)
        ::KillTimer(m_window, timer);
    m_timers.clear();
    m_popup = Popup{};
    m_hover.reset();
    m_pressed.reset();
}

void EngineWindow::SetCallback(SciterHostCallback callback, LPVOID parameter)
{
    m_callback = callback;
    m_parameter = parameter;
}

void EngineWindow::AttachHandler(ElementEventProc procedure, LPVOID tag, UINT subscription)
{
    if (procedure == nullptr)
        return;
    // Asked to find out for itself, the handler is called once with the request; if it declines,
    // it is subscribed to everything.
    if (subscription == kSubscriptionsRequest) {
        UINT asked = 0;
        subscription = procedure(tag, HandleOf(RootElement()), kSubscriptionsRequest, &asked) ? asked : kHandleAll;
    }
    m_handlers.push_back(Handler{procedure, tag, subscription});
}

UINT EngineWindow::Notify(const std::string& url, ResourceKind kind)
{
    if (m_callback == nullptr)
        return kLoadOk;
    const std::wstring uri = Utf8ToWide(url);
    SciterLoadDataNotification notification{kNotifyLoadData, m_window, uri.c_str(), kind};
    // The address being asked for is visible to DataReady during the callback. The earlier one is
    // restored afterwards, as a callback may cause a further request.
    const std::string* outer = m_answering;
    m_answering = &url;
    const UINT answer = m_callback(reinterpret_cast<SciterNotification*>(&notification), m_parameter);
    m_answering = outer;
    return answer;
}

std::optional<std::string> EngineWindow::Fetch(const std::string& url, ResourceKind kind)
{
    // A known address is answered from the record, also when that record is empty. Build can
    // therefore run again after a late answer without asking the host for everything once more.
    if (const auto found = m_answers.find(url); found != m_answers.end())
        return found->second.data;
    // The record must exist before the host is called: DataReady accepts data only for addresses
    // it finds, and the host may deliver from inside the callback.
    m_answers[url].kind = kind;
    const UINT answer = Notify(url, kind);
    // Answered 0 without data, the request is left to the engine's own loading, which loads
    // nothing: it fails, unless the host hands the data over later.
    Answer& stored = m_answers[url];
    if (answer == kLoadDiscard)
        stored.data.reset();
    return stored.data;
}

std::optional<std::string> EngineWindow::FetchStyleSheet(const std::string& url)
{
    return Fetch(url, ResourceKind::Style);
}

void EngineWindow::WantImage(const std::string& url)
{
    // Addresses are collected only while a document is being built, and RequestImagesUnder asks
    // for them afterwards.
    if (m_building)
        m_wantedImages.push_back(url);
}

// The pointer belongs to m_images and is valid until that image is replaced or erased.
const PageImage* EngineWindow::FindImage(const std::string& url) const
{
    const auto found = m_images.find(url);
    return found != m_images.end() ? found->second.get() : nullptr;
}

bool EngineWindow::DataReady(const std::string& uri, std::span<const std::uint8_t> data)
{
    // Pagers are offered the data first; what one of them takes is not matched against the page's
    // own requests.
    for (const std::shared_ptr<PagerElement>& pager : m_pagers)
        if (pager->DataReady(uri, data))
            return true;
    const std::string bytes(reinterpret_cast<const char*>(data.data()), data.size());
    if (const auto found = m_answers.find(uri); found != m_answers.end()) {
        found->second.data = bytes;
        // Data delivered inside the callback for this very address is picked up by Fetch when the
        // callback returns, so it needs no rebuild.
        if (m_answering == nullptr || *m_answering != uri)
            m_rebuildPending = true; // a late answer: the document is made again at idle time
        return true;
    }
    if (m_imageRequests.contains(uri)) {
        std::unique_ptr<PageImage> image = PageImage::Decode(data);
        if (image)
            m_images[uri] = std::move(image);
        else
            m_images.erase(uri);
        // The image's size may move other content. While a request is still being answered, the
        // repaint is left to the code that made the request.
        m_layoutPending = true;
        if (m_answering == nullptr)
            InvalidateRect(m_window, nullptr, FALSE);
        return true;
    }
    return false;
}

bool EngineWindow::LoadFile(const std::string& url)
{
    // The old document's requests end here: answers for them are dropped from now on.
    EndDocument();
    // The document goes before its container, which it calls during teardown.
    m_document.reset();
    m_container.reset();
    m_answers.clear();
    m_imageRequests.clear();
    m_images.clear();
    m_scroll = POINT{0, 0};
    m_rebuildPending = false;
    m_readyPending = false;
    m_url = url;
    // The result is not used here: Build reads the page from m_answers. Without data the load
    // returns false, but the request stays on record, so late data can still produce the document.
    Fetch(url, ResourceKind::Html);
    Build();
    InvalidateRect(m_window, nullptr, FALSE);
    return m_document != nullptr;
}

litehtml::element::ptr EngineWindow::RootElement() const
{
    return m_document ? m_document->root() : nullptr;
}

bool EngineWindow::IsAttached(const litehtml::element& element) const
{
    const litehtml::element::ptr root = RootElement();
    return root && IsUnder(element, root.get());
}

ElementHandle EngineWindow::HandleOf(const litehtml::element::ptr& element)
{
    // Whether the element is in the current tree is worked out at each call, since the table uses
    // it to choose between a live and a passive slot.
    return element ? ElementTable::Instance().HandleFor(m_window, element, IsAttached(*element)) : nullptr;
}

// Makes the document from the recorded answer for m_url, both for a first load and for a rebuild.
// It leaves images and answers alone, so a rebuild reuses them.
void EngineWindow::Build()
{
    m_document.reset();
    m_styleSheets.reset();
    m_restylePending = false;
    m_container = std::make_unique<PageContainer>(*this, m_url, m_dotsPerInch);
    const auto page = m_answers.find(m_url);
    // With no page, or one over the size limit, there is no document, and the old elements' slots
    // are swept against a null root.
    if (page == m_answers.end() || !page->second.data || page->second.data->size() > kMaxDocumentBytes) {
        ElementTable::Instance().Sweep(m_window, nullptr);
        return;
    }
    const SIZE client = Client();
    // Set before parsing, because litehtml asks the container for media features while it creates
    // the document.
    m_container->SetViewport(client.cx, client.cy);
    m_building = true;
    m_wantedImages.clear();
    const std::string markup = FlattenDeepTables(KeepFrameElements(*page->second.data));
    m_document = litehtml::document::createFromUTF8(markup.c_str(), m_container.get(), &ThreadLayoutContext());
    if (m_document)
        ExpandIncludes(m_document->root());
    // Cleared before images are requested, so that WantImage no longer adds to the list being
    // worked off.
    m_building = false;
    // The old document's elements leave with it.
    ElementTable::Instance().Sweep(m_window, RootElement().get());
    RequestImages();
    m_layoutPending = true;
    // No client width equals -1, so Update and Paint lay out the new document even if the window
    // kept its size.
    m_layoutWidth = -1;
    m_readyPending = true;
}

void EngineWindow::ExpandIncludes(const litehtml::element::ptr& under)
{
    if (!m_document)
        return;
    // Includes go through Fetch like the page itself, so their data is recorded and a late one
    // triggers a rebuild.
    ExpandIncludesUnder(*m_document, under, [this](const char* source) {
        return Fetch(m_container->Resolve(source, nullptr), ResourceKind::Html);
    });
}

// The caller must have a document: m_document is used without a test.
std::vector<litehtml::element::ptr> EngineWindow::AppendFragment(litehtml::element& parent, const std::string& markup)
{
    return AppendFragmentTo(*m_document, parent, markup);
}

void EngineWindow::RequestImages()
{
    if (m_document)
        RequestImagesUnder(m_document->root());
}

void EngineWindow::RequestImagesUnder(const litehtml::element::ptr& under)
{
    if (!m_document || !under)
        return;
    // Each image element asks for its source, in document order, even when another has asked
    // for the same: the host may answer each differently.
    std::vector<std::string> requests;
    // The engine's search includes the element it starts from.
    for (const litehtml::element::ptr& image : under->select_all("img")) {
        const char* source = image->get_attr("src");
        if (source != nullptr && *source != 0)
            requests.push_back(m_container->Resolve(source, nullptr));
    }
    // Addresses noted during the build are added only if no image element asks for them. Two image
    // elements with the same source plus a background using it give two requests, not three.
    for (const std::string& wanted : m_wantedImages) {
        if (std::find(requests.begin(), requests.end(), wanted) == requests.end())
            requests.push_back(wanted);
    }
    m_wantedImages.clear();
    for (const std::string& url : requests) {
        // Recorded before the callback, because DataReady takes image data only for addresses in
        // this set.
        m_imageRequests.insert(url);
        if (Notify(url, ResourceKind::Image) == kLoadDiscard)
            m_images.erase(url);
    }
}

SIZE EngineWindow::Client() const
{
    RECT client{};
    GetClientRect(m_window, &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

void EngineWindow::Layout()
{
    // Cleared first, so that a layout asked for while this one runs stays pending.
    m_layoutPending = false;
    if (!m_document)
        return;
    // Styles come before rendering, which measures with them.
    if (m_restylePending) {
        m_restylePending = false;
        Restyle();
    }
    const SIZE client = Client();
    m_container->SetViewport(client.cx, client.cy);
    m_document->media_changed();
    // A minimized window can have a client width of 0; the document is still rendered at one
    // pixel.
    m_document->render(std::max<LONG>(client.cx, 1));
    m_layoutWidth = client.cx;
    // The new size may be smaller than the old scroll position allows, and the popup is placed
    // from the finished layout.
    ClampScroll();
    PlacePopup();
}

void EngineWindow::Restyle()
{
    if (!m_document || !m_document->root())
        return;
    // The page's sheets are parsed once per document and kept; Build drops them. Later restyles
    // only match them again.
    if (!m_styleSheets) {
        m_styleSheets = std::make_unique<litehtml::css>();
        const litehtml::elements_vector links = m_document->root()->select_all("link");
        for (const PageContainer::SheetRecord& sheet : m_container->Sheets()) {
            std::string media;
            for (const litehtml::element::ptr& link : links) {
                const char* href = link->get_attr("href");
                // A linked sheet takes its media condition from the first link element whose
                // resolved address is the one it was loaded from. Sheets with no link address get
                // no condition.
                if (!sheet.linkUrl.empty() && href != nullptr && m_container->Resolve(href, nullptr) == sheet.linkUrl) {
                    media = link->get_attr("media", "");
                    break;
                }
            }
            litehtml::media_query_list::ptr list;
            if (!media.empty()) {
                list = litehtml::media_query_list::create_from_string(media, m_document);
                litehtml::media_features features;
                m_container->get_media_features(features);
                if (list)
                    list->apply_media_features(features);
            }
            m_styleSheets->parse_stylesheet(sheet.text.c_str(), sheet.baseUrl.empty() ? nullptr : sheet.baseUrl.c_str(),
                                            m_document, list);
        }
        // Done once after all sheets are in, so that the selectors are ordered by specificity
        // across sheets.
        m_styleSheets->sort_selectors();
    }
    RestyleTree(*m_document->root(), ThreadLayoutContext().master_css(), *m_styleSheets);
}

void EngineWindow::AfterTreeChange()
{
    ElementTable::Instance().Sweep(m_window, RootElement().get());
    AfterStyleChange();
}

void EngineWindow::AfterStyleChange()
{
    // Nothing is computed here: several changes in a row cost one restyle and one layout, at the
    // next idle message or paint.
    m_restylePending = true;
    m_layoutPending = true;
    InvalidateRect(m_window, nullptr, FALSE);
}

void EngineWindow::RunPending()
{
    if (m_rebuildPending) {
        m_rebuildPending = false;
        // Build asks for a ready event each time, but a document made again must not report twice.
        // If the event was already sent, wasReady is true and the flag ends up false; if not, it
        // stays set and the event follows below.
        const bool wasReady = !m_readyPending;
        Build();
        m_readyPending = m_readyPending && !wasReady;
        // The pagers of the document made before went with its elements.
        if (wasReady && m_document)
            MakePagers();
        InvalidateRect(m_window, nullptr, FALSE);
    }
    if (m_layoutPending) {
        Layout();
        InvalidateRect(m_window, nullptr, FALSE);
    }
    if (m_readyPending && m_document) {
        // Cleared before any handler runs, so that an event handler that calls Update does not
        // raise the event again.
        m_readyPending = false;
        MakePagers();
        MakeBehaviour();
        // Making the behaviour may have ended the window or its document.
        if (!m_gone && m_document)
            RaiseBehaviorEvent(kDocumentReady, m_document->root(), m_document->root());
    }
}

void EngineWindow::Update()
{
    RunPending();
    // The ready handlers may have changed the page after the layout above, and the window's width
    // may differ from the one laid out for.
    if (m_document && (m_layoutPending || m_layoutWidth != Client().cx))
        Layout();
    InvalidateRect(m_window, nullptr, FALSE);
    // Sends the paint message at once instead of leaving it to the message queue.
    UpdateWindow(m_window);
}

void EngineWindow::MakePagers()
{
    m_pagers.clear();
    const litehtml::element::ptr root = RootElement();
    if (!root)
        return;
    for (const litehtml::element::ptr& frame : root->select_all("frame")) {
        // Other frames, and those without a type, are left alone. The type is compared without
        // regard to case.
        const char* type = frame->get_attr("type");
        if (type == nullptr || litehtml::t_strcasecmp(type, "pager") != 0)
            continue;
        const char* pageTemplate = frame->get_attr("page-template");
        // A missing or empty template attribute gives an empty address, not the page's own.
        std::string templateUrl =
            pageTemplate != nullptr && *pageTemplate != 0 ? m_container->Resolve(pageTemplate, nullptr) : std::string();
        auto pager = std::make_shared<PagerElement>(*this, frame, m_url, std::move(templateUrl));
        pager->Attach();
        m_pagers.push_back(std::move(pager));
    }
}

void EngineWindow::RunPagers()
{
    // A pager's event may load another document, which ends the pagers.
    const std::vector<std::shared_ptr<PagerElement>> pagers = m_pagers;
    for (const std::shared_ptr<PagerElement>& pager : pagers) {
        pager->OnIdle();
        // The copied list keeps the pagers alive, but once the window is gone the rest must not
        // run.
        if (m_gone)
            return;
    }
}

int EngineWindow::LineStep() const
{
    if (m_document && m_document->root()) {
        // Taken from the root's line height, so that scrolling follows the page's font size; 16
        // pixels stand in without a document or a usable height.
        const int height = m_document->root()->line_height();
        if (height > 0)
            return height;
    }
    return 16;
}

void EngineWindow::ClampScroll()
{
    const SIZE client = Client();
    const LONG width = m_document ? m_document->width() : 0;
    const LONG height = m_document ? m_document->height() : 0;
    // The limit is the part that does not fit: a document 1000 high in a client area of 400
    // scrolls from 0 to 600. One that fits is held at 0.
    m_scroll.x = std::clamp<LONG>(m_scroll.x, 0, std::max<LONG>(0, width - client.cx));
    m_scroll.y = std::clamp<LONG>(m_scroll.y, 0, std::max<LONG>(0, height - client.cy));
}

void EngineWindow::ScrollTo(LONG x, LONG y)
{
    const POINT before = m_scroll;
    // Callers may pass positions out of range. The clamped result is compared with the old one, so
    // scrolling against an end causes no repaint.
    m_scroll = POINT{x, y};
    ClampScroll();
    if (m_scroll.x != before.x || m_scroll.y != before.y)
        InvalidateRect(m_window, nullptr, FALSE);
}

bool EngineWindow::ScrollByKey(WPARAM key)
{
    const SIZE client = Client();
    const LONG line = LineStep();
    // A page keeps one line of the old view visible: with 300 pixels and a line of 20 it moves by
    // 280. In a very low window it is still one line.
    const LONG page = std::max<LONG>(client.cy - line, line);
    switch (static_cast<int>(key)) {
    case VK_UP:
        ScrollTo(m_scroll.x, m_scroll.y - line);
        return true;
    case VK_DOWN:
        ScrollTo(m_scroll.x, m_scroll.y + line);
        return true;
    case VK_LEFT:
        ScrollTo(m_scroll.x - line, m_scroll.y);
        return true;
    case VK_RIGHT:
        ScrollTo(m_scroll.x + line, m_scroll.y);
        return true;
    case VK_PRIOR:
        ScrollTo(m_scroll.x, m_scroll.y - page);
        return true;
    case VK_NEXT:
        ScrollTo(m_scroll.x, m_scroll.y + page);
        return true;
    case VK_HOME:
        ScrollTo(0, 0);
        return true;
    case VK_END:
        // The full height is more than the largest valid position; ScrollTo brings it down to the
        // end.
        ScrollTo(m_scroll.x, m_document ? m_document->height() : 0);
        return true;
    default:
        return false;
    }
}

RECT EngineWindow::VerticalBar() const
{
    const SIZE client = Client();
    // There is no bar when the document fits. A bar with any height therefore implies a document,
    // which VerticalThumb relies on.
    if (!m_document || m_document->height() <= client.cy)
        return RECT{};
    return RECT{client.cx - kBarWidth, 0, client.cx, client.cy};
}

RECT EngineWindow::VerticalThumb() const
{
    const RECT bar = VerticalBar();
    const LONG track = bar.bottom - bar.top;
    if (track <= 0)
        return RECT{};
    const LONG height = m_document->height();
    // The thumb has the same share of the track as the view has of the document: a track of 300
    // and a height of 1200 give 300 * 300 / 1200 = 75. The 64-bit product avoids overflow on long
    // pages.
    const LONG thumb =
        std::clamp<LONG>(static_cast<LONG>(static_cast<long long>(track) * track / height), kMinThumb, track);
    const LONG range = std::max<LONG>(height - track, 1);
    // Maps the scroll range onto the free part of the track. In that example position 450 of 900
    // gives 450 * 225 / 900 = 112, and position 900 puts the thumb at 225, ending at 300.
    const LONG top = static_cast<LONG>(static_cast<long long>(m_scroll.y) * (track - thumb) / range);
    return RECT{bar.left, top, bar.right, top + thumb};
}

void EngineWindow::Paint()
{
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(m_window, &paint);
    if (dc == nullptr)
        return;
    // A paint can come before the idle message, so pending layout is done here; drawing would
    // otherwise use positions from another width.
    if (m_layoutPending || (m_document && m_layoutWidth != Client().cx))
        Layout();
    if (const auto context = LookUpDeviceContext(dc)) {
        DeviceDrawing drawing(*context, &paint.rcPaint);
        if (cairo_t* cairo = drawing.Cairo()) {
            const SIZE client = Client();
            cairo_set_source_rgb(cairo, 1, 1, 1);
            // The whole client area gets a white ground, which is why WM_ERASEBKGND has nothing to
            // do.
            cairo_rectangle(cairo, 0, 0, client.cx, client.cy);
            cairo_fill(cairo);
            if (m_document) {
                const litehtml::position clip(paint.rcPaint.left, paint.rcPaint.top,
                                              paint.rcPaint.right - paint.rcPaint.left,
                                              paint.rcPaint.bottom - paint.rcPaint.top);
                // Scrolling only shifts the drawing origin: with y at 50, the document is drawn
                // from -50.
                m_document->draw(reinterpret_cast<litehtml::uint_ptr>(cairo), -m_scroll.x, -m_scroll.y, &clip);
            }
            // The bars are drawn after the document and lie over its content; layout reserves no
            // room for them.
            const RECT thumb = VerticalThumb();
            if (thumb.bottom > thumb.top) {
                cairo_set_source_rgba(cairo, 0.4, 0.4, 0.4, 0.6);
                cairo_rectangle(cairo, thumb.left + 1, thumb.top, thumb.right - thumb.left - 2,
                                thumb.bottom - thumb.top);
                cairo_fill(cairo);
            }
            const LONG width = m_document ? m_document->width() : 0;
            if (width > client.cx) {
                // The same proportion sideways: a client width of 400 and a document of 800 give a
                // thumb of 200, which at the last position, 400, starts at 200 and ends at the
                // edge.
                const LONG thumbWidth = std::clamp<LONG>(
                    static_cast<LONG>(static_cast<long long>(client.cx) * client.cx / width), kMinThumb, client.cx);
                const LONG left = static_cast<LONG>(static_cast<long long>(m_scroll.x) * (client.cx - thumbWidth) /
                                                    std::max<LONG>(width - client.cx, 1));
                cairo_set_source_rgba(cairo, 0.4, 0.4, 0.4, 0.6);
                cairo_rectangle(cairo, left, client.cy - kBarWidth + 1, thumbWidth, kBarWidth - 2);
                cairo_fill(cairo);
            }
        }
    }
    EndPaint(m_window, &paint);
}

// `handled` starts as true. Cases that return have dealt with the message; those that break reach
// the end, where it turns false and the caller is told to go on with it.
LRESULT EngineWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    if (message == IdleMessage()) {
        RunPending();
        // The pending work may raise events that end the window.
        if (!m_gone)
            RunPagers();
        return 0;
    }
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Nonzero tells Windows that the background is done, which avoids a flash before Paint
        // covers it.
        return 1;
    case WM_SIZE:
        m_layoutPending = true;
        if (m_document)
            Layout();
        InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    case WM_MOUSEWHEEL: {
        // One notch is a delta of 120, and a positive delta means away from the user. A delta of
        // 240 gives 2 steps, which with lines of 16 scrolls up by 2 * 3 * 16 = 96 pixels.
        const int steps = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
        POINT at{SignedLow(lParam), SignedHigh(lParam)};
        // The wheel message carries screen coordinates, unlike the other mouse messages here.
        ScreenToClient(m_window, &at);
        if (!RaiseMouse(kMouseWheel, ElementAt(at.x, at.y), at.x, at.y, 0, steps) && !m_gone)
            ScrollTo(m_scroll.x, m_scroll.y - steps * 3 * LineStep());
        return 0;
    }
    case WM_KEYDOWN:
        // Escape closes a shown popup and goes no further.
        if (wParam == VK_ESCAPE && ShownPopup()) {
            ClosePopup();
            return 0;
        }
        // Handlers see the key before it scrolls the page. If one of them ended the window,
        // scrolling is skipped too.
        if (RaiseKey(kKeyDown, wParam) || m_gone)
            return 0;
        if (ScrollByKey(wParam))
            return 0;
        break;
    case WM_KEYUP:
        if (RaiseKey(kKeyUp, wParam))
            return 0;
        break;
    case WM_CHAR:
        if (RaiseKey(kKeyChar, wParam))
            return 0;
        break;
    case WM_TIMER:
        if (OnTimer(wParam))
            return 0;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return 0;
    case WM_SETCURSOR:
        // Outside the client area the cursor belongs to the window's frame, and the message is
        // passed on.
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT) {
            ::SetCursor(GetSystemCursor(m_cursor == "pointer" ? IDC_HAND : IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE: {
        const LONG x = SignedLow(lParam);
        const LONG y = SignedHigh(lParam);
        if (m_dragging) {
            const RECT bar = VerticalBar();
            const RECT thumb = VerticalThumb();
            // This is the room the thumb can move in, and dragging reverses VerticalThumb. With a
            // bar of 300, a thumb of 75 and a height of 1200, a thumb top of 112 gives 112 * 900 /
            // 225 = 448.
            const LONG track = (bar.bottom - bar.top) - (thumb.bottom - thumb.top);
            if (track > 0 && m_document)
                ScrollTo(m_scroll.x, static_cast<LONG>(static_cast<long long>(y - m_dragOffset) *
                                                       (m_document->height() - (bar.bottom - bar.top)) / track));
            return 0;
        }
        // Windows reports the leave once per request, so tracking is asked for again at the first
        // move after each WM_MOUSELEAVE.
        if (!m_tracking) {
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_window, 0};
            m_tracking = TrackMouseEvent(&track) != FALSE;
        }
        const bool moveHandled = TrackPointer(x, y);
        if (m_document && !m_gone) {
            litehtml::position::vector changed;
            // litehtml takes both document coordinates, with the scroll position added, and plain
            // client coordinates.
            if (m_document->on_mouse_over(x + m_scroll.x, y + m_scroll.y, x, y, changed))
                InvalidateRect(m_window, nullptr, FALSE);
            // The hand over links is the engine's own: a handler that took the move keeps the
            // arrow.
            if (moveHandled)
                m_cursor = "auto";
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        m_tracking = false;
        LeavePointer();
        if (m_document && !m_gone) {
            litehtml::position::vector changed;
            if (m_document->on_mouse_leave(changed))
                InvalidateRect(m_window, nullptr, FALSE);
        }
        m_cursor = "auto";
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const LONG x = SignedLow(lParam);
        const LONG y = SignedHigh(lParam);
        const RECT thumb = VerticalThumb();
        // The bar lies over the page, so it is tested first and elements beneath it get no press.
        if (Inside(VerticalBar(), x, y)) {
            if (!Inside(thumb, x, y)) {
                const SIZE client = Client();
                // A press on the free track moves by a view less one line, towards the side of the
                // thumb that was hit.
                ScrollTo(m_scroll.x, m_scroll.y + (y < thumb.top ? -1 : 1) * std::max<LONG>(client.cy - LineStep(), 1));
            } else {
                m_dragging = true;
                m_dragOffset = y - thumb.top;
                // Capture keeps the moves and the release coming when the pointer leaves the
                // window during the drag. The offset keeps the grabbed point of the thumb under
                // the pointer.
                SetCapture(m_window);
            }
            return 0;
        }
        const litehtml::element::ptr target = ElementAt(x, y);
        if (!target)
            return 0;
        // A press outside the shown popup closes it.
        if (const litehtml::element::ptr popup = ShownPopup(); popup && !IsUnder(*target, popup.get())) {
            ClosePopup();
            if (m_gone)
                return 0;
        }
        // Noted before the handlers run: if one of them loads another document, EndDocument clears
        // it again, and no element of the old page is left as pressed.
        m_pressed = target;
        RaiseMouse(message == WM_LBUTTONDOWN ? kMouseDown : kMouseDoubleClick, target, x, y, kMainMouseButton);
        if (m_document && !m_gone) {
            litehtml::position::vector changed;
            if (m_document->on_lbutton_down(x + m_scroll.x, y + m_scroll.y, x, y, changed))
                InvalidateRect(m_window, nullptr, FALSE);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        // The release that ends a drag belongs to the bar and raises no mouse event or click.
        if (m_dragging) {
            m_dragging = false;
            ReleaseCapture();
            return 0;
        }
        const LONG x = SignedLow(lParam);
        const LONG y = SignedHigh(lParam);
        const litehtml::element::ptr target = ElementAt(x, y);
        // Locked here so the element survives the handlers below, and forgotten at once, even
        // without a target, so that a later release cannot pair with this press.
        const litehtml::element::ptr pressed = m_pressed.lock();
        m_pressed.reset();
        if (!target)
            return 0;
        RaiseMouse(kMouseUp, target, x, y, kMainMouseButton);
        if (m_gone)
            return 0;
        if (m_document) {
            litehtml::position::vector changed;
            if (m_document->on_lbutton_up(x + m_scroll.x, y + m_scroll.y, x, y, changed))
                InvalidateRect(m_window, nullptr, FALSE);
        }
        // A click: pressed and released on the same button, or inside the same link. Neither
        // navigates: the handlers decide what follows.
        const litehtml::element::ptr button = NearestWithTag(target, "button");
        // A press on text inside a button and a release on its icon still meet at the same button.
        // Without a button at the release point there is no click, whatever was pressed.
        if (button && button == NearestWithTag(pressed, "button")) {
            RaiseBehaviorEvent(kButtonClick, button, button);
            if (m_gone)
                return 0;
        }
        const litehtml::element::ptr link = NearestWithTag(target, "a", "href");
        // Tested apart from the button, so a button inside a link raises both events, the button's
        // first.
        if (link && link == NearestWithTag(pressed, "a", "href"))
            RaiseBehaviorEvent(kHyperlinkClick, link, link);
        return 0;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        const LONG x = SignedLow(lParam);
        const LONG y = SignedHigh(lParam);
        // The right button only raises mouse events: it leaves m_pressed alone and cannot lead to
        // a click event here.
        RaiseMouse(message == WM_RBUTTONDOWN ? kMouseDown : kMouseUp, ElementAt(x, y), x, y, kPropMouseButton);
        return 0;
    }
    default:
        break;
    }
    handled = false;
    return 0;
}

}
