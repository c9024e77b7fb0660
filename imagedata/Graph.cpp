/*
 * Builds, updates, edits and tears down a linear chain of image stages, each of which reads the
 * node before it. One array holds every stage by id and a parallel one holds ownership, so a slot
 * filled only in the first marks a stage borrowed from another graph. The output pointer doubles
 * as the build cursor: a pass links each stage after it and moves it on, so stages must be visited
 * in chain order. Frames are pulled from the output back towards the source, while invalidation
 * runs the other way. Graphs that borrow stages are detached before any stage is deleted.
 */
#include "imagedata/Graph.h"

#include "imagedata/DataProperties.h"
#include "imagedata/Filter.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/Fusion.h"
#include "imagedata/HistogramStage.h"
#include "imagedata/MemoryBudgets.h"
#include "imagedata/PoolReference.h"
#include "imagedata/PostZoomWindowLevel.h"
#include "imagedata/PreZoomWindowLevel.h"
#include "imagedata/Rotate.h"
#include "imagedata/SubFusion.h"
#include "imagedata/Subtraction.h"
#include "imagedata/Thumbnail.h"
#include "imagedata/ViewDataProvider.h"
#include "imagedata/ZoomPan.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace ImageData {

namespace {

// The chain order of the stage ids, source side first.
constexpr std::uint32_t kChainOrder[] = {kFrameSelectorStage, kSubFusionStage, kSubtractionStage, kFilterStage,
                                         kThumbnailStage, kHistogramStage, kRotateStage, kPreZoomWindowLevelStage,
                                         kZoomPanStage, kPostZoomWindowLevelStage, kFusionStage};

// A null stage gives a default FrameData, so callers can pass a slot's content without testing it.
FrameData FrameOf(Processing* stage)
{
    FrameData frame;
    if (stage != nullptr)
        stage->GetFrame(frame);
    return frame;
}

}

Graph::Graph() = default;

// Covers every id in kChainOrder except the frame selector, which BuildFromRecord skips before it
// calls this. An id added to the chain order needs a case here as well, because BuildFromRecord
// links the result without a null check.
static std::unique_ptr<Processing> CreateFromRecord(std::uint32_t id, Graph* graph, const DataProperties& properties)
{
    switch (id) {
    case kSubFusionStage: return std::make_unique<SubFusion>(graph, properties);
    case kSubtractionStage: return std::make_unique<Subtraction>(graph, properties);
    case kFilterStage: return std::make_unique<Filter>(graph, properties);
    case kThumbnailStage: return std::make_unique<Thumbnail>(graph, properties);
    case kHistogramStage: return std::make_unique<HistogramStage>(graph, properties);
    case kRotateStage: return std::make_unique<Rotate>(graph, properties);
    case kPreZoomWindowLevelStage: return std::make_unique<PreZoomWindowLevel>(graph, properties);
    case kZoomPanStage: return std::make_unique<ZoomPan>(graph, properties);
    case kPostZoomWindowLevelStage: return std::make_unique<PostZoomWindowLevel>(graph, properties);
    case kFusionStage: return std::make_unique<Fusion>(graph, properties);
    default: return nullptr;
    }
}

// Whether a graph built from the record has the stage: its own bit, and for the histogram any
// of the window/level bits too (the window/level stages read its value counts).
static bool RecordWants(const DataProperties& properties, std::uint32_t id)
{
    if (id == kHistogramStage)
        return properties.HasStage(kHistogramStage) || properties.HasStage(kPreZoomWindowLevelStage) ||
               properties.HasStage(kPostZoomWindowLevelStage);
    return properties.HasStage(id);
}

// The frame selector has to go in first: BuildFromRecord never creates it, yet copies it for the
// mask side of a subtraction and moves it to the record's frame.
Graph::Graph(const DataProperties& properties, utility::intrusive_ptr<Source> source)
{
    AppendStage(std::make_unique<FrameSelector>(this, std::move(source)));
    BuildFromRecord(properties);
    // A sub-fusion proposes the window of its combined values; the window/level stages exist
    // only now, so they take it here when the record left them the image's own window.
    if (auto* subFusion = static_cast<SubFusion*>(m_stages[kSubFusionStage]))
        if (PostWindowLevel() != nullptr && GetWindowLevelPreset(kPostZoomWindowLevelStage).kind ==
                                                WindowLevelPreset::kKindImage)
            SetWindowLevelPreset(subFusion->GetPreset(), nullptr);
}

