#pragma once
// Replaces the frame by the thumbnail stored with the DICOM object whenever that thumbnail is
// large enough for the size at which the frame is shown (magnified at most twice) and holds the
// frame's own values (rescale slope exactly 1), so that thumbnail graphs rarely decode a full
// frame. Only graphs built from a parameter record have this stage.
#include "core/events/intrusive_ptr.h"
#include "dicom/Forward.h"
#include "imagedata/DataProperties.h"
#include "imagedata/Processing.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace ImageData {

class Thumbnail final : public Processing {
public:
    using Rect = DataProperties::Rect;

    // Geometry, stored object, view rectangle and zoom from the record; no frame chosen.
    Thumbnail(Graph* graph, const DataProperties& properties);
    Thumbnail(const Thumbnail&) = delete;
    Thumbnail& operator=(const Thumbnail&) = delete;
    ~Thumbnail() override;

    // Each stores its value and drops the output when it differs, answering whether it did.
    bool SetFrame(std::int32_t index);
    bool SetViewRect(const Rect& rect);
    bool SetZoom(double zoom);

    // The magnification at which a thumbnail of `width` x `height` pixels is shown in a view
    // rectangle at `zoom` (0 in fit mode): along the axis that limits the thumbnail in the view.
    static double Magnification(std::int32_t width, std::int32_t height, const Rect& view, double zoom);

    // Takes the displayed image's stored object from a bitmap view; never reports a change.
    bool UpdateFromProvider(ViewDataProvider& provider) override;
    // The stored thumbnail of the chosen frame when one is usable, else the input frame.
    FrameData ComputeFrame() override;
    // Forgets the thumbnail in use, then the output.
    void Invalidate() override;
    // With a node its geometry; without one the thumbnail in use is forgotten and the geometry
    // taken from the stage's input, when it has one.
    void CopyGeometry(const Data* other) override;
    // Nothing: the stage is rebuilt from the record that made it.
    void SaveState(DataProperties& properties) override;

    // The thumbnail in use, or null.
    utility::intrusive_ptr<LocalStudies::DicomThumbnail> GetCachedThumbnail();

private:
    // The stored thumbnail of frame `index` when it can stand in for the frame (unscaled values,
    // magnified at most twice in the view), kept as the one in use; else null, and a thumbnail
    // in use before is dropped and the stage invalidated.
    utility::intrusive_ptr<LocalStudies::DicomThumbnail> FindThumbnail(std::int32_t index);
    utility::intrusive_ptr<LocalStudies::DicomThumbnail> FindStoredThumbnail(LocalStudies::IDicomObject& object,
                                                                             std::int32_t index);
    // The first node of the chain (the frame selector or a source).
    const Data* ChainHead() const;
    const Processing* FindUpstreamStage(std::int32_t stageType) const;
    void DropCachedThumbnail();
    void SetGeometry(const FrameGeometry& shape);

    // Guards m_cachedThumbnail and m_viewRect. Never held while a thumbnail is looked up or
    // released: both may take other locks.
    std::mutex m_thumbLock;
    utility::intrusive_ptr<LocalStudies::DicomThumbnail> m_cachedThumbnail;
    Rect m_viewRect;
    // Replaced only by UpdateFromProvider on the view's thread, while no frame is fetched.
    utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
    std::atomic<double> m_zoom{1.0};
    std::atomic<std::int32_t> m_frameIndex{-1};   // -1: none chosen
};

}
