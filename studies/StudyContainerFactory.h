#pragma once
// Makes the containers of a new study. The subsystems that own the containers register their
// makers at start-up; a maker that is not registered (or answers null) gives an empty stand-in.
#include "studies/StudyContainers.h"

#include <functional>
#include <memory>

class Study_C;

// A maker is called while the study is being made: it may keep the study (by reference; the
// study outlives its containers) but must not call it yet.
struct StudyContainerFactory {
    std::function<std::unique_ptr<IReportsContainer>(Study_C&)> reports;
    std::function<std::unique_ptr<IPresentationStatesContainer>(Study_C&)> presentationStates;
    std::function<std::unique_ptr<IStructuresContainer>(Study_C&)> structures;
    std::function<std::unique_ptr<IWaveformContainer>(Study_C&)> waveforms;
    std::function<std::unique_ptr<IQuantitativeAnalyses>(Study_C&)> analyses;

    // Installs the makers for studies made from now on (an empty factory goes back to the
    // stand-ins).
    static void Register(StudyContainerFactory factory);
    // Installs one maker, keeping the others.
    static void RegisterPresentationStates(
        std::function<std::unique_ptr<IPresentationStatesContainer>(Study_C&)> maker);

    // Each gives the registered maker's container for `study`, or the empty stand-in.
    static std::unique_ptr<IReportsContainer> MakeReports(Study_C& study);
    static std::unique_ptr<IPresentationStatesContainer> MakePresentationStates(Study_C& study);
    static std::unique_ptr<IStructuresContainer> MakeStructures(Study_C& study);
    static std::unique_ptr<IWaveformContainer> MakeWaveforms(Study_C& study);
    static std::unique_ptr<IQuantitativeAnalyses> MakeAnalyses(Study_C& study);
};
