#pragma once
// Where the tests find the DICOM files of the pydicom package; a missing file fails the test.
#include <string>

namespace objectmodeltest {

inline std::string PydicomFile(const std::string& name)
{
    return std::string(QV_PYDICOM_TEST_FILES) + "/" + name;
}

}
