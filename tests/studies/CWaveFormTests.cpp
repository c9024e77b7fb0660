// The thumbnail order of a study's waveforms: the later date and time first, waveforms of the
// same moment by the SOP Instance UIDs of their objects.
#include "LoaderTestSupport.h"

#include "studies/CWaveForm.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using WaveformPtr = utility::intrusive_ptr<IWaveform>;

// A waveform whose moment the test gives, in seconds from the start of Julian day 0 (-1: none).
class DatedWaveform final : public CWaveForm {
public:
    DatedWaveform(const std::string& uid, double moment)
        : CWaveForm(uid.empty() ? nullptr
                                : utility::intrusive_ptr<LocalStudies::IDicomObject>(
                                      new loadertest::StatusObject(uid, LocalStudies::OnDemandLoadStatus::Loaded))),
          m_moment(moment)
    {
    }
    double GetDateTime() const override { return m_moment; }

private:
    double m_moment;
};

WaveformPtr DatedWaveformOf(const std::string& uid, double moment)
{
    return WaveformPtr(new DatedWaveform(uid, moment));
}

// 2024-01-01 00:00:00 as the program's date-time value.
constexpr double kNewYear = 2460311.0 * 86400.0;

TEST(CWaveFormOrder, TheLaterWaveformComesFirstAndOneMomentGoesByUid)
{
    struct Case {
        const char* what;
        WaveformPtr a;
        WaveformPtr b;
        bool aFirst;
    };
    const Case cases[] = {
        {"a second later", DatedWaveformOf("1.2.9", kNewYear + 1.0), DatedWaveformOf("1.2.1", kNewYear), true},
        {"a day earlier", DatedWaveformOf("1.2.1", kNewYear - 86400.0), DatedWaveformOf("1.2.9", kNewYear), false},
        {"no date goes after a dated one", DatedWaveformOf("1.2.1", -1.0), DatedWaveformOf("1.2.9", kNewYear), false},
        {"the same moment, smaller UID", DatedWaveformOf("1.2.10", kNewYear), DatedWaveformOf("1.2.9", kNewYear), true},
        {"the same moment, larger UID", DatedWaveformOf("1.2.9", kNewYear), DatedWaveformOf("1.2.10", kNewYear), false},
        {"neither dated, by UID", DatedWaveformOf("1.2.1", -1.0), DatedWaveformOf("1.2.2", -1.0), true},
        {"no object has the empty UID", DatedWaveformOf("", kNewYear), DatedWaveformOf("1.2.1", kNewYear), true},
        {"the same waveform's equal", DatedWaveformOf("1.2.1", kNewYear), DatedWaveformOf("1.2.1", kNewYear), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CWaveForm::LessByDateTime(c.a, c.b), c.aFirst);
        EXPECT_FALSE(CWaveForm::LessByDateTime(c.a, c.b) && CWaveForm::LessByDateTime(c.b, c.a)) << "asymmetric";
    }
}

TEST(CWaveFormOrder, ANullWaveformComesBeforeAndAfterNothing)
{
    const WaveformPtr dated = DatedWaveformOf("1.2.1", kNewYear);
    EXPECT_FALSE(CWaveForm::LessByDateTime(nullptr, dated));
    EXPECT_FALSE(CWaveForm::LessByDateTime(dated, nullptr));
    EXPECT_FALSE(CWaveForm::LessByDateTime(nullptr, nullptr));
}

}
