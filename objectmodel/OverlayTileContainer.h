#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objectmodel/OverlayTile.h"

namespace odm {

// The overlay of one set for one frame: its non-empty tiles (tile columns left to right, each
// top to bottom) and the display attributes of its layer.
class OverlayTileContainer {
public:
    OverlayTileContainer() = default;
    // The display attributes only, no tiles: views build turned copies by adding their own.
    OverlayTileContainer(const OverlayTileContainer& other);
    OverlayTileContainer& operator=(const OverlayTileContainer&) = delete;
    virtual ~OverlayTileContainer() = default;

    void AddTile(std::unique_ptr<OverlayTile> tile) { m_tiles.push_back(std::move(tile)); }
    std::size_t GetTileCount() const { return m_tiles.size(); }
    // std::out_of_range outside the list.
    const OverlayTile& GetTile(std::size_t index) const { return *m_tiles.at(index); }

    bool GetColour(std::uint32_t& value) const;
    bool GetGrey(std::uint32_t& value) const;

    std::optional<std::uint32_t> colour;
    std::optional<std::uint32_t> grey;
    std::optional<std::wstring> description;
    std::int32_t order = 0;

private:
    std::vector<std::unique_ptr<OverlayTile>> m_tiles;
};

}
