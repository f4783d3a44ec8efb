// The synthesised sounds and the pictures delivered in the program folder.

#include "delivered.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace agenda::test {
namespace {

struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<std::int16_t> samples;
};

std::uint32_t Le(const QByteArray &b, qsizetype at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// A RIFF reader that walks the chunks, as a player would.
std::optional<Wav> ReadWav(const QByteArray &b)
{
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return std::nullopt;
    Wav w;
    bool fmt = false, data = false;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = Le(b, at + 4, 4);
        if (at + 8 + size > b.size())
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            w.format = int(Le(b, at + 8, 2));
            w.channels = int(Le(b, at + 10, 2));
            w.rate = int(Le(b, at + 12, 4));
            w.bits = int(Le(b, at + 22, 2));
            fmt = true;
        } else if (id == "data") {
            w.samples.resize(size / 2);
            std::memcpy(w.samples.data(), b.constData() + at + 8, w.samples.size() * 2);
            data = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!fmt || !data)
        return std::nullopt;
    return w;
}

int Peak(const Wav &w)
{
    int peak = 0;
    for (std::int16_t s : w.samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

class SoundTest : public ::testing::TestWithParam<const char *> {};

TEST_P(SoundTest, IsAShortCleanChime)
{
    const auto wav = ReadWav(DeliveredBytes(QStringLiteral("media/") + QString::fromLatin1(GetParam())));
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->format, 1);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->bits, 16);
    EXPECT_TRUE(wav->rate == 22050 || wav->rate == 44100) << wav->rate;
    const double seconds = double(wav->samples.size()) / wav->rate;
    EXPECT_GT(seconds, 0.3);
    EXPECT_LE(seconds, 1.5);
    // Loud enough to be heard, never clipped.
    const int peak = Peak(*wav);
    EXPECT_GT(peak, 6000);
    EXPECT_LT(peak, 32000);
    // Soft start and an envelope that ends at silence: no click at either end.
    const int ms = wav->rate / 1000;
    for (int i = 0; i < 2 * ms; ++i)
        EXPECT_LT(std::abs(int(wav->samples[i])), peak / 2) << "sample " << i;
    EXPECT_EQ(wav->samples.front(), 0);
    for (std::size_t i = wav->samples.size() - 10 * ms; i < wav->samples.size(); ++i)
        ASSERT_EQ(wav->samples[i], 0) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Media, SoundTest,
                         ::testing::Values("Level0.WAV", "Level1.WAV", "Level2.WAV", "Level3.WAV", "Level4.WAV",
                                           "Level5.WAV", "Update.WAV"),
                         [](const auto &info) {
                             return std::string(info.param).substr(0, std::strlen(info.param) - 4);
                         });

// A more important level must not sound meeker than a lesser one.
TEST(SoundLevelsTest, HigherLevelsAreLouderAndLonger)
{
    int lastPeak = 0;
    std::size_t lastLength = 0;
    for (int level = 0; level <= 5; ++level) {
        const auto wav = ReadWav(DeliveredBytes(QStringLiteral("media/Level%1.WAV").arg(level)));
        ASSERT_TRUE(wav.has_value()) << level;
        EXPECT_GT(Peak(*wav), lastPeak) << level;
        EXPECT_GT(wav->samples.size(), lastLength) << level;
        lastPeak = Peak(*wav);
        lastLength = wav->samples.size();
    }
}

struct PictureCase {
    const char *name;
    const char *file;
    int width, height;
};

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, IsAnSvgOfItsSize)
{
    const PictureCase &c = GetParam();
    QXmlStreamReader xml(DeliveredBytes(QStringLiteral("pictures/") + QString::fromLatin1(c.file)));
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QStringLiteral("svg"));
    EXPECT_EQ(xml.attributes().value(QStringLiteral("width")).toInt(), c.width);
    EXPECT_EQ(xml.attributes().value(QStringLiteral("height")).toInt(), c.height);
    int paths = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("path"))
            ++paths;
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(paths, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureTest,
    ::testing::Values(
        PictureCase{"Soleil", "soleil.svg", 20, 37}, PictureCase{"Belier", "signe_bel.svg", 128, 128},
        PictureCase{"Taureau", "signe_tau.svg", 128, 128}, PictureCase{"Gemeaux", "signe_gem.svg", 128, 128},
        PictureCase{"Cancer", "signe_can.svg", 128, 128}, PictureCase{"Lion", "signe_lio.svg", 128, 128},
        PictureCase{"Vierge", "signe_vie.svg", 128, 128}, PictureCase{"Balance", "signe_bal.svg", 128, 128},
        PictureCase{"Scorpion", "signe_sco.svg", 128, 128}, PictureCase{"Sagittaire", "signe_sag.svg", 128, 128},
        PictureCase{"Capricorne", "signe_cap.svg", 128, 128}, PictureCase{"Verseau", "signe_ver.svg", 128, 128},
        PictureCase{"Poissons", "signe_poi.svg", 128, 128}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace agenda::test