// On an empty graph every slot is null, so Rebuild takes its create branches. Sub-fusion and
// thumbnail stages do not arise this way, since Rebuild only re-links those it finds.
Graph::Graph(ViewDataProvider& provider)
{
    Rebuild(provider);
}

// Builds on another graph's chain without owning any of it. The constructor fills the borrowed
// slots first, then lets BuildFromRecord pass over them and append its own stages.
Graph::Graph(const DataProperties& properties, Processing* shareFrom) : m_output(shareFrom), m_sharedFrom(shareFrom)
{
    // Adopt the shared chain from its end back to its frame selector, each node only when it is
    // the next stage of the chain order at that point of the walk.
    constexpr std::uint32_t kReverseOrder[] = {kFusionStage, kPostZoomWindowLevelStage, kZoomPanStage,
                                               kPreZoomWindowLevelStage, kRotateStage, kHistogramStage,
                                               kThumbnailStage, kFilterStage, kSubtractionStage, kSubFusionStage,
                                               kFrameSelectorStage};
    // The walk moves to a node's input only after the node matched the id being tried, and each id
    // is tried once, from the end of the chain to its head. If shareFrom is the zoom/pan stage,
    // the fusion and post-zoom ids go by without a match, zoom/pan is adopted and the search goes
    // on from its input. A node out of chain order matches nothing further and ends the adoption
    // there.
    Data* node = shareFrom;
    for (std::uint32_t id : kReverseOrder) {
        auto* stage = dynamic_cast<Processing*>(node);
        if (stage == nullptr || static_cast<std::uint32_t>(stage->GetStageType()) != id)
            continue;
        // Only the lookup slot is filled. The ownership slot stays null, which is how DropStage
        // and DetachFromSharedChain later recognise a borrowed stage.
        m_stages[id] = stage;
        node = stage->GetInput();
    }
    // The cursor goes back to the head because BuildFromRecord moves it forward over each adopted
    // stage before it links anything new.
    m_output = m_stages[kFrameSelectorStage];
    BuildFromRecord(properties);
    // Registration lets the owning graph call DetachFromSharedChain on this one before it deletes
    // a stage that is borrowed here.
    if (shareFrom != nullptr && shareFrom->GetGraph() != nullptr)
        shareFrom->GetGraph()->RegisterSharingGraph(this);
}

// With no output yet, the stage becomes the head and keeps the input it has. The comparison with
// the stage itself keeps a node from becoming its own input.
void Graph::Chain(Processing* stage)
{
    if (m_output != nullptr && m_output != stage)
        stage->SetInput(m_output);
    m_output = stage;
}

void Graph::BuildFromRecord(const DataProperties& properties)
{
    FrameSelector* selector = GetFrameSelector();
    // A sharing graph adds stages only after the chain it shares: a stage created before it
    // would re-link the other graph's nodes.
    const std::uint32_t firstOwnId =
        m_sharedFrom != nullptr ? static_cast<std::uint32_t>(m_sharedFrom->GetStageType()) + 1 : 0;
    // One pass in chain order, so when a stage is created the output already stands on its nearest
    // existing predecessor and the slots of earlier stages are final.
    for (std::uint32_t id : kChainOrder) {
        if (id == kFrameSelectorStage)
            continue;
        if (Processing* adopted = m_stages[id]) {
            m_output = adopted;   // already linked in the shared chain
            continue;
        }
        // For a chain shared up to the pre-zoom window/level stage, id 9, firstOwnId is 10: a
        // rotate or filter bit in the record then creates nothing, while zoom/pan, post-zoom
        // window/level and fusion still can be made.
        if (id < firstOwnId || !RecordWants(properties, id))
            continue;
        Processing* created = Own(id, CreateFromRecord(id, this, properties));
        Chain(created);
        // The mask selector is copied before the live selector moves, so the two are separate
        // objects and later frame changes on one leave the other alone. While subtracting, the
        // record's frame index is an entry of the mask group, and GetLiveFrame turns it into the
        // source frame the live selector needs. A negative index leaves the selector where it is.
        if (id == kSubtractionStage && selector != nullptr) {
            auto* subtraction = static_cast<Subtraction*>(created);
            subtraction->SetMaskSelector(std::make_unique<FrameSelector>(*selector));
            if (properties.frameIndex >= 0)
                selector->SetFrame(static_cast<std::int32_t>(subtraction->GetLiveFrame(properties.frameIndex)));
        }
        // Rotate comes before zoom/pan in the chain order, so its slot is already settled here,
        // whether the stage was just created or adopted.
        if (id == kZoomPanStage)
            if (auto* rotate = static_cast<Rotate*>(m_stages[kRotateStage]))
                static_cast<ZoomPan*>(created)->SetOrientation(rotate->GetOrientation());
    }
    // Without subtraction the index is a source frame and goes to the selector unchanged. In a
    // sharing graph the selector belongs to the other graph, whose view would jump to this frame
    // too.
    if (m_stages[kSubtractionStage] == nullptr && selector != nullptr && properties.frameIndex >= 0 &&
        m_sharedFrom == nullptr)
        selector->SetFrame(properties.frameIndex);
}

