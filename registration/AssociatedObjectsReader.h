#pragma once
// What a finished study load reads besides the study's DICOM objects: the study's analyses are
// committed, its private object and structures are read once per opening of the study, its
// structures bound to their series and its correlations revived, the window work on the main
// frame's thread. The subsystems that own those objects register the reader; without one the
// load ends after the study's post-load passes.
#include "dicom/StudiesSource.h"

#include <memory>

class CEventHandler;
class CLoadStudy;
class IMainFrame;

class AssociatedObjectsReader {
public:
    virtual ~AssociatedObjectsReader() = default;

    // Called by CLoadStudy::FinishLoad after the study's post-load passes and before the study is
    // marked seen. `mainFrame` may be null.
    virtual void ReadAssociatedObjects(CLoadStudy& load, IMainFrame* mainFrame, CEventHandler& progress,
                                       const std::shared_ptr<zodcm::StudiesSource>& source) = 0;

    // Installs the reader (null removes it).
    static void Register(std::shared_ptr<AssociatedObjectsReader> reader);
    // The registered reader, or null.
    static std::shared_ptr<AssociatedObjectsReader> Get();
};
