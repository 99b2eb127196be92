#pragma once
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <functional>

#include "engine/core/Log.h"

namespace testsupport {

// Runs fn in a child process whose files may not grow beyond `bytes` (as on a full disk; SIGXFSZ is
// ignored, as the game ignores it, so a write past the limit fails instead of ending the process), and
// returns the numbers fn answered; each is -1 when the child did not answer.
template <std::size_t N>
std::array<int, N> with_file_limit(rlim_t bytes, const std::function<std::array<int, N>()>& fn) {
    std::array<int, N> answer;
    answer.fill(-1);
    int fds[2];
    if (::pipe(fds) != 0) return answer;
    const pid_t pid = ::fork();
    if (pid < 0) return answer;
    if (pid == 0) {
        ::close(fds[0]);
        engine::Log::set_echo(false);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::array<int, N> out = fn();
        const bool sent = ::write(fds[1], out.data(), sizeof out) == static_cast<ssize_t>(sizeof out);
        ::_exit(sent ? 0 : 4);
    }
    ::close(fds[1]);
    if (::read(fds[0], answer.data(), sizeof answer) != static_cast<ssize_t>(sizeof answer)) answer.fill(-1);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return answer;
}

}  // namespace testsupport
