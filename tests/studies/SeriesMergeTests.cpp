// The merge of a newly read series into its study's series dictionary over copies of pydicom's
// MR_small: a dictionary series that holds only placeholders takes the new series' information
// and is returned; one that also holds a read image is not, and the new series without
// placeholders delegates to it; a series the dictionary holds is never its own match; a new
// series with placeholders and no equal series gets no delegate.
#include "StudyTestSupport.h"

#include "objectmodel/VirtualImage_C.h"

using namespace studytest;

namespace {

class SeriesMerge : public ::testing::Test {
protected:
    SeriesMerge() : m_study(m_closer.Keep(Study_C::Create(MakeRecord(kRoot + "207"), false))) {}

    ObjectPtr Copy(const std::string& seriesUid, const std::string& sopUid)
    {
        CopySpec spec;
        spec.sample = "MR_small.dcm";
        spec.studyUid = m_study->GetStudyInstanceUID();
        spec.seriesUid = seriesUid;
        spec.sopUid = sopUid;
        return m_store.Add(spec);
    }
    // A series of the study not yet in its dictionary, with the series values of MR_small.
    SeriesPtr NewSeries(const std::string& seriesUid, const std::string& description)
    {
        SeriesPtr series = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(m_study.get()));
        series->SetSeriesUID(seriesUid);
        series->SetModality("MR");
        series->SetSeriesDescription(std::wstring(description.begin(), description.end()));
        series->SetStudyInstanceUID(m_study->GetStudyInstanceUID());
        m_made.push_back(series);
        return series;
    }
    static void AddPlaceholder(const SeriesPtr& series, const ObjectPtr& object)
    {
        series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
            "1.2.840.10008.5.1.4.1.1.4", object->GetSOPInstanceUID(), 1, series, nullptr, object)));
    }
    ~SeriesMerge() override
    {
        for (const SeriesPtr& series : m_made)
            series->Clear();
    }

    StudyCloser m_closer;
    SampleStore m_store;
    StudyPtr m_study;
    std::vector<SeriesPtr> m_made;
};

}

TEST_F(SeriesMerge, APlaceholderSeriesOfTheSameUidTakesTheNewInformationAndIsReturned)
{
    const std::string uid = kRoot + "207.1";
    const SeriesPtr waiting = NewSeries(uid, "placeholders");
    AddPlaceholder(waiting, Copy(uid, uid + ".1"));
    ASSERT_TRUE(m_study->GetSeriesDict().Insert(waiting));
    const auto listBefore = m_study->GetSeriesDict().GetSeriesList(false);

    const SeriesPtr read = NewSeries(uid, "read");
    SampleStore::AddImage(read, Copy(uid, uid + ".2"));
    EXPECT_EQ(m_study->GetSeriesDict().MergeSeries(read), waiting);
    EXPECT_EQ(waiting->GetSeriesDescription(), L"read") << "the information is brought up to date";
    EXPECT_NE(&m_study->GetSeriesDict().GetSeriesList(false).Get(), &listBefore.Get()) << "the lists were dropped";
    EXPECT_EQ(read->GetDelegate(), nullptr);
}

TEST_F(SeriesMerge, ANewSeriesWithoutPlaceholdersDelegatesToTheDictionarysLoadingSeriesOfItsUid)
{
    const std::string uid = kRoot + "207.2";
    // Read images keep the dictionary's series from taking the new information.
    const SeriesPtr loading = NewSeries(uid, "loading");
    SampleStore::AddImage(loading, Copy(uid, uid + ".1"));
    AddPlaceholder(loading, Copy(uid, uid + ".2"));
    ASSERT_TRUE(m_study->GetSeriesDict().Insert(loading));

    const SeriesPtr read = NewSeries(uid, "read");
    SampleStore::AddImage(read, Copy(uid, uid + ".3"));
    EXPECT_EQ(m_study->GetSeriesDict().MergeSeries(read), nullptr);
    EXPECT_EQ(read->GetDelegate(), loading);
    EXPECT_EQ(loading->GetSeriesDescription(), L"loading");
}

TEST_F(SeriesMerge, ASeriesIsNeverItsOwnMatchAndOneWithPlaceholdersGetsNoDelegate)
{
    const std::string uid = kRoot + "207.3";
    const SeriesPtr held = NewSeries(uid, "held");
    AddPlaceholder(held, Copy(uid, uid + ".1"));
    ASSERT_TRUE(m_study->GetSeriesDict().Insert(held));
    EXPECT_EQ(m_study->GetSeriesDict().MergeSeries(held), nullptr) << "the held series itself";
    EXPECT_EQ(held->GetDelegate(), nullptr);

    // A loading series of the dictionary with a read image does not take the information, and
    // an arriving series that has placeholders of its own delegates to nothing.
    const std::string otherUid = kRoot + "207.4";
    const SeriesPtr loading = NewSeries(otherUid, "loading");
    SampleStore::AddImage(loading, Copy(otherUid, otherUid + ".1"));
    AddPlaceholder(loading, Copy(otherUid, otherUid + ".2"));
    ASSERT_TRUE(m_study->GetSeriesDict().Insert(loading));
    const SeriesPtr arriving = NewSeries(otherUid, "arriving");
    AddPlaceholder(arriving, Copy(otherUid, otherUid + ".3"));
    EXPECT_EQ(m_study->GetSeriesDict().MergeSeries(arriving), nullptr);
    EXPECT_EQ(arriving->GetDelegate(), nullptr);
    EXPECT_EQ(loading->GetSeriesDescription(), L"loading");
    EXPECT_EQ(held->GetSeriesDescription(), L"held");
}
