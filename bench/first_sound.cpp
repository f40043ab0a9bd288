// SPDX-License-Identifier: GPL-3.0-or-later
// How long a command takes from its start to its first sound: records the
// sound server's sink monitor with parec, waits for a moment of silence,
// starts the command (in a process group of its own, its output thrown
// away), and prints the milliseconds from that start to the first sample
// louder than the threshold; then ends the command and the recording.
// The recording's own delay is in every figure alike, so figures of two
// commands compare; alone, a figure is a little late.
//
//   first_sound SINK COMMAND [ARGUMENTS...]
//
// Prints -1 and exits 1 when no sound came within a minute.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 22050;
// About -50 dB: well above the null sink's silence, well below speech.
constexpr int kThreshold = 100;
constexpr int kQuietMs = 300;
constexpr int kTimeoutMs = 60000;

// Starts a program with its standard output going to out (-1: nowhere) in
// a process group of its own; 0 when it could not.
pid_t Spawn(const std::vector<std::string>& command, int out) {
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    if (out >= 0) {
        posix_spawn_file_actions_adddup2(&files, out, 1);
        posix_spawn_file_actions_addclose(&files, out);
    } else {
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &files, &attributes, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// Ends a process group: politely, then for sure.
void End(pid_t pid) {
    if (pid <= 0) return;
    kill(-pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            kill(-pid, SIGKILL);  // what the group leader left behind
            return;
        }
        usleep(10000);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

double MsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_sound SINK COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 1;
    const std::string device = std::string("--device=") + argv[1] + ".monitor";
    const pid_t recorder =
        Spawn({"parec", device, "--raw", "--format=s16le", "--rate=" + std::to_string(kRate),
               "--channels=1", "--latency-msec=10"},
              pipeFds[1]);
    close(pipeFds[1]);
    if (recorder == 0) {
        std::fprintf(stderr, "first_sound: parec could not be started\n");
        return 1;
    }
    const int in = pipeFds[0];
    std::vector<std::int16_t> samples(kRate);
    pid_t command = 0;
    Clock::time_point started;
    const Clock::time_point begun = Clock::now();
    long quiet = 0;  // samples of silence in a row before the start
    double firstMs = -1;
    char carry[2];
    std::size_t carried = 0;
    while (firstMs < 0 && MsBetween(begun, Clock::now()) < kTimeoutMs) {
        pollfd wait{in, POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0) continue;
        auto* bytes = reinterpret_cast<char*>(samples.data());
        std::size_t have = carried;
        for (std::size_t i = 0; i < carried; ++i) bytes[i] = carry[i];
        const ssize_t got = read(in, bytes + have, samples.size() * 2 - have);
        const Clock::time_point arrived = Clock::now();
        if (got <= 0) break;
        have += static_cast<std::size_t>(got);
        const std::size_t count = have / 2;
        carried = have % 2;
        for (std::size_t i = 0; i < carried; ++i) carry[i] = bytes[count * 2 + i];
        for (std::size_t i = 0; i < count; ++i) {
            const bool loud = std::abs(samples[i]) > kThreshold;
            if (command == 0) {
                quiet = loud ? 0 : quiet + 1;
                continue;
            }
            if (loud) {
                // The chunk's last sample is the one just recorded; this one
                // came as many samples earlier as stand after it.
                const double back = 1000.0 * static_cast<double>(count - i) / kRate;
                firstMs = std::max(0.0, MsBetween(started, arrived) - back);
                break;
            }
        }
        if (command == 0 && quiet >= static_cast<long>(kRate) * kQuietMs / 1000) {
            started = Clock::now();
            command = Spawn(std::vector<std::string>(argv + 2, argv + argc), -1);
            if (command == 0) {
                std::fprintf(stderr, "first_sound: %s could not be started\n", argv[2]);
                break;
            }
        }
    }
    End(command);
    End(recorder);
    close(in);
    std::printf("%.1f\n", firstMs);
    return firstMs < 0 ? 1 : 0;
}