// Runs the stages strictly in chain order with one sticky flag: once a stage is created, dropped
// or reports a change, the updated and kept stages after it lose their results. The graph may be
// empty or already built.
Processing* Graph::Rebuild(ViewDataProvider& provider)
{
    bool changed = false;
    // Linking starts afresh. The first stage chained becomes the head with its input untouched,
    // and each later one is linked to its predecessor again, which closes the gaps left by dropped
    // stages.
    m_output = nullptr;
    // Stages the view configures: updated when present (a stage after a change that reports
    // none of its own still loses its result), created when missing.
    auto updateOrCreate = [&](std::uint32_t id, auto create) {
        Processing* stage = m_stages[id];
        if (stage == nullptr) {
            stage = Own(id, create());
            changed = true;
        } else if (stage->UpdateFromProvider(provider)) {
            changed = true;
        } else if (changed) {
            stage->Invalidate();
        }
        Chain(stage);
        return stage;
    };
    // Stages without view parameters: created when missing, invalidated after a change.
    auto keepOrCreate = [&](std::uint32_t id, auto create) {
        Processing* stage = m_stages[id];
        if (stage == nullptr) {
            stage = Own(id, create());
            changed = true;
        } else if (changed) {
            stage->Invalidate();
        }
        Chain(stage);
        return stage;
    };
    // Dropping counts as a change only if the stage was there, so a view that never used an
    // optional stage does not lose its cached frames on each pass.
    auto drop = [&](std::uint32_t id) {
        if (m_stages[id] != nullptr) {
            DropStage(id);
            changed = true;
        }
    };

    auto* selector = static_cast<FrameSelector*>(
        updateOrCreate(kFrameSelectorStage, [&] { return std::make_unique<FrameSelector>(this, provider); }));

    // Sub-fusion is updated by the same rule as the other configured stages but never created
    // here, so only a chain that already has the stage keeps it.
    if (Processing* subFusion = m_stages[kSubFusionStage]) {
        if (subFusion->UpdateFromProvider(provider))
            changed = true;
        else if (changed)
            subFusion->Invalidate();
        Chain(subFusion);
    }

    if (provider.IsSubtractionOn()) {
        // Read before updateOrCreate fills the slot, since afterwards a new stage and an old one
        // look alike.
        const bool created = m_stages[kSubtractionStage] == nullptr;
        auto* subtraction = static_cast<Subtraction*>(
            updateOrCreate(kSubtractionStage, [&] { return std::make_unique<Subtraction>(this, provider); }));
        // Only the switch to subtraction turns the automatic window on; later passes leave the
        // user's window alone. During a first build the window/level stages do not exist yet and
        // the call reaches nothing.
        if (created)
            SetAutomaticWindow(true, &provider);
        // The copy is taken before SetFrame moves the live selector, in the same order as in
        // BuildFromRecord.
        if (subtraction->GetMaskSelector() == nullptr) {
            subtraction->SetMaskSelector(std::make_unique<FrameSelector>(*selector));
            if (subtraction->GetEntry() >= 0)
                selector->SetFrame(static_cast<std::int32_t>(subtraction->GetLiveFrame(subtraction->GetEntry())));
        }
    } else if (m_stages[kSubtractionStage] != nullptr) {
        SetAutomaticWindow(false, &provider);
        provider.OnSubtractionRemoved();
        drop(kSubtractionStage);
        // The window/level stages leave the subtracted display's automatic window and drop the
        // bitmap headers that described it.
        ResetAutomaticWindow();
        ReleaseDisplayBitmapInfo();
    }

    if (provider.IsFilterOn() && provider.CanFilter()) {
        updateOrCreate(kFilterStage, [&] { return std::make_unique<Filter>(this, provider); });
    } else {
        // The view asks for a filter that it cannot have, so its own setting is changed too rather
        // than only leaving the stage out.
        if (provider.IsFilterOn())
            provider.SetFilter(0, 0, false);
        drop(kFilterStage);
    }

    if (Processing* thumbnail = m_stages[kThumbnailStage])
        Chain(thumbnail);

    keepOrCreate(kHistogramStage, [&] { return std::make_unique<HistogramStage>(this, provider); });

    if (provider.IsRotationOn())
        updateOrCreate(kRotateStage, [&] { return std::make_unique<Rotate>(this, provider); });
    else
        drop(kRotateStage);

    updateOrCreate(kPreZoomWindowLevelStage, [&] { return std::make_unique<PreZoomWindowLevel>(this, provider); });
    auto* zoomPan = static_cast<ZoomPan*>(
        keepOrCreate(kZoomPanStage, [&] { return std::make_unique<ZoomPan>(this, provider); }));
    const auto* rotate = static_cast<const Rotate*>(m_stages[kRotateStage]);
    // Set on every pass, with 0 when rotation is off; otherwise a kept zoom/pan stage would go on
    // mapping points with the orientation of a rotate stage that is gone.
    zoomPan->SetOrientation(rotate != nullptr ? rotate->GetOrientation() : 0);
    updateOrCreate(kPostZoomWindowLevelStage, [&] { return std::make_unique<PostZoomWindowLevel>(this, provider); });
    return updateOrCreate(kFusionStage, [&] { return std::make_unique<Fusion>(this, provider); });
}

