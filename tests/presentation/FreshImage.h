#pragma once
// A new image of a stored object for tests of presentation-state modules: in no series, under
// the object's instance and SOP instance keys, with its frame source, so that each call gives an
// image that no module has acted on yet.
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "objectmodel/Slice_C.h"
#include "tests/imagedata/DicomSourceFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace presentationtest {

// The image of the whole of `object`; null when there is no object, with a failure when its
// frame source cannot be made.
inline utility::intrusive_ptr<odm::Image> FreshImage(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    if (!object)
        return nullptr;
    const std::string uid = object->GetSOPInstanceUID();
    const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(object, nullptr);
    slice->SetInstanceKey({uid, -1, 1});
    slice->SetSopInstanceKey({uid, -1, 1});
    if (const auto input = qvtest::DescribeStoredObject(*object))
        slice->SetFrameSource(qvtest::CreateSource(*object, *input));
    EXPECT_NE(slice->GetFrameSource(), nullptr) << uid;
    return utility::intrusive_ptr<odm::Image>(slice);
}

}
