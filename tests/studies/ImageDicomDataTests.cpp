/*
 * Checks that a frame source answers from the replacement link of its image. SourceOf makes a
 * source from an image's serial and sets it on that image; the tests then link a replacement, let
 * the replacement go or let the image itself go, and ask the source again.
 */
#include "studies/ImageDicomData.h"

#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/TestImage.h"

#include <gtest/gtest.h>

namespace {

using imagecoretest::RecordObject;
using qvtest::TestImage;
using utility::intrusive_ptr;

intrusive_ptr<ImageDicomData> SourceOf(const intrusive_ptr<TestImage>& image)
{
    // The source gets the serial and not a reference, so it does not keep its image alive and can
    // outlive it.
    intrusive_ptr<ImageDicomData> source(new ImageDicomData(odm::Image::GetSerial(image.get())));
    image->SetFrameSource(source);
    return source;
}

TEST(ImageDicomData, AnswersFromItsImagesReplacementNotFromItsObjectsStatus)
{
    // The object says "replaced", but the image was never replaced.
    const intrusive_ptr<RecordObject> replacedObject(new RecordObject(LocalStudies::OnDemandLoadStatus::Replaced));
    const auto image = TestImage::Make(replacedObject);
    const auto source = SourceOf(image);
    EXPECT_FALSE(source->IsLoading());
    EXPECT_EQ(source->GetReplacingObject(), nullptr);
    EXPECT_EQ(source->Clone(), nullptr);

    const intrusive_ptr<RecordObject> newerObject(new RecordObject());
    const auto newer = TestImage::Make(newerObject);
    const auto newerSource = SourceOf(newer);
    image->LinkReplacement(newer);
    EXPECT_TRUE(source->IsLoading());
    EXPECT_EQ(source->GetReplacingObject(), newerObject);
    EXPECT_EQ(source->Clone(), newerSource) << "the replacing image's frame source";
    EXPECT_FALSE(newerSource->IsLoading());
}

TEST(ImageDicomData, AGoneReplacementIsStillAReplacementButHasNoObject)
{
    const auto image = TestImage::Make(intrusive_ptr<RecordObject>(new RecordObject()));
    const auto source = SourceOf(image);
    {
        // Both references end with this block, and the link does not keep the newer image alive.
        // The source still reports a replacement but can no longer name its object.
        const auto newer = TestImage::Make(intrusive_ptr<RecordObject>(new RecordObject()));
        image->LinkReplacement(newer);
    }
    EXPECT_TRUE(source->IsLoading());
    EXPECT_EQ(source->GetReplacingObject(), nullptr);
    EXPECT_EQ(source->Clone(), nullptr);
}

TEST(ImageDicomData, AfterItsImageIsGoneNothingIsReplaced)
{
    intrusive_ptr<ImageDicomData> source;
    {
        const auto image = TestImage::Make(intrusive_ptr<RecordObject>(new RecordObject()));
        source = SourceOf(image);
        const auto newer = TestImage::Make(intrusive_ptr<RecordObject>(new RecordObject()));
        image->LinkReplacement(newer);
        // The source lives on through the variable outside the block. Once the image has gone its
        // serial leads nowhere, and the link made above no longer counts.
        image->ReleaseFrameSource();
    }
    EXPECT_FALSE(source->IsLoading());
    EXPECT_EQ(source->GetReplacingObject(), nullptr);
}

}
