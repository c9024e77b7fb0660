// Whether objects of an image view still load: 2 while the shown image (or, with a key-object
// list, any image of the view's entry) has a load request pending, else 0; an image replaced by
// its linked image no longer counts.
#include "tests/views/framelabels/FrameLabelScene.h"

#include "dicom/OnDemandLoadStatus.h"
#include "objectmodel/Image.h"
#include "objectmodel/OnDemandLoader.h"

#include <gtest/gtest.h>

#include <memory>

namespace framelabelstest {
namespace {

using ImageViewObjectLoading = FrameLabelScene;
using LocalStudies::OnDemandLoadStatus;

TEST_F(ImageViewObjectLoading, APendingRequestOfTheShownImageCountsUntilItsObjectHasLoaded)
{
    ASSERT_TRUE(MakeView());
    EXPECT_EQ(view->IsAnyObjectLoading(), 0) << "no shown image";
    const ImagePtr image = ImportFrames(2);
    ASSERT_TRUE(image);
    view->ShowObject(At(image), 0, false, false);
    ASSERT_EQ(view->GetCurrentImage(), image);
    EXPECT_EQ(view->IsAnyObjectLoading(), 0) << "loaded, no request";

    const auto object = image->GetDicomObject();
    ASSERT_TRUE(object);
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    EXPECT_EQ(view->IsAnyObjectLoading(), 0) << "waiting, but nothing requested";
    OnDemandLoad::RequestHandle request;
    request.task = std::make_shared<int>(1);
    request.target = object;
    image->SetLoadRequest(request);
    EXPECT_EQ(view->IsAnyObjectLoading(), 2);

    // A linked image stands for the shown one: the view does not wait for the replaced object.
    const ImagePtr replacement = ImportFrames(2);
    ASSERT_TRUE(replacement);
    image->LinkReplacement(replacement);
    ASSERT_TRUE(image->HasLinkedImage());
    EXPECT_EQ(view->IsAnyObjectLoading(), 0);

    image->SetLoadRequest({});
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
}

}
}
