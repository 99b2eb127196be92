#pragma once
// Starting the game's executable from outside, for the benchmarks that time it as a whole process.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct Run {
    double seconds = 0;              // exec to exit
    double first_frame_seconds = -1;  // exec to the first frame shown (when asked for), else -1
    double cpu_seconds = 0;           // processor time of the whole process, every thread
    long max_rss_kb = 0;
    int status = -1;
};

// Runs `exe` with `args` and `env` added to this process's environment, its output thrown away. With
// `first_frame_scene` set (empty for the first frame of all), the program reports through a pipe when it
// has shown its first frame of that scene (BR_FIRST_FRAME_FD), and the run times exec to that moment.
inline Run run(const std::string& exe, std::vector<std::string> args, std::vector<std::string> env = {},
               const std::string* first_frame_scene = nullptr) {
    int pipe_fds[2] = {-1, -1};
    if (first_frame_scene && ::pipe2(pipe_fds, O_CLOEXEC) == 0) {
        // The write end passes to the child under a number of its own, without close-on-exec.
        env.push_back("BR_FIRST_FRAME_FD=9");
        if (!first_frame_scene->empty()) env.push_back("BR_FIRST_FRAME_SCENE=" + *first_frame_scene);
    }
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    if (pipe_fds[1] >= 0) posix_spawn_file_actions_adddup2(&fa, pipe_fds[1], 9);
    Run r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid;
    const int spawned = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (pipe_fds[1] >= 0) ::close(pipe_fds[1]);
    if (spawned != 0) {
        if (pipe_fds[0] >= 0) ::close(pipe_fds[0]);
        return r;
    }
    if (pipe_fds[0] >= 0) {
        char c = 0;
        if (::read(pipe_fds[0], &c, 1) == 1)
            r.first_frame_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ::close(pipe_fds[0]);
    }
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    auto sec = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    r.cpu_seconds = sec(ru.ru_utime) + sec(ru.ru_stime);
    r.max_rss_kb = ru.ru_maxrss;
    r.status = status;
    return r;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

inline Spread spread(std::vector<double> v) {
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.min = v.front();
    s.max = v.back();
    s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    return s;
}

}  // namespace bench
