#pragma once
// The information drawer that shows one block of text. Subclasses supply only the text (and
// whatever else they draw into its bitmap); this class measures, renders and paints it.
//
// On a screen view the text is rendered once, white on a zeroed 32-bit bitmap with a
// non-antialiased font, coloured and shadowed there, and the bitmap is shared by every text
// drawer of the process that shows the same key; painting is then one alpha blend. Print cells
// and exported views draw the text straight with a GDI shadow. Fonts come from a cache of five
// fonts per interface thread.
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/LogFont.h"
#include "views/drawers/CInformationDrawer.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace views {

class CTextDrawer : public CInformationDrawer {
public:
    // What a subclass keeps with a rendered bitmap (the rectangles of its buttons, say), handed
    // back when a drawer reuses the bitmap.
    struct SHAREDDATA {
        virtual ~SHAREDDATA() = default;
    };

    // Five fonts made on first use from one description. Used by the drawers of one thread.
    class CFontCache {
    public:
        static constexpr int kFontCount = 5;

        CFontCache() = default;
        virtual ~CFontCache() = default;
        CFontCache(const CFontCache&) = delete;
        CFontCache& operator=(const CFontCache&) = delete;

        // Font `index` (0 to 4), made on first use; null for another index or when it cannot
        // be made. 0 the description as it is; 1 the symbol face "Marlett" at its height; 2 the
        // height x 1.3, bold; 3 x 1.5, bold; 4 x 1.7, heavy. All non-antialiased, so that text
        // pixels are exactly the colour drawn.
        HFONT GetFont(int index);
        [[nodiscard]] HFONT CreateFont(int index) const;
        const LOGFONTW& GetLogFont() const { return m_logFont; }
        // Forgets the fonts made of the previous description.
        void SetLogFont(const LOGFONTW& font);
        // The description differs from the cache's: in its first 28 bytes (sizes, weight, flags,
        // character set, precisions, quality, pitch) or in the face name.
        bool Differs(const LOGFONTW& font) const { return Differ(m_logFont, font); }
        static bool Differ(const LOGFONTW& first, const LOGFONTW& second);

    private:
        std::array<platform::GdiHandle<HFONT>, kFontCount> m_fonts;
        LOGFONTW m_logFont{};
    };

    // One rendered text, shared by the drawers that show its key. Entries live in the
    // process-wide shared-text state; a drawer holds one reference to its current entry.
    struct SHAREDTEXT {
        SHAREDTEXT(std::wstring keyText, int bitmapWidth, int bitmapHeight);
        virtual ~SHAREDTEXT() = default;
        SHAREDTEXT(const SHAREDTEXT&) = delete;
        SHAREDTEXT& operator=(const SHAREDTEXT&) = delete;

        // The fields below up to `generation` are guarded by the shared-text lock.
        int references = 0;
        // Set while the entry is in the idle list, at `idlePosition`.
        bool idle = false;
        std::list<SHAREDTEXT*>::iterator idlePosition;
        // The flush count of the state when the entry was registered; an older entry can no
        // longer be found and goes with its last reference.
        std::uint64_t generation = 0;
        const std::wstring key;
        const int width;
        const int height;
        // Guarded by the bitmap lock: set once, by the first drawer that renders the entry.
        platform::GdiHandle<HBITMAP> bitmap;
        const std::uint32_t* pixels = nullptr;
        std::unique_ptr<SHAREDDATA> sharedData;
    };

    CTextDrawer();
    ~CTextDrawer() override;

    // A drawer without a view or on an exported view takes a private font cache; on every other
    // view the thread's. Then the font follows the view and the colours and style are set again,
    // so that the process-wide current ones follow.
    [[nodiscard]] bool Attach(CBaseView* view) override;
    // GetSize at the origin, then DrawAt there: a text drawer directly in a view's list.
    void Draw(CDC* dc) override;
    // "text" (UTF-8, empty for none), then the information drawer's keys.
    bool WriteJson(Json::Value& object) override;
    // 0 x 0 for an empty key; on a screen view the shared entry's size when there is one;
    // else the measured size, registered as a new entry on a screen view.
    void GetSize(RECT& size, CDC* dc) override;
    // Screen view: the shared bitmap blended at the rectangle's top left, clipped to the smaller
    // of the two sizes, then DrawOverlay. Print cell or exported view: the text in GDI with its
    // shadow, outlined when the "Style" setting says so.
    void DrawAt(CDC* dc, const RECT& rect) override;
    // 3D views only: the shared bitmap's pixels drawn at the rectangle's bottom left into the
    // current OpenGL context, its attributes given back as they were.
    void DrawAtGL(CDC* dc, const RECT& rect) override;
    int GetTextFontHeight() const override { return m_font.lfHeight; }

