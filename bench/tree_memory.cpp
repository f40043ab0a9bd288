// SPDX-License-Identifier: GPL-3.0-or-later
// The memory a command and every process it starts hold: runs the command,
// adds up the resident memory of it and of all its descendants every 20 ms,
// and writes the largest such sum and the largest single process (as the
// kernel counts it for the whole tree when the command ends) to OUT:
//
//   tree_memory OUT COMMAND [ARGUMENTS...]
//
// OUT gets "together-mb N" and "largest-mb N" lines (MB of 1024 kB). The
// command's own output and exit status pass through. Measures; judges nothing.

#include <dirent.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The parent of a process, from /proc/PID/stat; -1 when it is gone.
pid_t ParentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // The command's name is in parentheses and may hold spaces of its own.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    long parent = -1;
    rest >> state >> parent;
    return static_cast<pid_t>(parent);
}

// Resident memory of a process in kB, from /proc/PID/statm; 0 when gone.
long ResidentKb(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The resident memory of root and all its descendants together, in kB.
long TreeKb(pid_t root) {
    std::map<pid_t, std::vector<pid_t>> children;
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* entry = readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            if (*end != '\0' || pid <= 0) continue;
            children[ParentOf(static_cast<pid_t>(pid))].push_back(static_cast<pid_t>(pid));
        }
        closedir(proc);
    }
    long total = 0;
    std::vector<pid_t> todo{root};
    std::set<pid_t> seen;
    while (!todo.empty()) {
        const pid_t pid = todo.back();
        todo.pop_back();
        if (!seen.insert(pid).second) continue;
        total += ResidentKb(pid);
        for (pid_t child : children[pid]) todo.push_back(child);
    }
    return total;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tree_memory OUT COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("tree_memory: fork");
        return 1;
    }
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("tree_memory: exec");
        _exit(127);
    }
    long together = 0;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) break;
        if (done < 0 && errno != EINTR) {
            std::perror("tree_memory: wait");
            return 1;
        }
        together = std::max(together, TreeKb(child));
        const timespec pause{0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    // ru_maxrss of the waited-for command covers the descendants it waited
    // for: the largest single process of the tree.
    std::fprintf(out, "together-mb %.1f\nlargest-mb %.1f\n", together / 1024.0,
                 usage.ru_maxrss / 1024.0);
    std::fclose(out);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
