#include <gtest/gtest.h>

#include "app/Failure.h"
#include "speech/EspeakEngine.h"
#include "speech/SpVoice.h"
#include "support/Fakes.h"

namespace orv {
namespace {

VoiceInfo Voice(const char* id, QStringList languages) {
    return VoiceInfo{QLatin1String(id), QLatin1String(id), std::move(languages)};
}

QStringList Ids(const QVector<VoiceInfo>& voices) {
    QStringList ids;
    for (const VoiceInfo& v : voices) ids << v.identifier;
    return ids;
}

const QVector<VoiceInfo> kVoices = {
    Voice("af", {QStringLiteral("af")}),
    Voice("de", {QStringLiteral("de")}),
    Voice("en-us", {QStringLiteral("en-us"), QStringLiteral("en")}),
    Voice("en", {QStringLiteral("en-gb"), QStringLiteral("en")}),
    Voice("pt-br", {QStringLiteral("pt-br"), QStringLiteral("pt")}),
    Voice("pt", {QStringLiteral("pt")}),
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

TEST(VoiceOrder, UnknownOrNeutralLocaleFallsBackToEnglish) {
    for (const char* locale : {"C", "POSIX", "", "xx_YY.UTF-8", "C.UTF-8"}) {
        const QStringList ids = Ids(OrderVoicesForLocale(kVoices, QLatin1String(locale)));
        EXPECT_EQ(ids.first(), QStringLiteral("en")) << locale;
        EXPECT_EQ(ids.size(), kVoices.size());
    }
}

TEST(VoiceTokens, ItemOutsideTheCollectionFails) {
    test::FakeSpeechEngine engine;
    SpVoice voice(&engine, nullptr);
    const SpObjectTokens tokens = voice.GetVoices();
    EXPECT_EQ(tokens.Count(), 3);
    EXPECT_THROW(tokens.Item(3), Failure);
    EXPECT_THROW(tokens.Item(-1), Failure);
    EXPECT_EQ(tokens.Item(0).info().languages.first().left(2), QStringLiteral("en"));
}

TEST(VoiceTokens, DescriptionIsReadable) {
    const VoiceInfo info{QStringLiteral("gmw/en"),
                         QStringLiteral("English_(Great_Britain)"),
                         {QStringLiteral("en-gb"), QStringLiteral("en")}};
    EXPECT_EQ(SpObjectToken(info).GetDescription(0),
              QStringLiteral("English (Great Britain) [en-gb]"));
}

TEST(VoiceTokens, VoiceObjectNeedsAnEngine) {
    EXPECT_THROW(SpVoice(nullptr, nullptr), Failure);
}

TEST(EspeakVoices, ListsInstalledVoicesInTheSameOrderEveryTime) {
    EspeakEngine engine;
    SpVoice voice(&engine, nullptr);
    const SpObjectTokens first = voice.GetVoices();
    const SpObjectTokens second = voice.GetVoices();
    ASSERT_GT(first.Count(), 10);
    ASSERT_EQ(first.Count(), second.Count());
    QStringList descriptions;
    for (int i = 0; i < first.Count(); ++i) {
        EXPECT_EQ(first.Item(i).info().identifier, second.Item(i).info().identifier);
        EXPECT_FALSE(first.Item(i).GetDescription().isEmpty());
        descriptions << first.Item(i).GetDescription();
    }
    EXPECT_EQ(descriptions.size(), first.Count());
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
