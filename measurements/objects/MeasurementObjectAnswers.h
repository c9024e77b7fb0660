#pragma once
// The frames' questions to a measurement, answered by the measurement itself: its kind, the
// images and series it refers to, whether a view shows it, its look, and placing it in a pane's
// selected view. Every read of a stored measurement runs under its store's mutex.
#include "frames/neighbours/MeasurementObjects.h"

class MeasurementObjectAnswers : public MeasurementObjectServices {
public:
    // The kinds the frames tell apart.
    static constexpr int kImageKind = 0;   // points on images, one group per image
    static constexpr int kPlaneKind = 1;   // points on planes of a section
    static constexpr int kNeitherKind = 2; // bound to a series, or a type the store never holds

    // Types 14 and 15, and types outside the table, are neither; else storage mode 1 is the plane
    // kind, 2 neither, and images (0) or a measurement not bound yet (3) the image kind.
    int GetKind(CMeasurement& measurement) override;
    // Without a store's mutex the work runs at once.
    void RunUnderContainerLock(CMeasurement& measurement, const std::function<void()>& work) override;
    // Every group refers to an image (and so to a place in its series' image list).
    bool HasAllGroupImageLists(CMeasurement& measurement) override;
    // Group by group: the image's UID, else the two reference slices' UIDs (the stored texts of
    // those not found); empty texts are left out.
    std::vector<std::string> GetReferencedUIDs(CMeasurement& measurement) override;
    int GetGroupCount(CMeasurement& measurement) override;
    utility::intrusive_ptr<odm::SeriesBase_C> GetGroupSeries(CMeasurement& measurement, int group) override;
    // The study of group 0's series; null without one.
    utility::intrusive_ptr<Study_C> GetStudy(CMeasurement& measurement) override;
    // The visible-point mask for the view is above 0.
    bool IsVisibleInView(CMeasurement& measurement, IFrameView& view) override;
    // The pane's selected view takes the measurement's first image (image kind) or its plane
    // (plane kind); a view of a class that cannot show it is first replaced in the selected
    // cell. False, with nothing changed, for a pane without a selected view, another kind, a
    // measurement without a first image or series, or a view that cannot be made.
    bool ShowInView(CMeasurement& measurement, IFramePane& pane, IFrameView& view) override;
    // No density profile holds a graph for a view yet.
    MeasurementLook ReadLook(CMeasurement& measurement, IFrameView* view) override;
    bool HasOwnCalibration(CMeasurement& measurement) override;
    // As the store asks before it clears a view's measurements: points on the image view's
    // image and frame, or on the section view's plane without a slab.
    bool HasPointsOnView(CMeasurement& measurement, IFrameView& view) override;

private:
    bool ShowOnImage(CMeasurement& measurement, IFramePane& pane, IFrameView& view);
    bool ShowOnPlane(CMeasurement& measurement, IFrameView& view);
};
