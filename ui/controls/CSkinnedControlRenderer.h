#pragma once
// A control renderer whose strip of state images is painted at load time by a drawing program:
// a "STYLE" resource of the current resource module, signature "CTLSTYLE", holding the state
// count, the state-image size and the 9-grid margins, then 16-bit-word instructions that build
// colours and palettes, paint scratch bitmaps, composite them and copy them into the strip.
// Shared instruction runs are "STYLE" resources of signature "CTLSUB", called by name or number.
//
// Programs are outside input (after start-up the current module is the language pack): every
// read is checked against the resource's end, bitmaps are at most 1024 x 1024 with 64 MiB for all
// scratch bitmaps of a run and for the strip, and calls nest at most kMaxCallDepth deep. A program
// that breaks a rule fails the load; nothing of it is drawn.
#include "platform/base/Types.h"
#include "platform/mfc/looks/CMFCControlRenderer.h"

#include "ui/controls/SkinnedParameterSet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

class CSkinnedControlRenderer : public CMFCControlRenderer {
public:
    static const CRuntimeClass kRuntimeClass;

    static constexpr int kVariableCount = 22;
    static constexpr int kMaxBitmapSide = 1024;
    static constexpr int kMaxCallDepth = 8;
    static constexpr std::size_t kMaxPixelBytes = std::size_t{64} << 20;

    // A scratch bitmap of a run: rows top-down, premultiplied 0xAARRGGBB words.
    struct WorkBitmap {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;

        std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
        const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    };
    using Palette = std::array<std::uint32_t, 256>;

    // The header's fields with their coordinates resolved.
    struct StyleHeader {
        WORD stateCount = 0;
        WORD width = 0;
        WORD height = 0;
        WORD left = 0;
        WORD top = 0;
        WORD right = 0;
        WORD bottom = 0;
    };

    CSkinnedControlRenderer();
    ~CSkinnedControlRenderer() override;

    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    // A skinned renderer is made from a style only.
    BOOL Create(const CMFCControlRendererInfo& params) override;

    // Runs the style `name` of the current resource module into a new strip and sets the 9-grid
    // from its margins; with `flip` the strip and the grid are turned upside down. False, the
    // renderer without strip, for a missing or malformed style or a failing program.
    [[nodiscard]] bool Load(LPCWSTR name, bool flip);
    // User variable `index` (1..16) from an encoded coordinate, for styles whose header or program
    // read it; out-of-range indices and values of 1024 or more are ignored.
    void SetVariable(int index, WORD value);

    // The state image over `rect` with only the enabled edges: the interior runs to the border
    // where an edge is off. All four on is the whole 9-grid, as Draw draws it.
    void DrawState(CDC* dc, CRect rect, UINT state, bool left, bool top, bool right, bool bottom, BYTE alpha = 255);
    // The border pieces of the enabled edges; a corner only where both its edges are on.
    void DrawFrame(CDC* dc, CRect rect, UINT state, bool left, bool top, bool right, bool bottom, BYTE alpha = 255);
    using CMFCControlRenderer::DrawFrame;

    // The program machine, as the loader and sub-program calls use it. RunProgram runs `length`
    // bytes of instructions on this renderer's state.
    [[nodiscard]] bool RunProgram(const BYTE* program, std::size_t length);
    // An encoded coordinate against a reference width and height; arithmetic wraps at 16 bits.
    WORD ResolveCoordinate(WORD value, int width, int height) const;
    // An encoded colour reference as straight ARGB; an absent table key reads as 0 and is then
    // present with that value.
    std::uint32_t ResolveColor(WORD value);
    // Keys from 0xFE00 up are references, never table keys, and are ignored.
    void SetColor(WORD key, std::uint32_t argb, bool overwrite);
    // The palette of `key`, made all zero when absent.
    Palette& GetPalette(WORD key);
    WorkBitmap* FindBitmap(WORD key);

    // The state left behind, for controls and tests that look at it.
    const StyleHeader& Header() const { return m_header; }
    const std::map<WORD, std::uint32_t>& Colors() const { return m_colors; }
    const std::map<BYTE, std::uint32_t>& Stops() const { return m_stops; }
    const std::map<WORD, Palette>& Palettes() const { return m_palettes; }
    std::int16_t Variable(int index) const { return m_variables.at(static_cast<std::size_t>(index)); }
    // Empties the colour table, as before a control's parameters are stored into it.
    void ClearColors() { m_colors.clear(); }

private:
    // The bytes of resource `name` of `type` in the current resource module, where the module
    // maps them; empty when absent.
    static std::span<const BYTE> CurrentResource(LPCWSTR name, LPCWSTR type);
    [[nodiscard]] bool LoadStyle(LPCWSTR name);
    [[nodiscard]] bool CreateStrip();
    void SetFrameVariables();
    void DestroyWorkBitmaps();
    void FlipStrip();
    // A new transparent bitmap under `key`, replacing what was there; null over the byte budget.
    WorkBitmap* CreateWorkBitmap(WORD key, int width, int height);

    // One instruction each; `operands` points past the opcode word, its words checked present.
    [[nodiscard]] bool SetColorRecord(const BYTE* operands);
    [[nodiscard]] bool MixColor(const BYTE* operands);
    [[nodiscard]] bool AddStop(const BYTE* operands);
    [[nodiscard]] bool MakePalette(const BYTE* operands);
    [[nodiscard]] bool RemapPalette(const BYTE* operands);
    [[nodiscard]] bool Shade(const BYTE* operands);
    [[nodiscard]] bool Blend(const BYTE* operands);
    bool ToStrip(const BYTE* operands);
    bool NewBitmaps(const BYTE* operands);
    [[nodiscard]] bool SetVariableRecord(const BYTE* operands);
    [[nodiscard]] bool CallProgram(LPCWSTR name);

    // The resource bytes stay where the module maps them.
    const BYTE* m_style = nullptr;
    std::size_t m_styleSize = 0;
    StyleHeader m_header;
    std::map<WORD, std::uint32_t> m_colors;
    std::map<BYTE, std::uint32_t> m_stops;
    std::map<WORD, Palette> m_palettes;
    std::map<WORD, WorkBitmap> m_bitmaps;
    std::array<std::int16_t, kVariableCount> m_variables{};
    // The bytes the work bitmaps of the running program hold together, against kMaxPixelBytes.
    std::size_t m_workBytes = 0;
    int m_callDepth = 0;
};
