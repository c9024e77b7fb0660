#pragma once
// What a frame's embedded-working-area owner does with the area it holds: opening an area of a
// kind (reusing one of that kind, closing one of another), showing it over the main working
// area, closing it (giving the main working area and its selection back), destroying it and
// moving it to another frame's owner. Interface thread only.
#include "app/notify/NotificationCode.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/SeriesSubset.h"
#include "workspace/Forward.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/layouts/LayoutContent.h"

class IFrameView;
class CEmbeddedWorkingAreaGenericOwner;
class COrthogonalMPRWorkingArea;
class CWaveformWorkingArea;
class CWorkingAreaWnd;
class ISegmentView;
class IWaveform;

// Notification the owner sends whenever an area is shown, closed or moved: the one the frames
// repaint their views on.
inline constexpr NotificationCode kEmbeddedWorkingAreaChanged = NotificationCode::MeasurementsChanged;

// The shown area of the factory's kind with the kind's initial layout applied for the content;
// null (and nothing changed) when the held area of another kind may not close, or when no area
// can be made or its layout not applied.
CEmbeddedWorkingAreaWnd* OpenWithFactory(CEmbeddedWorkingAreaGenericOwner& owner, const LayoutContent& content,
                                         const CEmbeddedWorkingAreaWnd::Factory& factory);
COrthogonalMPRWorkingArea* OpenOrthogonalMPR(CEmbeddedWorkingAreaGenericOwner& owner, const LayoutContent& content);
// The registration areas for the selection of the registration under edit.
CEmbeddedWorkingAreaWnd* OpenMIR(CEmbeddedWorkingAreaGenericOwner& owner, const ImageSelection& selection);
CEmbeddedWorkingAreaWnd* OpenManualRegistration(CEmbeddedWorkingAreaGenericOwner& owner,
                                                const ImageSelection& selection);
CWaveformWorkingArea* OpenWaveform(CEmbeddedWorkingAreaGenericOwner& owner,
                                   const utility::intrusive_ptr<IWaveform>& waveform);
// The orthogonal area for the view (the command that shows and hides it): the view's layout
// selection with mode 19 (and for a fusion view its fused series and settings) applied again in
// the view's own orthogonal area, else opened; null when nothing was opened.
COrthogonalMPRWorkingArea* OpenOrthogonalMPRForView(IFrameView& view);

void ShowEmbeddedWorkingArea(CEmbeddedWorkingAreaGenericOwner& owner);
// The main-working-area view that was selected again, or null.
IFrameView* CloseEmbeddedWorkingArea(CEmbeddedWorkingAreaGenericOwner& owner, bool destroy);
// The same, answering the view as the working areas see it.
ISegmentView* CloseEmbeddedWorkingAreaView(CEmbeddedWorkingAreaGenericOwner& owner, bool destroy);
void DestroyEmbeddedWorkingArea(CEmbeddedWorkingAreaGenericOwner& owner);
// The caption drop: the held area moves to the target (swapped with a shown area the target
// holds, replacing a hidden one).
void MoveEmbeddedWorkingAreaTo(CEmbeddedWorkingAreaGenericOwner& owner, CEmbeddedWorkingAreaGenericOwner& target);
// The inner working area of the held area, or null.
CWorkingAreaWnd* GetEmbeddedInnerWorkingArea(const CEmbeddedWorkingAreaGenericOwner& owner);
