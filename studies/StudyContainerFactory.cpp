/*
 * Builds the five containers of a study from registered makers, or from the empty classes below
 * when a maker is unset or answers null. Registration writes into one process-wide factory, and
 * each Make method takes a copy of that factory, picks its maker and lets MakeOrEmpty call it or
 * fall back. The lock covers the factory's contents only while they are written or copied, not
 * while a maker runs. A registration therefore affects later Make calls and leaves containers
 * already made as they are.
 */
#include "studies/StudyContainerFactory.h"

#include "objectmodel/IStudy.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_factoryLock; // Guards TheFactory().

// The subsystems register their makers while the program's static objects are made, possibly
// before this file's: a factory at namespace scope would then be made over what they registered
// and lose it. Made on first use, it is there for the first of them.
StudyContainerFactory& TheFactory()
{
    static StudyContainerFactory factory;
    return factory;
}

// The copy is complete before the guard releases the lock, so the caller runs its maker unlocked.
// The mutex is not recursive: were it held during the call, a maker that itself registers or makes
// a container would lock it twice.
StudyContainerFactory CopyFactory()
{
    std::lock_guard guard(g_factoryLock);
    return TheFactory();
}

class EmptyReports final : public IReportsContainer {
public:
    void Clear() override {}
    bool IsChanged() override { return false; }
    ReportList GetReportList() override { return m_empty; }
    utility::intrusive_ptr<IReport> FindReport(const std::string&) override { return nullptr; }
    void AddMammoCADReport(const utility::intrusive_ptr<IReport>&) override {}
    void AttachSeriesToMammoCADReports(Study_C&) override {}
    void AttachImageToMammoCADReports(const utility::intrusive_ptr<odm::Image>&) override {}

private:
    const ReportList m_empty{std::vector<utility::intrusive_ptr<IReport>>()};
};

class EmptyPresentationStates final : public IPresentationStatesContainer {
public:
    void Clear() override {}
    void ApplyToImage(const utility::intrusive_ptr<odm::Image>&) override {}
    void ApplyToAllSeries(Study_C&) override {}
};

class EmptyStructures final : public IStructuresContainer {
public:
    void Clear() override {}
    bool IsChanged() override { return false; }
    StructureList GetAll() override { return m_empty; }
    std::uint64_t GetCount() override { return 0; }
    bool HasStructureWithName(const std::wstring&) override { return false; }
    void SetModified(bool modified) override
    {
        // The flag is kept even though no structure is held, so IsModified gives back what was
        // last set, from whichever thread.
        const std::lock_guard guard(m_lock);
        m_modified = modified;
    }
    bool IsModified() override
    {
        const std::lock_guard guard(m_lock);
        return m_modified;
    }

private:
    const StructureList m_empty{std::vector<utility::intrusive_ptr<IStructure>>()};
    std::mutex m_lock; // Guards m_modified.
    bool m_modified = false;
};

class EmptyWaveforms final : public IWaveformContainer {
public:
    void Clear() override {}
    WaveformList GetWaveFormList(bool) override { return m_empty; }

private:
    const WaveformList m_empty{std::vector<utility::intrusive_ptr<IWaveform>>()};
};

class EmptyAnalyses final : public IQuantitativeAnalyses {
public:
    void Clear() override {}
    bool HasUnsavedChanges() override { return false; }
    std::uint64_t GetCount() override { return 0; }
    bool HasAnalyses() override { return false; }
    // The visitor is not called, as there is no analysis to pass it.
    void VisitWhile(const std::function<bool(odm::QuantitativeAnalysis&)>&) override {}
    bool RemoveROI(std::int32_t) override { return false; }
};

template <class Interface, class Empty>
std::unique_ptr<Interface> MakeOrEmpty(const std::function<std::unique_ptr<Interface>(Study_C&)>& maker, Study_C& study)
{
    // Calling an unset std::function throws std::bad_function_call, hence the test before the
    // call.
    if (maker) {
        if (std::unique_ptr<Interface> made = maker(study))
            return made;
    }
    return std::make_unique<Empty>();
}

}

// Replaces all five makers at once, so order matters: RegisterPresentationStates followed by
// Register with only `reports` set leaves the presentation states maker unset again.
void StudyContainerFactory::Register(StudyContainerFactory factory)
{
    std::lock_guard guard(g_factoryLock);
    TheFactory() = std::move(factory);
}

void StudyContainerFactory::RegisterPresentationStates(
    std::function<std::unique_ptr<IPresentationStatesContainer>(Study_C&)> maker)
{
    std::lock_guard guard(g_factoryLock);
    TheFactory().presentationStates = std::move(maker);
}

std::unique_ptr<IReportsContainer> StudyContainerFactory::MakeReports(Study_C& study)
{
    // The copied factory is a temporary that lives until the end of this full expression, so the
    // reference to its maker stays valid throughout the call.
    return MakeOrEmpty<IReportsContainer, EmptyReports>(CopyFactory().reports, study);
}

std::unique_ptr<IPresentationStatesContainer> StudyContainerFactory::MakePresentationStates(Study_C& study)
{
    return MakeOrEmpty<IPresentationStatesContainer, EmptyPresentationStates>(CopyFactory().presentationStates, study);
}

std::unique_ptr<IStructuresContainer> StudyContainerFactory::MakeStructures(Study_C& study)
{
    return MakeOrEmpty<IStructuresContainer, EmptyStructures>(CopyFactory().structures, study);
}

std::unique_ptr<IWaveformContainer> StudyContainerFactory::MakeWaveforms(Study_C& study)
{
    return MakeOrEmpty<IWaveformContainer, EmptyWaveforms>(CopyFactory().waveforms, study);
}

std::unique_ptr<IQuantitativeAnalyses> StudyContainerFactory::MakeAnalyses(Study_C& study)
{
    return MakeOrEmpty<IQuantitativeAnalyses, EmptyAnalyses>(CopyFactory().analyses, study);
}