    virtual void SetFont(const LOGFONTW& font);
    // SetFont with the view's text font.
    virtual void UpdateFont();
    // The text's size with font 0 and an inset of a eighth of the font height (at least 1) on
    // each side; (0, 0, 0, 0) for no text.
    virtual void MeasureText(RECT& size, CDC* dc);
    virtual std::wstring GetText();
    // Names the rendered bitmap: the text, and whatever else a subclass draws into it.
    virtual std::wstring GetCacheKey();
    // Draws the text white into the memory DC of the bitmap, at the origin.
    virtual void RenderText(CDC* memoryDc, const RECT& rect);
    // Painting after the bitmap is blended.
    virtual void DrawOverlay(CDC* dc, const RECT& rect);
    // What to keep with a newly rendered bitmap; null by default.
    virtual std::unique_ptr<SHAREDDATA> CreateSharedData(const RECT& rect);
    // Takes that back when a bitmap is reused. Called under the bitmap lock: it must not paint
    // or reach another drawer.
    virtual void ApplySharedData(const RECT& rect, SHAREDDATA* data);

    // Font `index` of the cache, after giving the cache the drawer's font when they differ.
    HFONT GetFont(int index);
    // On a screen view, a value that differs from the drawer's or the process-wide current one
    // lets the drawer's entry go; one that differs from the current one becomes current and
    // flushes the shared texts. The drawer keeps the value in every case.
    void SetTextColor(COLORREF colour);
    void SetShadowColor(COLORREF colour);
    // 0 a drop shadow, any other value an outline.
    void SetStyle(int style);
    // The corner texts' style and colour, as the "Dynamic Text" settings give them.
    void TakeCornerTextLook();
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetShadowColor() const { return m_shadowColor; }
    int GetStyle() const { return m_style; }
    const CFontCache* GetFontCache() const { return m_fontCache; }

    // The shared bitmap of the drawer's key, rendered when it has none; null for an empty
    // rectangle or when the bitmap cannot be made (the next paint tries again).
    HBITMAP GetTextBitmap(CDC* dc, const RECT& rect);
    // The drawer's current entry; null when it holds none.
    const SHAREDTEXT* GetSharedText() const { return m_sharedText; }

    // Every idle entry is deleted and no entry can be found any more; entries in use stay with
    // their drawers until those let them go.
    static void FlushSharedTexts();

protected:
    // A drawer whose font is not the corner texts' keeps a font cache of its own on every view,
    // so that its font never makes the thread's shared texts stale.
    virtual bool KeepsOwnFontCache() const { return false; }
    // The drawer's entry for the key, which becomes its current one; null when none is shared.
    SHAREDTEXT* FindSharedText(const std::wstring& key);
    // Registers a new entry as the drawer's current one; when another drawer registered the key
    // first, that entry is used and the new one goes.
    SHAREDTEXT* AdoptSharedText(std::unique_ptr<SHAREDTEXT> entry);
    // Gives one reference back: an entry no drawer uses joins the front of the idle list, and
    // while the state holds more than 1024 texts those released longest ago are deleted.
    static void ReleaseSharedText(SHAREDTEXT* entry);

private:
    // Neither a print cell nor an exported view (a drawer without a view paints as on one).
    bool PaintsOnScreen() const;
    bool IsAttachedToScreenView() const;
    void ReleaseCurrentSharedText();
    // The setters' rule for one of the process-wide current values: whether the drawer's own
    // value differs is `ownDiffers`.
    enum class SharedValue { TextColour, ShadowColour, Style };
    void SetShared(SharedValue which, std::uint32_t value, bool ownDiffers);
    void DrawDirect(CDC* dc, const RECT& rect);

    CFontCache* m_fontCache = nullptr; // The thread's cache or m_privateFontCache.
    std::unique_ptr<CFontCache> m_privateFontCache;
    LOGFONTW m_font{};
    COLORREF m_textColor = 0xFFFFFF;
    COLORREF m_shadowColor = 0;
    int m_style = 0;
    SHAREDTEXT* m_sharedText = nullptr; // One reference, given back by ReleaseSharedText.
};

// The default font cache of the calling interface thread, made on first use and deleted when
// the thread ends.
CTextDrawer::CFontCache& GetThreadFontCache();
}
