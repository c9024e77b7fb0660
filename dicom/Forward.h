#pragma once
// Types of the DICOM infrastructure that other folders pass around.

struct STUDY;
struct SERIES;
struct INSTANCE;
struct StudyQuery;
class IStudyJob;

namespace DicomServices {
class Study;
class StudiesList;
class ListOfStudies;
}

namespace zodcm {
class StudiesSource;
struct StudiesSourceKey;
}

// The stored-object interfaces that the local study store implements.
namespace LocalStudies {
class IDataset;
class IDicomObject;
class IStudies;
class DicomThumbnail;
}
