#pragma once
// What closing studies asks of the study loader. By default a close works with the loader of the
// main frame's queue manager; without a main frame a close waits for no loader.
#include "core/events/intrusive_ptr.h"

class Study_C;

namespace state {

class StudyLoaderControl {
public:
    virtual ~StudyLoaderControl() = default;
    // The loader starts no further study until every Suspend is matched by a Resume; the last
    // Resume wakes it.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    // Stops the current loader and waits for it.
    virtual void StopLoader() = 0;
    // Withdraws the study from the loader.
    virtual void CancelStudy(const utility::intrusive_ptr<Study_C>& study) = 0;
    virtual bool IsLoading() = 0;
};

}
