// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the espeak-ng words per minute that the program speaks at for a
// rate of -10..10, so the bare espeak-ng of the export benchmark speaks at
// exactly the same speed.
//
//   words_per_minute RATE

#include <cstdio>
#include <cstdlib>

#include "speech/EspeakEngine.h"

int main(int argc, char* argv[]) {
    char* end = nullptr;
    const long rate = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc != 2 || *argv[1] == '\0' || *end != '\0' || rate < -10 || rate > 10) {
        std::fprintf(stderr, "usage: words_per_minute RATE (-10..10)\n");
        return 2;
    }
    std::printf("%d\n", orv::EspeakEngine::WordsPerMinute(static_cast<int>(rate)));
    return 0;
}
