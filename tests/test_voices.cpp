/*
 * Tests voice lists and their order. OrderVoicesForLocale moves the voice that best fits a locale
 * to the front, and a region match beats a language match. Every other voice keeps the engine's
 * order. VoiceList rejects out-of-range items, and VoiceInfo builds readable descriptions. The
 * espeak-ng engine's installed voices and its rate mapping are checked as well.
 */
#include <gtest/gtest.h>

#include "core/Failure.h"
#include "speech/EspeakEngine.h"
#include "speech/Voice.h"
#include "support/Fakes.h"

namespace orv {
namespace {

// The id serves as both identifier and name.
VoiceInfo MakeVoice(const char* id, QStringList languages) {
    return VoiceInfo{QLatin1String(id), QLatin1String(id), std::move(languages)};
}

QStringList Ids(const QVector<VoiceInfo>& voices) {
    QStringList ids;
    for (const VoiceInfo& v : voices) ids << v.identifier;
    return ids;
}

// Two English and two Portuguese voices, each with a region and a plain-language entry, let the
// tests tell a region match from a language match.
const QVector<VoiceInfo> kVoices = {
    MakeVoice("af", {QStringLiteral("af")}),
    MakeVoice("de", {QStringLiteral("de")}),
    MakeVoice("en-us", {QStringLiteral("en-us"), QStringLiteral("en")}),
    MakeVoice("en", {QStringLiteral("en-gb"), QStringLiteral("en")}),
    MakeVoice("pt-br", {QStringLiteral("pt-br"), QStringLiteral("pt")}),
    MakeVoice("pt", {QStringLiteral("pt")}),
};

TEST(VoiceOrder, LocaleVoiceComesFirstOthersKeepEngineOrder) {
    EXPECT_EQ(Ids(OrderVoicesForLocale(kVoices, QStringLiteral("de_DE.UTF-8"))),
              (QStringList{"de", "af", "en-us", "en", "pt-br", "pt"}));
}

TEST(VoiceOrder, RegionMatchBeatsLanguageMatch) {
    EXPECT_EQ(Ids(OrderVoicesForLocale(kVoices, QStringLiteral("pt_BR.UTF-8"))).first(),
              QStringLiteral("pt-br"));
    EXPECT_EQ(Ids(OrderVoicesForLocale(kVoices, QStringLiteral("pt_PT"))).first(),
              QStringLiteral("pt"));
    EXPECT_EQ(Ids(OrderVoicesForLocale(kVoices, QStringLiteral("en_US.UTF-8"))).first(),
              QStringLiteral("en-us"));
}

// Neutral or unknown locales put "en" first, and no voice is dropped.
TEST(VoiceOrder, UnknownOrNeutralLocaleFallsBackToEnglish) {
    for (const char* locale : {"C", "POSIX", "", "xx_YY.UTF-8", "C.UTF-8"}) {
        const QStringList ids = Ids(OrderVoicesForLocale(kVoices, QLatin1String(locale)));
        EXPECT_EQ(ids.first(), QStringLiteral("en")) << locale;
        EXPECT_EQ(ids.size(), kVoices.size());
    }
}

// at() throws Failure for any index outside 0..count-1, including -1.
TEST(VoiceTokens, ItemOutsideTheCollectionFails) {
    test::FakeSpeechEngine engine;
    Voice voice(&engine, nullptr);
    const VoiceList tokens = voice.voices();
    EXPECT_EQ(tokens.count(), 3);
    EXPECT_THROW(tokens.at(3), Failure);
    EXPECT_THROW(tokens.at(-1), Failure);
    EXPECT_EQ(tokens.at(0).languages.first().left(2), QStringLiteral("en"));
}

// Underscores in the name become spaces, and the first language is added in brackets.
TEST(VoiceTokens, DescriptionIsReadable) {
    const VoiceInfo info{QStringLiteral("gmw/en"),
                         QStringLiteral("English_(Great_Britain)"),
                         {QStringLiteral("en-gb"), QStringLiteral("en")}};
    EXPECT_EQ(VoiceInfo(info).description(),
              QStringLiteral("English (Great Britain) [en-gb]"));
}

TEST(VoiceTokens, VoiceObjectNeedsAnEngine) {
    EXPECT_THROW(Voice(nullptr, nullptr), Failure);
}

TEST(EspeakVoices, ListsInstalledVoicesInTheSameOrderEveryTime) {
    EspeakEngine engine;
    Voice voice(&engine, nullptr);
    const VoiceList first = voice.voices();
    const VoiceList second = voice.voices();
    ASSERT_GT(first.count(), 10);
    ASSERT_EQ(first.count(), second.count());
    QStringList descriptions;
    for (int i = 0; i < first.count(); ++i) {
        EXPECT_EQ(first.at(i).identifier, second.at(i).identifier);
        EXPECT_FALSE(first.at(i).description().isEmpty());
        descriptions << first.at(i).description();
    }
    EXPECT_EQ(descriptions.size(), first.count());
}

TEST(EspeakVoices, EnglishOfGreatBritainIsTheFallbackVoice) {
    EspeakEngine engine;
    const QVector<VoiceInfo> ordered = OrderVoicesForLocale(engine.voices(), QStringLiteral("C"));
    ASSERT_FALSE(ordered.isEmpty());
    EXPECT_EQ(ordered.first().identifier, QStringLiteral("gmw/en"));
    EXPECT_EQ(
        OrderVoicesForLocale(engine.voices(), QStringLiteral("de_AT.UTF-8")).first().identifier,
        QStringLiteral("gmw/de"));
}

// Rate 0 gives the normal speed of 175 words per minute. Faster settings never give fewer words,
// and the two ends of the range fall below 100 and above 400.
TEST(EspeakVoices, RateMapsMonotonicallyAroundNormalSpeed) {
    EXPECT_EQ(EspeakEngine::WordsPerMinute(0), 175);
    int previous = 0;
    for (int rate = -10; rate <= 10; ++rate) {
        EXPECT_GE(EspeakEngine::WordsPerMinute(rate), previous) << rate;
        previous = EspeakEngine::WordsPerMinute(rate);
    }
    EXPECT_LT(EspeakEngine::WordsPerMinute(-10), 100);
    EXPECT_GT(EspeakEngine::WordsPerMinute(10), 400);
}

}  // namespace
}  // namespace orv
