#pragma once
// What the application answers about its open studies, declared here so that the commands of
// this library can ask before the application object that answers it is built. The
// application registers its answer at start-up; without one there are no open studies.
class StudiesContainer_C;

class IOpenStudies {
public:
    virtual ~IOpenStudies() = default;
    // Whether studies are open, asked about the current study of the application state.
    virtual bool HasOpenStudies() = 0;
    // The container of the open studies; null when there is none.
    virtual StudiesContainer_C* GetStudiesContainer() = 0;
};

// Records the answer (null removes it); it outlives every later use.
void RegisterOpenStudies(IOpenStudies* openStudies);
IOpenStudies* GetOpenStudies();
