/*
 * Wraps stored objects as waveforms and keeps them in one list behind a mutex. Making a waveform
 * and adding it are separate steps: a made one is listed or found only once it has been added.
 */
#pragma once
// The waveforms of a study before the waveform model exists: a waveform of a stored object that
// loads when its object's data set does, held by a container the import fills.
#include "localstudies/DicomObject.h"
#include "studies/StudyContainers.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace thumbnailstest {

class StoredWaveform final : public IWaveform {
public:
    explicit StoredWaveform(utility::intrusive_ptr<LocalStudies::IDicomObject> object) : m_object(std::move(object)) {}
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return m_object; }
    // A waveform made from a null object reports failure here.
    bool Load() override { return m_object != nullptr && m_object->GetDataset(true); }

private:
    utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
};

class HeldWaveforms final : public IWaveformContainer {
public:
    void Clear() override
    {
        std::lock_guard guard(m_lock);
        m_waveforms.clear();
    }
    // The flag changes nothing. The list is built from a copy taken under the lock, so a later
    // Clear leaves it intact, though the waveforms themselves are shared.
    WaveformList GetWaveFormList(bool) override
    {
        std::lock_guard guard(m_lock);
        return WaveformList(std::vector<utility::intrusive_ptr<IWaveform>>(m_waveforms));
    }
    // Searches in the order of adding, so of two waveforms with the same UID the earlier wins.
    utility::intrusive_ptr<IWaveform> FindWaveForm(const std::string& uid) override
    {
        std::lock_guard guard(m_lock);
        for (const utility::intrusive_ptr<IWaveform>& waveform : m_waveforms) {
            const auto object = waveform->GetDicomObject();
            if (object != nullptr && object->GetSOPInstanceUID() == uid)
                return waveform;
        }
        return nullptr;
    }
    utility::intrusive_ptr<IWaveform> MakeWaveForm(
        const utility::intrusive_ptr<LocalStudies::IDicomObject>& object) override
    {
        // Touches no member, hence no lock.
        return utility::intrusive_ptr<IWaveform>(new StoredWaveform(object));
    }
    bool AddWaveForm(const utility::intrusive_ptr<IWaveform>& waveform) override
    {
        std::lock_guard guard(m_lock);
        m_waveforms.push_back(waveform);
        return true;
    }

private:
    // Not recursive: a method holding it must not call another that locks.
    std::mutex m_lock;
    std::vector<utility::intrusive_ptr<IWaveform>> m_waveforms;
};

}
