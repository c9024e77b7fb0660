#pragma once
// Presentation states that turn and flip their image: dcmpsmk's state of an image given Image
// Rotation and Image Horizontal Flip with the DCMTK API. A state that turns its image also names
// its displayed area in the turned frame, so the edit moves the two corners of dcmpsmk's
// Displayed Area Selection item to where a turned state has them (dciodvfy checks that they
// agree with the rotation and flip).
#include "tests/presentation/annotationmodule/EditedPresentationStates.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <string>

namespace rotationtest {

// Image Rotation and Image Horizontal Flip as the file holds them (an empty flip: the element
// without a value); corners as "column\row", empty to keep dcmpsmk's.
struct Transform {
    std::string rotation;
    std::string flip;
    std::string topLeft;
    std::string bottomRight;
};

inline editedstates::Edit Transformed(const Transform& transform)
{
    return [transform](DcmDataset& data) {
        if (data.putAndInsertString(DCM_ImageRotation, transform.rotation.c_str()).bad() ||
            data.putAndInsertString(DCM_ImageHorizontalFlip, transform.flip.c_str()).bad())
            return false;
        if (transform.topLeft.empty())
            return true;
        DcmItem* area = editedstates::ItemOf(data, DCM_DisplayedAreaSelectionSequence, 0);
        return area != nullptr &&
               area->putAndInsertString(DCM_DisplayedAreaTopLeftHandCorner, transform.topLeft.c_str()).good() &&
               area->putAndInsertString(DCM_DisplayedAreaBottomRightHandCorner, transform.bottomRight.c_str()).good();
    };
}

}
