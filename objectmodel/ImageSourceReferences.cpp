// The source references of derived images and what the study model asks of them: their state,
// the referenced images present in the study, and the series they were computed from.
#include "objectmodel/Image.h"

#include "objectmodel/IStudy.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"

#include <mutex>
#include <utility>

namespace odm {
namespace {

utility::intrusive_ptr<IStudy> StudyOfSeries(const utility::intrusive_ptr<Series>& series)
{
    const auto* concrete = dynamic_cast<const SeriesBase_C*>(series.get());
    return concrete != nullptr ? concrete->GetStudy() : nullptr;
}

// The image of the first reference, in reference order, that the study holds now and `accept`
// takes; null when there is none.
template <class Accept>
utility::intrusive_ptr<Image> FirstPresent(IStudy& study, const std::set<SourceReference>& references, Accept accept)
{
    for (const SourceReference& reference : references) {
        // A reference to the whole object finds the image of its first frame.
        utility::intrusive_ptr<Image> image =
            study.FindImage(reference.sopInstanceUid, reference.frame < 0 ? 0 : reference.frame);
        if (image && accept(*image))
            return image;
    }
    return nullptr;
}
}

void Image::AddSourceReference(const SourceReference& reference)
{
    utility::intrusive_ptr<Series> series;
    utility::intrusive_ptr<SeriesBase_C> dropped;
    {
        std::lock_guard guard(m_lock);
        m_sourceReferences.insert(reference);
        dropped = std::move(m_sourceSeries);
        series = m_series;
    }
    // The series lock comes before the image lock, so the series is marked after it is let go.
    if (series)
        series->NoteDerivedImage();
}

std::set<SourceReference> Image::GetSourceReferences() const
{
    std::lock_guard guard(m_lock);
    return m_sourceReferences;
}

bool Image::HasSourceReferences() const
{
    std::lock_guard guard(m_lock);
    return !m_sourceReferences.empty();
}

std::int32_t Image::GetDerivedState() const
{
    std::lock_guard guard(m_lock);
    return m_derivedState;
}

void Image::SetDerivedState(std::int32_t state)
{
    std::lock_guard guard(m_lock);
    m_derivedState = state;
}

std::set<utility::intrusive_ptr<Image>> Image::GetPresentReferencedImages() const
{
    std::set<SourceReference> references;
    utility::intrusive_ptr<Series> series;
    {
        std::lock_guard guard(m_lock);
        references = m_sourceReferences;
        series = m_series;
    }
    std::set<utility::intrusive_ptr<Image>> present;
    const utility::intrusive_ptr<IStudy> study = StudyOfSeries(series);
    if (!study)
        return present;
    for (const SourceReference& reference : references) {
        // A reference to the whole object finds the image of its first frame.
        if (utility::intrusive_ptr<Image> image = study->FindImage(reference.sopInstanceUid, reference.frame < 0 ? 0 : reference.frame))
            present.insert(std::move(image));
    }
    return present;
}

utility::intrusive_ptr<SeriesBase_C> Image::GetSourceSeries()
{
    std::set<SourceReference> references;
    utility::intrusive_ptr<Series> series;
    {
        std::lock_guard guard(m_lock);
        if (m_sourceSeries)
            return m_sourceSeries;
        references = m_sourceReferences;
        series = m_series;
    }
    const utility::intrusive_ptr<IStudy> study = StudyOfSeries(series);
    if (!study)
        return nullptr;
    const utility::intrusive_ptr<Image> image = FirstPresent(*study, references, [](const Image& candidate) {
        return dynamic_cast<SeriesBase_C*>(candidate.GetSeries().get()) != nullptr;
    });
    if (!image)
        return nullptr;
    utility::intrusive_ptr<SeriesBase_C> found(dynamic_cast<SeriesBase_C*>(image->GetSeries().get()));
    std::lock_guard guard(m_lock);
    // A reference added meanwhile may name an earlier image: keep the answer only while the set
    // is the one it was computed from.
    if (m_sourceReferences == references)
        m_sourceSeries = found;
    return found;
}

utility::intrusive_ptr<Image> Image::FindSourceImage() const
{
    std::set<SourceReference> references;
    utility::intrusive_ptr<Series> series;
    {
        std::lock_guard guard(m_lock);
        references = m_sourceReferences;
        series = m_series;
    }
    const utility::intrusive_ptr<IStudy> study = StudyOfSeries(series);
    if (!study)
        return nullptr;
    return FirstPresent(*study, references, [](const Image&) { return true; });
}
}
