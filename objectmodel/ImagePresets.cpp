// The image's window/level presets: the list from its data set and the current plain and
// subtracted presets, all under the image lock.
#include "objectmodel/Image.h"

#include <string>

namespace odm {

void Image::AddWindowLevelPreset(const ImageData::WindowLevelPreset& preset)
{
    const bool subtracted = IsSubtractionActive();
    std::lock_guard guard(m_lock);
    m_presets.push_back(preset);
    if (preset.kind == ImageData::WindowLevelPreset::kKindImageSubtracted && subtracted)
        m_subtractionPreset = preset;
}

void Image::SetSubtractionAutoPreset(bool on)
{
    std::lock_guard guard(m_lock);
    if (m_subtractionPreset.kind == ImageData::WindowLevelPreset::kKindAutomaticSubtracted) {
        if (!on)
            m_subtractionPreset.Reset();
    } else if (on) {
        m_subtractionPreset.Reset();
        m_subtractionPreset.kind = ImageData::WindowLevelPreset::kKindAutomaticSubtracted;
    }
}

bool Image::HasVoiLutPreset() const
{
    std::lock_guard guard(m_lock);
    for (const ImageData::WindowLevelPreset& preset : m_presets) {
        if (preset.voiLutData)
            return true;
    }
    return false;
}

double Image::GetPlainPresetWidth() const
{
    std::lock_guard guard(m_lock);
    return m_plainPreset.width;
}

double Image::GetPlainPresetCentre() const
{
    std::lock_guard guard(m_lock);
    return m_plainPreset.centre;
}

void Image::NamePresetByIndex(std::uint32_t index, ImageData::WindowLevelPreset& preset)
{
    // The tab keeps generated names apart from any name a data set can carry; menus show the
    // number.
    if (preset.name.empty()) {
        preset.name.assign(1, '\t');
        preset.name += std::to_string(index);
    }
}

}