// Passes the frame number to every stage that depends on it, then invalidates once, from the
// earliest stage affected.
bool Graph::SetCurrentFrame(std::int32_t n)
{
    std::optional<StageId> changedId;   // the first stage the change reaches
    FrameSelector* selector = GetFrameSelector();
    if (auto* subtraction = static_cast<Subtraction*>(m_stages[kSubtractionStage])) {
        // The entry and the live frame are compared separately: two entries can differ and still
        // name the same live frame, and the result must be recomputed in that case too.
        bool changed = subtraction->SetEntry(n);
        if (selector != nullptr && selector->SetFrame(static_cast<std::int32_t>(subtraction->GetLiveFrame(n))))
            changed = true;
        if (changed)
            changedId = kFrameSelectorStage;
    } else if (selector != nullptr && selector->SetFrame(n)) {
        changedId = kFrameSelectorStage;
    }
    if (auto* thumbnail = static_cast<Thumbnail*>(m_stages[kThumbnailStage]))
        if (thumbnail->SetFrame(n) && !changedId)
            changedId = kThumbnailStage;
    // The fused graph's SetCurrentFrame stands before the changedId test, so it follows the frame
    // even when this chain changed as well. If it alone changed, the stages before fusion are
    // still valid and only the fusion stage is redone.
    if (auto* fusion = static_cast<Fusion*>(m_stages[kFusionStage]))
        if (Graph* fused = fusion->GetFusedGraph(); fused != nullptr && fused->SetCurrentFrame(n) && !changedId) {
            Invalidate(kFusionStage, true);
            return true;
        }
    if (!changedId)
        return false;
    Invalidate(*changedId, true);
    return true;
}

void Graph::DropStage(std::uint32_t id)
{
    Processing* stage = m_stages[id];
    if (stage == nullptr)
        return;
    // A graph sharing the chain may read the stage that goes, or a stage after it.
    DetachSharingGraphs();
    // Kept until the links no longer name it; a shared stage stays with its own graph.
    const std::unique_ptr<Processing> dropped = std::move(m_ownStages[id]);
    // The slot is cleared before the re-linking loop, so the loop does not visit the stage being
    // removed.
    m_stages[id] = nullptr;
    // Whatever read the stage now reads the stage before it until the caller re-links.
    for (Processing* other : m_stages)
        if (other != nullptr && other->GetInput() == stage)
            other->SetInput(stage->GetInput());
    // The cast gives null when the input is not a Processing node, which leaves the chain without
    // an output.
    if (m_output == stage)
        m_output = dynamic_cast<Processing*>(stage->GetInput());
}

