#pragma once
// Concrete images for the tests of Slice_C: images over stored objects that hold only their
// identity, series of a given modality, native frame sources whose samples the test knows,
// recording stand-ins for the presentation-state modules and the registries the image calls,
// and a per-process settings folder.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include "core/events/intrusive_ptr.h"
#include "imagedata/DICOM.h"
#include "imagedata/DicomFrameTableEntry.h"
#include "imagedata/DicomPixelDescription.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/CPresentationStateOverlay.h"
#include "objectmodel/CPresentationStateRotation.h"
#include "objectmodel/CPresentationStateShutter.h"
#include "objectmodel/CPresentationStateWL.h"
#include "objectmodel/Series.h"
#include "objectmodel/Slice_C.h"
#include "objectmodel/VideoTempFileRegistry.h"
#include "settings/SettingsCache.h"
#include "tests/imagedata/FakeDicomObject.h"
#include "tests/objectmodel/NativeDicomSource.h"
#include "tests/objectmodel/FakeDicomObject.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace slicetest {

inline constexpr const char* kCtImageStorage = "1.2.840.10008.5.1.4.1.1.2";
inline constexpr const char* kDigitalMammography = "1.2.840.10008.5.1.4.1.1.1.2";

// Points the per-user registry at a folder of this test process, emptied first, and drops the
// cached settings, so that every setting reads its default until the test writes it.
inline void UseEmptySettings()
{
    // Owns the settings folder for the life of the process. The process id in the name keeps test
    // programs that run at the same time out of each other's settings.
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("qv-slice-config-" + std::to_string(::getpid()));
        Folder()
        {
            // The overloads with an error code do not throw on a file system error. A folder that
            // does not exist yet is no error here, and a leftover one from an earlier process with
            // the same id is emptied.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
            std::filesystem::create_directories(path, ignored);
        }
        ~Folder()
        {
            // An exception leaving a destructor would end the program, so a failed removal is
            // ignored.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    // Built on the first call and destroyed at process exit. Later calls do not empty the folder
    // again: they set the variable and drop the cache, so files written by an earlier test of the
    // same process stay.
    static const Folder folder;
    ::setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
    // Has to follow the change of the variable, or values read from the previous folder could
    // still be answered from the cache.
    Settings::ResetCache();
}

inline utility::intrusive_ptr<odm::Series> MakeSeries(const std::string& modality)
{
    utility::intrusive_ptr<odm::Series> series(new odm::Series());
    series->SetModality(modality);
    return series;
}

// Objects made here share one SOP Instance UID and differ at most in their class. A test that
// needs distinct instances has to build its own data set.
inline utility::intrusive_ptr<LocalStudies::IDicomObject> MakeObject(const std::string& sopClass = kCtImageStorage)
{
    DcmDataset data;
    data.putAndInsertString(DCM_SOPClassUID, sopClass.c_str());
    data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.22");
    return utility::intrusive_ptr<LocalStudies::IDicomObject>(new objectmodeltest::FakeDicomObject(data));
}

// Without a series the image is created with a null one, which is how the tests get an image that
// has no modality.
inline utility::intrusive_ptr<Slice_C> MakeSlice(utility::intrusive_ptr<odm::Series> series = nullptr,
                                                 const std::string& sopClass = kCtImageStorage)
{
    return Slice_C::Create(MakeObject(sopClass), std::move(series));
}

using qvtest::MakeSource;
using qvtest::SourceShape;

// A preset with the values the tests look at.
inline ImageData::WindowLevelPreset Preset(double width, double centre, std::int32_t kind, const std::string& name = {},
                                           std::uint32_t shape = ImageData::WindowLevelPreset::kShapeLinear)
{
    ImageData::WindowLevelPreset preset;
    preset.width = width;
    preset.centre = centre;
    preset.kind = kind;
    preset.name = name;
    preset.shape = shape;
    return preset;
}

// --- Stand-ins for the presentation-state modules.

class WindowLevelModule final : public CPresentationStateWL {
public:
    explicit WindowLevelModule(std::vector<ImageData::WindowLevelPreset> presets) : m_presets(std::move(presets)) {}
    std::uint32_t GetPresetCount(const utility::intrusive_ptr<odm::Image>&) override
    {
        return static_cast<std::uint32_t>(m_presets.size());
    }
    bool GetPreset(const utility::intrusive_ptr<odm::Image>&, std::uint32_t index,
                   ImageData::WindowLevelPreset& preset) override
    {
        // The index counts from zero, so with two presets 0 and 1 are valid and 2 is refused. A
        // refused call leaves the caller's preset untouched.
        if (index >= m_presets.size())
            return false;
        preset = m_presets[index];
        return true;
    }
    bool ApplyToImage(const utility::intrusive_ptr<odm::Image>&, odm::NotificationSendCache_I*) override
    {
        // Counts the calls and changes nothing in the image, so a test can check that a module was
        // applied exactly once.
        ++applied;
        return true;
    }
    int applied = 0;

private:
    std::vector<ImageData::WindowLevelPreset> m_presets;
};

// Applying it does nothing to the image: the turn takes effect when the image asks for angle and
// flip while it works out its processing description.
class RotationModule final : public CPresentationStateRotation {
public:
    // The angle is in degrees and is passed on as given, without rounding or wrapping, so that
    // tests can feed values such as 45 and 450.
    RotationModule(std::uint32_t angle, bool flip) : m_angle(angle), m_flip(flip) {}
    std::uint32_t GetRotationAngle() const override { return m_angle; }
    bool IsFlipped() const override { return m_flip; }
    bool ApplyToImage(const utility::intrusive_ptr<odm::Image>&, odm::NotificationSendCache_I*) override { return true; }

private:
    std::uint32_t m_angle;
    bool m_flip;
};

// Inserts itself into the image's shutter modules; `keptPerKind` lets it stand in the module
// table as well.
class ShutterModule final : public CPresentationStateShutter {
public:
    ShutterModule(bool hasShutter, bool keptPerKind) : m_hasShutter(hasShutter), m_keptPerKind(keptPerKind) {}
    bool HasShutter() const override { return m_hasShutter; }
    // Null even when HasShutter answers true, so the image's yes-or-no answer can be tested apart
    // from its list of shutter objects.
    odm::CShutter* GetShutter() const override { return nullptr; }
    bool IsExclusive() const override { return m_keptPerKind; }
    bool ApplyToImage(const utility::intrusive_ptr<odm::Image>& image, odm::NotificationSendCache_I*) override
    {
        // The reference count lives in the module itself, so a pointer made from this shares
        // ownership with the caller's pointer. The downcast requires the image to be a Slice_C.
        utility::downcast<Slice_C>(image)->InsertShutterModule(utility::intrusive_ptr<CPresentationStateShutter>(this));
        return true;
    }

private:
    bool m_hasShutter;
    bool m_keptPerKind;
};

class OverlayModule final : public CPresentationStateOverlay {
public:
    OverlayModule(odm::COverlayPRObject* overlay, bool bitmapShutter) : m_overlay(overlay), m_bitmapShutter(bitmapShutter) {}
    odm::COverlayPRObject* GetOverlayObject() const override { return m_overlay; }
    bool HasBitmapShutter() const override { return m_bitmapShutter; }
    bool ApplyToImage(const utility::intrusive_ptr<odm::Image>& image, odm::NotificationSendCache_I*) override
    {
        utility::downcast<Slice_C>(image)->InsertOverlayModule(utility::intrusive_ptr<CPresentationStateOverlay>(this));
        return false;
    }

private:
    odm::COverlayPRObject* m_overlay;  // Owned by the test.
    bool m_bitmapShutter;
};

// Records the images whose temporary videos were removed.
class RecordingVideoRegistry final : public VideoTempFileRegistry {
public:
    void RemoveForImage(std::int32_t imageSerial) override
    {
        std::lock_guard guard(m_lock);
        removed.push_back(imageSerial);
    }
    std::vector<std::int32_t> Removed()
    {
        // The list is copied under the same lock that guards the insertions, so the caller can
        // read its copy while removals go on.
        std::lock_guard guard(m_lock);
        return removed;
    }

private:
    std::mutex m_lock;
    std::vector<std::int32_t> removed;
};

}
