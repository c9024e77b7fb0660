#pragma once
// The process's one container of open studies: the import files objects into it, the loaders
// and the interface find studies in it.
class StudiesContainer_C;

StudiesContainer_C& OpenStudies();
