#pragma once
// What the frames use of the thumbnail palettes: re-sorting and refreshing the study blocks a
// palette shows. The subsystem registers its services at start-up; until then a palette does
// nothing when asked.
#include <memory>

class CThumbnailPaletteWnd;

class ThumbnailPaletteServices {
public:
    virtual ~ThumbnailPaletteServices() = default;

    // Sorts the palette's study blocks again, lays them out and repaints.
    virtual void Resort(CThumbnailPaletteWnd& palette) = 0;
    // Refreshes each study block, lays them out and repaints.
    virtual void RefreshBlocks(CThumbnailPaletteWnd& palette) = 0;
};

// The subsystem's answers before it registers: no action. A partial implementation derives from
// it and overrides only what it answers.
class ThumbnailPaletteStandIn : public ThumbnailPaletteServices {
public:
    void Resort(CThumbnailPaletteWnd&) override {}
    void RefreshBlocks(CThumbnailPaletteWnd&) override {}
};

// Null returns to the stand-in.
void SetThumbnailPaletteServices(std::unique_ptr<ThumbnailPaletteServices> services);
[[nodiscard]] ThumbnailPaletteServices& GetThumbnailPaletteServices();
