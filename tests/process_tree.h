#pragma once
// A process and every live process below it (its children, theirs, and so on), read from /proc,
// for the tests and the benchmarks that watch the browser engine's processes. A zombie, which
// has ended and holds no memory, is left out.
//
//   processTree(getpid())   // {this process, the engine's zygotes, the renderers they forked}

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace testing_processes {

// The parent of a live process; -1 for a zombie or a process that has gone.
inline int liveParentOf(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    // "pid (name) state parent ...": the name may hold spaces and parentheses of its own.
    const auto nameEnd = text.rfind(')');
    char state = 0;
    int parent = -1;
    if (nameEnd == std::string::npos ||
        std::sscanf(text.c_str() + nameEnd + 1, " %c %d", &state, &parent) != 2 || state == 'Z')
        return -1;
    return parent;
}

// The root first, then the processes below it.
inline std::vector<int> processTree(int root) {
    const auto holds = [](const std::vector<int>& pids, int pid) {
        return std::find(pids.begin(), pids.end(), pid) != pids.end();
    };
    std::vector<int> tree{root};
    for (bool grown = true; grown;) {
        grown = false;
        std::error_code error;
        for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
             entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            if (!std::all_of(name.begin(), name.end(),
                             [](unsigned char c) { return std::isdigit(c); }))
                continue;
            const int pid = std::stoi(name);
            if (!holds(tree, pid) && holds(tree, liveParentOf(pid))) {
                tree.push_back(pid);
                grown = true;
            }
        }
    }
    return tree;
}

} // namespace testing_processes
