// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "speech/VoiceChoice.h"
#include "support/FakeSpeech.h"
#include "support/Printing.h"

namespace orv {
namespace {

using test::EngineVoice;

// As the window lists them under the C locale: Festival's HTS voice first,
// espeak-ng's then in the order they had alone (gmw/en, gmw/af, gmw/de).
VoiceList ListedForC() {
    return VoiceList(OrderVoicesForLocale(
        {EngineVoice(engines::kEspeak, "gmw/af", "Afrikaans", {"af"}),
         EngineVoice(engines::kEspeak, "gmw/de", "German", {"de"}),
         EngineVoice(engines::kEspeak, "gmw/en", "English_(Great_Britain)", {"en-gb", "en"}),
         EngineVoice(engines::kFestival, "festival:cmu_us_slt_arctic_hts", "cmu_us_slt_arctic_hts",
                     {"en-us"}),
         EngineVoice(engines::kSpeechDispatcher, "speechd:espeak-ng/de", "espeak-ng/de", {"de"},
                     false)},
        QStringLiteral("C")));
}

QString Chosen(const VoiceList& voices, int index) {
    return index < 0 ? QStringLiteral("(none)") : voices.at(index).identifier;
}

TEST(RememberedVoice, OldSettingsChooseTheSameEspeakNgVoiceAndNothingStoredTheFirst) {
    const VoiceList voices = ListedForC();
    ASSERT_EQ(voices.at(0).identifier, QStringLiteral("festival:cmu_us_slt_arctic_hts"));
    const auto remembered = [&](const char* id, std::optional<int> index) {
        return Chosen(voices, RememberedVoice(voices, QLatin1String(id), index));
    };
    // An identifier, bare or with espeak-ng's prefix, whatever index beside it.
    EXPECT_EQ(remembered("gmw/de", 0), QStringLiteral("gmw/de"));
    EXPECT_EQ(remembered("espeak-ng:gmw/de", std::nullopt), QStringLiteral("gmw/de"));
    EXPECT_EQ(remembered("speechd:espeak-ng/de", 2), QStringLiteral("speechd:espeak-ng/de"));
    // An index alone counts espeak-ng's voices as they were listed.
    EXPECT_EQ(remembered("", 0), QStringLiteral("gmw/en"));
    EXPECT_EQ(remembered("", 2), QStringLiteral("gmw/de"));
    EXPECT_EQ(remembered("", 3), QStringLiteral("(none)"));
    EXPECT_EQ(remembered("", -1), QStringLiteral("(none)"));
    // Nothing stored, or a voice that is gone: the list's first.
    EXPECT_EQ(remembered("", std::nullopt), QStringLiteral("festival:cmu_us_slt_arctic_hts"));
    EXPECT_EQ(remembered("flite:gone", 1), QStringLiteral("festival:cmu_us_slt_arctic_hts"));
    EXPECT_EQ(RememberedVoice(VoiceList({}), QString(), std::nullopt), -1);
}

TEST(SavableVoiceFor, TakesTheSameTagThenTheSameLanguageThenTheFirstThatCanSave) {
    using namespace engines;
    const VoiceList voices({
        EngineVoice(kSpeechDispatcher, "speechd:a", "a", {"de-at"}, false),
        EngineVoice(kEspeak, "gmw/en", "English", {"en-gb"}),
        EngineVoice(kEspeak, "gmw/de", "German", {"de"}),
        EngineVoice(kFlite, "flite:de-at", "x", {"de-at"}),
        EngineVoice(kSpeechDispatcher, "speechd:b", "b", {"de-ch"}, false),
        EngineVoice(kSpeechDispatcher, "speechd:c", "c", {"fr"}, false),
    });
    EXPECT_EQ(Chosen(voices, SavableVoiceFor(voices, 0)), QStringLiteral("flite:de-at"));
    EXPECT_EQ(Chosen(voices, SavableVoiceFor(voices, 4)), QStringLiteral("gmw/de"));
    EXPECT_EQ(Chosen(voices, SavableVoiceFor(voices, 5)), QStringLiteral("gmw/en"));
    const VoiceList aloudOnly({EngineVoice(kSpeechDispatcher, "speechd:a", "a", {"de"}, false)});
    EXPECT_EQ(SavableVoiceFor(aloudOnly, 0), -1);
}

}  // namespace
}  // namespace orv
