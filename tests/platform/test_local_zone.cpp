// Pinning the local zone for a run: the zone stays the one the system gives,
// and a zone given by TZ is kept.

#include "platform/system_info.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <ctime>
#include <iterator>
#include <utility>
#include <vector>

namespace agenda::platform {
namespace {

// Sets TZ for one test and puts the test program's back.
class LocalZone : public testing::Test {
protected:
    void TearDown() override
    {
        qputenv("TZ", m_saved);
        ::tzset();
    }
    const QByteArray m_saved = qgetenv("TZ");
};

// A winter and a summer instant of 2024, and one past 2038.
const long long kInstants[] = {1705320000LL, 1721044800LL, 2240524800LL};

TEST_F(LocalZone, WithoutTzThePinnedZoneIsTheSystemOne)
{
    qunsetenv("TZ");
    ::tzset();
    std::vector<std::pair<int, bool>> before;
    for (const long long t : kInstants)
        before.emplace_back(LocalTimeZoneAt(t).biasMinutes, LocalTimeZoneAt(t).daylight);
    PinLocalTimeZone();
    EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    for (size_t k = 0; k < std::size(kInstants); ++k) {
        EXPECT_EQ(LocalTimeZoneAt(kInstants[k]).biasMinutes, before[k].first) << kInstants[k];
        EXPECT_EQ(LocalTimeZoneAt(kInstants[k]).daylight, before[k].second) << kInstants[k];
    }
}

TEST_F(LocalZone, AZoneGivenByTzIsKept)
{
    qputenv("TZ", "America/Montreal");
    ::tzset();
    PinLocalTimeZone();
    EXPECT_EQ(qgetenv("TZ"), QByteArray("America/Montreal"));
    EXPECT_EQ(LocalTimeZoneAt(kInstants[0]).biasMinutes, 300);
    EXPECT_EQ(LocalTimeZoneAt(kInstants[1]).biasMinutes, 240);
}

} // namespace
} // namespace agenda::platform
