// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "speech/SpeechEngine.h"
#include "support/FakeSpeech.h"
#include "support/Printing.h"

namespace orv {
namespace {

// Builds a voice whose first two fields both take `id`, so the identifier that the checks compare
// is `id` itself; the language list is moved in unchanged.
VoiceInfo MakeVoice(const char* id, QStringList languages) {
    return VoiceInfo{QLatin1String(id), QLatin1String(id), std::move(languages)};
}

// Reduces voices to their identifiers, so that a whole ordering can be compared as one string list
// and a failure prints readable names.
QStringList Ids(const QVector<VoiceInfo>& voices) {
    QStringList ids;
    for (const VoiceInfo& v : voices) ids << v.identifier;
    return ids;
}

// The engine's own order is kept here on purpose: the tests check that only the chosen voice moves
// and that the rest stay in this order. The "en" voice carries the en-gb tag, while "en-us"
// carries the region tag for the United States.
const QVector<VoiceInfo> kVoices = {
    MakeVoice("af", {QStringLiteral("af")}),
    MakeVoice("de", {QStringLiteral("de")}),
    MakeVoice("en-us", {QStringLiteral("en-us"), QStringLiteral("en")}),
    MakeVoice("en", {QStringLiteral("en-gb"), QStringLiteral("en")}),
    MakeVoice("pt-br", {QStringLiteral("pt-br"), QStringLiteral("pt")}),
    MakeVoice("pt", {QStringLiteral("pt")}),
};

// For de_DE only "de" moves to the front; every other voice keeps its place relative to the
// others.
TEST(VoiceOrder, LocaleVoiceComesFirstAndTheOthersKeepTheEnginesOrder) {
    EXPECT_EQ(Ids(OrderVoicesForLocale(kVoices, QStringLiteral("de_DE.UTF-8"))),
              (QStringList{"de", "af", "en-us", "en", "pt-br", "pt"}));
    // A voice of the locale's region beats one of its language alone.
    EXPECT_EQ(Ids(OrderVoicesForLocale(kVoices, QStringLiteral("pt_BR.UTF-8"))).first(),
              QStringLiteral("pt-br"));
    // No voice carries "pt-pt", so the language alone decides, and the bare "pt" voice wins even
    // though "pt-br" also lists "pt".
    EXPECT_EQ(Ids(OrderVoicesForLocale(kVoices, QStringLiteral("pt_PT"))).first(),
              QStringLiteral("pt"));
    // "en-us" wins because of its region tag, even though the "en" voice also lists the "en"
    // language.
    EXPECT_EQ(Ids(OrderVoicesForLocale(kVoices, QStringLiteral("en_US.UTF-8"))).first(),
              QStringLiteral("en-us"));
}

// Each of these locales has no usable language, so the "en" voice comes first rather than "en-us".
TEST(VoiceOrder, UnknownOrNeutralLocaleFallsBackToEnglish) {
    for (const char* locale : {"C", "POSIX", "", "xx_YY.UTF-8", "C.UTF-8"}) {
        const QStringList ids = Ids(OrderVoicesForLocale(kVoices, QLatin1String(locale)));
        EXPECT_EQ(ids.first(), QStringLiteral("en")) << locale;
        // The size check shows that the fallback reorders the list without dropping or repeating a
        // voice.
        EXPECT_EQ(ids.size(), kVoices.size());
    }
}

using test::EngineVoice;

// A description is the engine's display name, a colon, and the voice name with underscores shown
// as spaces. When that name already is the language's name, the language is not repeated;
// otherwise an em dash and the language of the first tag follow.
TEST(VoiceInfo, DescriptionNamesTheEngineAndTheLanguageOnce) {
    using namespace engines;
    EXPECT_EQ(
        EngineVoice(kEspeak, "gmw/en", "English_(Great_Britain)", {"en-gb", "en"}).description(),
        QStringLiteral("espeak-ng: English (Great Britain)"));
    // Named after its language, though Qt spells it "Bangla".
    EXPECT_EQ(EngineVoice(kEspeak, "inc/bn", "Bengali", {"bn"}).description(),
              QStringLiteral("espeak-ng: Bengali"));
    // The name differs from its language's name, so the dash and "English" are added.
    EXPECT_EQ(EngineVoice(kEspeak, "mb/mb-de1-en", "en-german-1", {"en"}).description(),
              QStringLiteral("espeak-ng: en-german-1 \u2014 English"));
    EXPECT_EQ(EngineVoice(kFlite, "flite:slt", "slt", {"en-us"}).description(),
              QStringLiteral("Flite: slt \u2014 English (United States)"));
    EXPECT_EQ(
        EngineVoice(kFestival, "festival:cmu_us_slt_arctic_hts", "cmu_us_slt_arctic_hts", {"en-us"})
            .description(),
        QStringLiteral("Festival: cmu_us_slt_arctic_hts \u2014 English (United States)"));
    // The trailing `false` argument leaves the description in the same form as for the other
    // engines.
    EXPECT_EQ(EngineVoice(kSpeechDispatcher, "speechd:espeak-ng/mb-de1", "espeak-ng/mb-de1",
                          {"de-at"}, false)
                  .description(),
              QStringLiteral("Speech Dispatcher: espeak-ng/mb-de1 \u2014 German (Austria)"));
    // A tag Qt does not know is shown as it is; no language, no dash.
    EXPECT_EQ(EngineVoice(kFlite, "flite:x", "x", {"qqx-zz"}).description(),
              QStringLiteral("Flite: x \u2014 qqx-zz"));
    // With an empty tag list the description stops after the voice name.
    EXPECT_EQ(EngineVoice(kFlite, "flite:x", "x", {}).description(), QStringLiteral("Flite: x"));
}

// espeak-ng, then Flite, Festival and Speech Dispatcher, as the engines are added.
const QVector<VoiceInfo> kEngines = {
    EngineVoice(engines::kEspeak, "gmw/af", "Afrikaans", {"af"}),
    EngineVoice(engines::kEspeak, "gmw/de", "German", {"de"}),
    EngineVoice(engines::kEspeak, "gmw/en", "English_(Great_Britain)", {"en-gb", "en"}),
    EngineVoice(engines::kFlite, "flite:kal", "kal", {"en-us"}),
    EngineVoice(engines::kFlite, "flite:slt", "slt", {"en-us"}),
    EngineVoice(engines::kFestival, "festival:kal_diphone", "kal_diphone", {"en-us"}),
    EngineVoice(engines::kFestival, "festival:cmu_us_slt_arctic_hts", "cmu_us_slt_arctic_hts",
                {"en-us"}),
    EngineVoice(engines::kSpeechDispatcher, "speechd:espeak-ng/fr", "espeak-ng/fr", {"fr"}, false),
};

// Takes the list by value, so the caller's list is left as it was; only voices of `engine` are
// removed.
QVector<VoiceInfo> Without(QVector<VoiceInfo> voices, const QString& engine) {
    voices.removeIf([&](const VoiceInfo& v) { return v.engine == engine; });
    return voices;
}

// Strips the three other engines and keeps espeak-ng's voices, in whatever order `voices` had
// them.
QStringList EspeakIds(const QVector<VoiceInfo>& voices) {
    return Ids(Without(
        Without(Without(voices, QLatin1String(engines::kFlite)), QLatin1String(engines::kFestival)),
        QLatin1String(engines::kSpeechDispatcher)));
}

// For English and neutral locales the Festival HTS voice leads, then "gmw/en", then the rest in
// their listed order. Note that "festival:kal_diphone" stays in its place and is not promoted.
TEST(VoiceOrder, EnglishStartsWithTheMostNaturalVoiceAndTheEnginesFollowInTurn) {
    for (const char* locale : {"C", "en_US.UTF-8", "en_GB.UTF-8", "xx_YY"}) {
        EXPECT_EQ(
            Ids(OrderVoicesForLocale(kEngines, QLatin1String(locale))),
            (QStringList{"festival:cmu_us_slt_arctic_hts", "gmw/en", "gmw/af", "gmw/de",
                         "flite:kal", "flite:slt", "festival:kal_diphone", "speechd:espeak-ng/fr"}))
            << locale;
    }
    // Without Festival, "flite:slt" comes first although "flite:kal" is listed before it.
    const QVector<VoiceInfo> noFestival = Without(kEngines, QLatin1String(engines::kFestival));
    EXPECT_EQ(Ids(OrderVoicesForLocale(noFestival, QStringLiteral("C"))).first(),
              QStringLiteral("flite:slt"));
    // With only espeak-ng left, the first choice falls back to "gmw/en", as in the locale-fallback
    // test above.
    const QVector<VoiceInfo> espeakAlone = Without(noFestival, QLatin1String(engines::kFlite));
    EXPECT_EQ(Ids(OrderVoicesForLocale(espeakAlone, QStringLiteral("C"))).first(),
              QStringLiteral("gmw/en"));
}

TEST(VoiceOrder, OtherLocalesKeepTheirVoiceFirstAndEspeakNgKeepsItsOldOrder) {
    // These are kEngines' first three entries, which are the espeak-ng voices alone.
    const QVector<VoiceInfo> espeakAlone =
        QVector<VoiceInfo>(kEngines.begin(), kEngines.begin() + 3);
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR", "en_US"}) {
        const QVector<VoiceInfo> ordered = OrderVoicesForLocale(kEngines, QLatin1String(locale));
        // Within the full list, espeak-ng's voices must appear in the same relative order they
        // would have if they were ordered on their own.
        EXPECT_EQ(EspeakIds(ordered), Ids(OrderVoicesForLocale(espeakAlone, QLatin1String(locale))))
            << locale;
    }
    // No voice is tagged "de-at", so "gmw/de" wins on the language alone.
    EXPECT_EQ(Ids(OrderVoicesForLocale(kEngines, QStringLiteral("de_AT"))).first(),
              QStringLiteral("gmw/de"));
    // A voice of the locale's language that reads aloud only beats one of
    // another language that could save.
    EXPECT_EQ(Ids(OrderVoicesForLocale(kEngines, QStringLiteral("fr_FR"))).first(),
              QStringLiteral("speechd:espeak-ng/fr"));
}

}  // namespace
}  // namespace orv