// Borrowers let go first, while the stages they read still exist. If the graph that lends to this
// one has detached it, m_sharedFrom is already null and the last step does not touch that graph.
Graph::~Graph()
{
    DetachSharingGraphs();
    DeleteOwnStages();
    if (m_sharedFrom != nullptr && m_sharedFrom->GetGraph() != nullptr)
        m_sharedFrom->GetGraph()->UnregisterSharingGraph(this);
}

void Graph::DeleteOwnStages()
{
    // The lookup slots and the output are cleared before any deletion, so a lookup made through
    // the graph meanwhile finds null instead of a half-destroyed stage.
    m_stages.fill(nullptr);
    m_output = nullptr;
    // From the output back: the chain runs in stage-id order, so each node goes after the
    // ones that read it.
    for (auto stage = m_ownStages.rbegin(); stage != m_ownStages.rend(); ++stage)
        stage->reset();
}

// The slot must be empty, because assigning over an owned stage deletes it while others may still
// link to it. The callers here test the slot first.
Processing* Graph::Own(std::uint32_t id, std::unique_ptr<Processing> stage)
{
    m_ownStages[id] = std::move(stage);
    m_stages[id] = m_ownStages[id].get();
    return m_stages[id];
}

Processing* Graph::GetStage(std::uint32_t id) const
{
    return id < kStageSlots ? m_stages[id] : nullptr;
}

FrameSelector* Graph::GetFrameSelector() const
{
    return static_cast<FrameSelector*>(m_stages[kFrameSelectorStage]);
}

// The thumbnail stage is tried last although it follows the filter in the chain, so it answers
// only when none of the others exists.
Processing* Graph::GetPreWindowLevelStage() const
{
    for (std::uint32_t id : {kRotateStage, kFilterStage, kSubtractionStage, kSubFusionStage, kFrameSelectorStage,
                             kThumbnailStage})
        if (Processing* stage = GetStage(id))
            return stage;
    return nullptr;
}

// A null stage, an id outside the slots or an occupied slot leaves the chain as it was. The stage
// was passed by value, so a refused one is destroyed on return and the caller gets no sign of it.
void Graph::AppendStage(std::unique_ptr<Processing> stage)
{
    if (!stage)
        return;
    const auto id = static_cast<std::uint32_t>(stage->GetStageType());
    if (id >= kStageSlots || m_stages[id] != nullptr)
        return;
    if (m_output != nullptr)
        stage->SetInput(m_output);
    m_output = Own(id, std::move(stage));
}

// Without force, take a chain whose rotate stage is out of date: the stages before it keep their
// results, rotate is passed over since it has none, and every computed stage after it is
// invalidated. With force the flag is set from the start.
void Graph::Invalidate(std::int32_t stageId, bool force)
{
    const std::uint32_t first =
        stageId >= static_cast<std::int32_t>(kSubFusionStage) && stageId <= static_cast<std::int32_t>(kFusionStage)
            ? static_cast<std::uint32_t>(stageId)
            : kFrameSelectorStage;
    bool flag = force;
    bool started = false;
    for (std::uint32_t id : kChainOrder) {
        // Tested before the null check, so a starting id whose slot is empty still starts the pass
        // at the next stage present.
        started = started || id == first;
        Processing* stage = m_stages[id];
        if (!started || stage == nullptr)
            continue;
        if (!stage->IsComputed())
            flag = true;
        else if (flag)
            stage->Invalidate();
    }
}

FrameData Graph::GetOutputFrame()
{
    if (m_output == nullptr)
        return {};
    // The pool is chosen before the frame is fetched, so that a frame computed by this call is
    // already accounted to it.
    m_output->SetTargetPool(ManagedMemory::PoolReference::Displayed);
    FrameData frame;
    m_output->GetFrame(frame);
    return frame;
}

void Graph::SaveState(DataProperties& properties)
{
    // The walk follows the input links, so a sharing graph also records the parameters of the
    // stages it borrows. It ends at the first node that is not a Processing.
    for (Processing* node = m_output; node != nullptr; node = dynamic_cast<Processing*>(node->GetInput()))
        node->SaveState(properties);
}

