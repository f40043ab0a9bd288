// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the total playing time in seconds of the MP3 files given, counted
// from their MPEG audio frames (decoding hours of audio only to measure it
// would take minutes). The encoder's info frame, which holds no sound, is
// not counted.
//
//   mp3_duration FILE.mp3...

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

struct Frame {
    int bytes = 0;
    int samples = 0;
    int sampleRate = 0;
};

// The frame whose header starts at p, or a frame of 0 bytes.
Frame ReadHeader(const unsigned char* p) {
    static const int kBitrates[2][16] = {
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},  // MPEG-1
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},      // MPEG-2, 2.5
    };
    static const int kRates[3] = {44100, 48000, 32000};
    Frame frame;
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return frame;
    const int version = (p[1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = (p[1] >> 1) & 3;    // 1: layer III
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    if (version == 1 || layer != 1 || rateIndex == 3) return frame;
    const bool mpeg1 = version == 3;
    const int bitrate = kBitrates[mpeg1 ? 0 : 1][bitrateIndex] * 1000;
    if (bitrate == 0) return frame;
    frame.sampleRate = kRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    frame.samples = mpeg1 ? 1152 : 576;
    frame.bytes = (mpeg1 ? 144 : 72) * bitrate / frame.sampleRate + padding;
    return frame;
}

// Seconds of sound in one file, or -1 when it holds no MPEG audio.
double Duration(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::size_t at = 0;
    // An ID3v2 tag in front: its size is in 7-bit bytes.
    if (data.size() >= 10 && std::memcmp(data.data(), "ID3", 3) == 0) {
        at = 10 + ((std::size_t(data[6]) << 21) | (std::size_t(data[7]) << 14) |
                   (std::size_t(data[8]) << 7) | std::size_t(data[9]));
    }
    double seconds = 0;
    bool first = true;
    int frames = 0;
    while (at + 4 <= data.size()) {
        const Frame frame = ReadHeader(&data[at]);
        if (frame.bytes == 0) {
            if (frames > 0) break;  // trailing tag
            ++at;                   // look for the first frame
            continue;
        }
        const std::size_t end = std::min(data.size(), at + std::size_t(frame.bytes));
        const bool info = first && (std::search(data.begin() + long(at), data.begin() + long(end),
                                                "Xing", "Xing" + 4) != data.begin() + long(end) ||
                                    std::search(data.begin() + long(at), data.begin() + long(end),
                                                "Info", "Info" + 4) != data.begin() + long(end));
        if (!info) seconds += double(frame.samples) / frame.sampleRate;
        first = false;
        ++frames;
        at += std::size_t(frame.bytes);
    }
    return frames > 0 ? seconds : -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mp3_duration FILE.mp3...\n");
        return 2;
    }
    double total = 0;
    for (int i = 1; i < argc; ++i) {
        const double seconds = Duration(argv[i]);
        if (seconds < 0) {
            std::fprintf(stderr, "mp3_duration: %s holds no MPEG audio\n", argv[i]);
            return 1;
        }
        total += seconds;
    }
    std::printf("%.2f\n", total);
    return 0;
}
