/*
 * Stands in for a concrete image by answering from state that the odm::Image base already holds.
 * Both default-preset queries forward to the current-preset query, so default and current cannot
 * differ here. That query and the search by kind hold the image's lock while they read the
 * presets.
 */
#pragma once
// A minimal concrete image for tests: it answers the six provider operations that the real
// concrete image implements with the image's own state and no preset logic.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/ImageProcessingType.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"

#include <cstdint>
#include <utility>

namespace qvtest {

class TestImage final : public odm::Image, public utility::intrusive_ptr_downcastable<odm::Image> {
public:
    TestImage(utility::intrusive_ptr<LocalStudies::IDicomObject> object, utility::intrusive_ptr<odm::Series> series)
        : odm::Image(std::move(object), std::move(series))
    {
    }

    static utility::intrusive_ptr<TestImage> Make(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                                  utility::intrusive_ptr<odm::Series> series = nullptr)
    {
        return utility::intrusive_ptr<TestImage>(new TestImage(std::move(object), std::move(series)));
    }

    void GetProcessingType(ImageData::ImageProcessingType& processing) override { processing = m_processing; }
    bool GetAnatomicBackground() override { return anatomicBackground; }
    ImageData::WindowLevelPreset GetDefaultWindowLevelPreset(bool subtracted) override
    {
        return GetCurrentWindowLevelPreset(subtracted);
    }
    // The processing type is ignored: the answer is the plain, non-subtracted preset whatever is
    // passed, null included.
    ImageData::WindowLevelPreset GetDefaultWindowLevelPresetFor(const ImageData::ImageProcessingType*) override
    {
        return GetCurrentWindowLevelPreset(false);
    }
    ImageData::WindowLevelPreset GetCurrentWindowLevelPreset(bool subtracted) override
    {
        std::lock_guard guard(GetLock());
        // The returned copy is made before the guard releases the lock.
        return subtracted ? m_subtractionPreset : m_plainPreset;
    }
    // The first entry of a matching kind wins; when none matches, the caller's preset is left
    // untouched.
    bool FindWindowLevelPresetByKind(std::int32_t kind, ImageData::WindowLevelPreset& preset) override
    {
        std::lock_guard guard(GetLock());
        for (std::size_t i = 0; i < m_presets.size(); ++i) {
            if (m_presets[i].kind == kind) {
                preset = m_presets[i];
                // Naming has to follow the assignment, which would otherwise overwrite the name
                // with the stored one.
                NamePresetByIndex(static_cast<std::uint32_t>(i), preset);
                return true;
            }
        }
        return false;
    }

    bool anatomicBackground = false;
};

}