void Graph::ReleaseCachesUnderPressure()
{
    const std::uint64_t limit = GetManagedBytesLimit();
    // With a limit of 1000 bytes nothing happens at 800 and the release starts at 801. Usage is
    // read once, so the loop does not stop early when it falls below the mark.
    if (m_output == nullptr || static_cast<double>(GetManagedBytesUsed()) <= 0.8 * static_cast<double>(limit))
        return;
    // A node that is not a Processing is released too, but its input is unknown, so the walk ends
    // with it.
    for (Data* node = m_output->GetInput(); node != nullptr;) {
        node->Release();
        auto* stage = dynamic_cast<Processing*>(node);
        node = stage != nullptr ? stage->GetInput() : nullptr;
    }
}

void Graph::ReleaseCachesUpTo(std::int32_t stageId)
{
    for (std::uint32_t id : kChainOrder) {
        if (id == kFrameSelectorStage)
            continue;
        // Stopping here relies on kChainOrder having ascending ids: a stageId of 4 releases
        // sub-fusion and subtraction and stops before the filter.
        if (static_cast<std::int32_t>(id) > stageId)
            break;
        if (Processing* stage = m_stages[id])
            stage->Release();
    }
}

void Graph::RegisterSharingGraph(Graph* graph)
{
    m_sharingGraphs.insert(graph);
}

void Graph::UnregisterSharingGraph(Graph* graph)
{
    m_sharingGraphs.erase(graph);
}

void Graph::DetachSharingGraphs()
{
    // The set is emptied before the loop. Each detached graph clears its m_sharedFrom, so it will
    // not come back later to unregister itself.
    for (Graph* sharing : std::exchange(m_sharingGraphs, {}))
        sharing->DetachFromSharedChain();
}

// Leaves the graph with its own stages but no output. Those stages stay allocated until the graph
// is destroyed.
void Graph::DetachFromSharedChain()
{
    std::array<Processing*, kStageSlots> shared{};
    for (std::uint32_t id = 0; id < kStageSlots; ++id)
        if (m_ownStages[id] == nullptr)
            shared[id] = std::exchange(m_stages[id], nullptr);
    // An own stage holds a plain link to its input, which would dangle once the shared node is
    // deleted. Empty slots are null in the array, so a stage without input matches as well and is
    // merely set to null again.
    for (const std::unique_ptr<Processing>& own : m_ownStages)
        if (own != nullptr && std::find(shared.begin(), shared.end(), own->GetInput()) != shared.end())
            own->SetInput(nullptr);
    m_output = nullptr;
    m_sharedFrom = nullptr;
}

std::uint32_t Graph::GetOutputWidth() const { return m_output->geometry.width; }
std::uint32_t Graph::GetOutputHeight() const { return m_output->geometry.height; }
std::uint32_t Graph::GetOutputRowStride() const { return m_output->geometry.rowStride; }
std::int32_t Graph::GetOutputSamplesPerPixel() const { return m_output->geometry.samplesPerPixel; }
std::uint32_t Graph::GetOutputBitsAllocated() const { return m_output->geometry.bitsAllocated; }
Data* Graph::GetOutputInput() const { return m_output->GetInput(); }

FrameData Graph::GetPreWindowLevelFrame()
{
    Processing* stage = GetPreWindowLevelFrameStage();
    return stage != nullptr ? FrameOf(stage) : FrameData{};
}

// Differs from GetPreWindowLevelStage in two ways: the thumbnail stage wins and rotate is left
// out. With filter and rotate present, the other method returns rotate and this one the filter,
// whose frame is not turned.
Processing* Graph::GetPreWindowLevelFrameStage() const
{
    for (std::uint32_t id : {kThumbnailStage, kFilterStage, kSubtractionStage, kSubFusionStage, kFrameSelectorStage})
        if (Processing* stage = m_stages[id])
            return stage;
    return nullptr;
}

FrameData Graph::GetSourceSideFrame()
{
    for (std::uint32_t id : {kSubFusionStage, kFrameSelectorStage, kThumbnailStage})
        if (Processing* stage = m_stages[id])
            return FrameOf(stage);
    return {};
}

// The returned pointer adds no reference, so it is good only as long as something else keeps the
// source alive.
Source* Graph::GetSource() const
{
    FrameSelector* selector = GetFrameSelector();
    return selector != nullptr ? selector->GetSource().get() : nullptr;
}

}
