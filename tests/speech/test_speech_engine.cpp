// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "speech/SpeechEngine.h"
#include "support/Printing.h"

namespace orv {
namespace {

VoiceInfo MakeVoice(const char* id, QStringList languages) {
    return VoiceInfo{QLatin1String(id), QLatin1String(id), std::move(languages)};
}

QStringList Ids(const QVector<VoiceInfo>& voices) {
    QStringList ids;
    for (const VoiceInfo& v : voices) ids << v.identifier;
    return ids;
}

const QVector<VoiceInfo> kVoices = {
    MakeVoice("af", {QStringLiteral("af")}),
    MakeVoice("de", {QStringLiteral("de")}),
    MakeVoice("en-us", {QStringLiteral("en-us"), QStringLiteral("en")}),
    MakeVoice("en", {QStringLiteral("en-gb"), QStringLiteral("en")}),
    MakeVoice("pt-br", {QStringLiteral("pt-br"), QStringLiteral("pt")}),
    MakeVoice("pt", {QStringLiteral("pt")}),
};

TEST(VoiceOrder, LocaleVoiceComesFirstAndTheOthersKeepTheEnginesOrder) {
    EXPECT_EQ(Ids(OrderVoicesForLocale(kVoices, QStringLiteral("de_DE.UTF-8"))),
              (QStringList{"de", "af", "en-us", "en", "pt-br", "pt"}));
    // A voice of the locale's region beats one of its language alone.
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

TEST(VoiceInfo, DescriptionIsReadable) {
    const VoiceInfo info{QStringLiteral("gmw/en"),
                         QStringLiteral("English_(Great_Britain)"),
                         {QStringLiteral("en-gb"), QStringLiteral("en")}};
    EXPECT_EQ(info.description(), QStringLiteral("English (Great Britain) [en-gb]"));
}

}  // namespace
}  // namespace orv
