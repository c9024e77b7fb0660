// The parts an image owns besides its attributes: the display shutter, the curves, the
// embedded overlays, the palette colour map, the vendor value maps, the PET values and the
// dimension index values.
#include "objectmodel/Image.h"

#include "core/events/intrusive_ptr.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/IntensityCurve.h"
#include "objectmodel/COverlayForEmbeddedImages.h"
#include "objectmodel/CShutter.h"
#include "objectmodel/Curve_C.h"

#include <new>

namespace odm {

// --- Shutter.

bool Image::SetShutter(DcmItem& description)
{
    std::unique_ptr<CShutter> shutter(new (std::nothrow) CShutter());
    if (shutter) {
        // A description without usable shapes still gives the image a shutter: it holds the
        // shapes read before the failure, possibly none, and hides nothing more.
        static_cast<void>(shutter->CreateFromItem(description));
    }
    std::unique_ptr<CShutter> previous;
    std::lock_guard guard(m_lock);
    previous = std::exchange(m_shutter, std::move(shutter));
    return m_shutter != nullptr;
}

CShutter* Image::GetShutter() const
{
    std::lock_guard guard(m_lock);
    return m_shutter.get();
}

bool Image::IsOwnShutterApplied() const
{
    // A description whose shapes all failed leaves the image a shutter without shapes: it hides
    // nothing, so there is nothing to apply.
    std::lock_guard guard(m_lock);
    return m_shutter != nullptr && !m_shutter->GetShapes().empty();
}

// --- Curves.

std::int32_t Image::AddCurve(std::unique_ptr<Curve_C> curve)
{
    std::lock_guard guard(m_lock);
    m_curves.push_back(std::move(curve));
    return static_cast<std::int32_t>(m_curves.size() - 1);
}

std::int32_t Image::GetCurveCount() const
{
    std::lock_guard guard(m_lock);
    return static_cast<std::int32_t>(m_curves.size());
}

const Curve_C* Image::GetCurve(std::int32_t index) const
{
    // Curves are only added: the curve itself stays where it is when the list grows.
    std::lock_guard guard(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_curves.size())
        return nullptr;
    return m_curves[static_cast<std::size_t>(index)].get();
}

// --- Overlays.

COverlayForEmbeddedImages* Image::GetEmbeddedOverlays() const
{
    // Made with the image and kept until its destruction; the holder has its own lock.
    return m_embeddedOverlays.get();
}

// --- Palette colour map and vendor value maps.

void Image::SetPaletteColorMap(const std::uint32_t* entries, std::uint32_t count)
{
    ColorMaps::ColorMap map = ColorMaps::CreateColorMap(count, entries);
    std::lock_guard guard(m_lock);
    std::swap(m_paletteColorMap, map);
    m_paletteColorMapValue = static_cast<std::int32_t>(count);
    // The previous map is released when `map` goes, after the lock.
}

ColorMaps::ColorMap Image::GetPaletteColorMap() const
{
    std::lock_guard guard(m_lock);
    return m_paletteColorMap;
}

void Image::SetIntensityCurves(std::unique_ptr<ImageData::IntensityCurve> first,
                               std::unique_ptr<ImageData::IntensityCurve> second)
{
    m_firstIntensityCurve = std::move(first);
    m_secondIntensityCurve = std::move(second);
}

// --- PET values.

void Image::SetRescaleType(const std::string& text)
{
    const std::string modality = GetModality();
    std::lock_guard guard(m_lock);
    m_suv.SetRescaleTypeUnit(text);
    m_suv.SetModality(modality);
}

void Image::SetUnits(const std::string& text)
{
    const std::string modality = GetModality();
    std::lock_guard guard(m_lock);
    m_suv.SetUnitsUnit(text);
    m_suv.SetModality(modality);
}

void Image::SetSuvFactor(double factor, bool onlyForBqml)
{
    std::lock_guard guard(m_lock);
    m_suv.SetFactor(factor, onlyForBqml ? SuvConverter::FactorCondition::OnlyForBqml
                                        : SuvConverter::FactorCondition::AnyUnit);
}

void Image::ResetSuvEvaluation()
{
    std::lock_guard guard(m_lock);
    m_suv.ResetEvaluation();
}

// --- Dimension index values.

std::vector<std::int32_t> Image::GetDimensionIndexValues() const
{
    std::lock_guard guard(m_lock);
    return m_dimensionIndexValues;
}

bool Image::HasDimensionIndexValues() const
{
    std::lock_guard guard(m_lock);
    return m_hasDimensionIndexValues;
}

void Image::SetDimensionIndexValues(const std::vector<std::int32_t>& values)
{
    std::lock_guard guard(m_lock);
    m_dimensionIndexValues = values;
    m_hasDimensionIndexValues = true;
}

void Image::AssignSeriesDimensionIndex(const std::vector<std::int32_t>& values)
{
    std::lock_guard guard(m_lock);
    m_dimensionIndexValues = values;
    m_hasDimensionIndexValues = false;
}

}
