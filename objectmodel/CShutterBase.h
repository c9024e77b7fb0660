#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DcmItem;

namespace odm {

// One display shutter shape with its fill: outside the shape the image is hidden. The
// application's drawing shapes derive from the concrete classes below and are made by the
// installed factory (CShutter.h).
class CShutterBase {
public:
    // The Shutter Shape bits.
    static constexpr std::int32_t kRectangular = 1;
    static constexpr std::int32_t kCircular = 2;
    static constexpr std::int32_t kPolygonal = 4;
    static constexpr std::int32_t kBitmap = 8;

    virtual ~CShutterBase() = default;
    CShutterBase& operator=(const CShutterBase&) = delete;

    // A new object of the same concrete class with every field copied.
    virtual std::unique_ptr<CShutterBase> Clone() const = 0;
    // Reads the shape's attributes and the presentation value and colour; false when an
    // attribute the shape needs is missing.
    [[nodiscard]] virtual bool ReadFromDataset(DcmItem& data) = 0;

    // 0x00BBGGRR. With preferGrey the grey value when present, else the colour; otherwise the
    // colour first.
    std::optional<std::uint32_t> GetPresentationColor(bool preferGrey) const;

    std::int32_t shapeKind;
    // From Shutter Presentation Value: the same byte in red, green and blue.
    std::optional<std::uint32_t> presentationGrey;
    // From Shutter Presentation Color CIELab Value.
    std::optional<std::uint32_t> presentationColor;

protected:
    explicit CShutterBase(std::int32_t kind) : shapeKind(kind) {}
    CShutterBase(const CShutterBase&) = default;
    // The presentation value and colour; never fails.
    void ReadPresentation(DcmItem& data);
};

class CRectangularShutter : public CShutterBase {
public:
    CRectangularShutter() : CShutterBase(kRectangular) {}
    std::unique_ptr<CShutterBase> Clone() const override;
    [[nodiscard]] bool ReadFromDataset(DcmItem& data) override;

    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

class CCircularShutter : public CShutterBase {
public:
    CCircularShutter() : CShutterBase(kCircular) {}
    std::unique_ptr<CShutterBase> Clone() const override;
    [[nodiscard]] bool ReadFromDataset(DcmItem& data) override;

    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    std::int32_t radius = 0;
};

class CPolygonalShutter : public CShutterBase {
public:
    CPolygonalShutter() : CShutterBase(kPolygonal) {}
    std::unique_ptr<CShutterBase> Clone() const override;
    // Succeeds also without vertices.
    [[nodiscard]] bool ReadFromDataset(DcmItem& data) override;

    // (column, row) of each vertex.
    std::vector<std::pair<std::int32_t, std::int32_t>> vertices;
};

class CBitmapShutter : public CShutterBase {
public:
    CBitmapShutter() : CShutterBase(kBitmap) {}
    std::unique_ptr<CShutterBase> Clone() const override;
    [[nodiscard]] bool ReadFromDataset(DcmItem& data) override;

    // Shutter Overlay Group, 16 bits.
    std::uint32_t overlayGroup = 0;
};

}
