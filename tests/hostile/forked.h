// Runs a body in a forked child with a time limit and collects the lines it writes to a pipe, so
// that a crash, a hang or an exit by a sanitizer is reported against the last line written.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ozkhostile {

struct ChildRun {
    std::vector<std::string> lines;
    int status = 0;  // as waitpid gives it
    bool ok() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    // How the child ended when it did not exit normally ("" when it did).
    std::string ending() const {
        if (WIFSIGNALED(status))
            return WTERMSIG(status) == SIGALRM ? "hung" : "crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
        if (!ok()) return "exited with status " + std::to_string(WEXITSTATUS(status));
        return "";
    }
};

// body(say) runs in the child; say(line) sends one line to the parent.
template <class Body>
ChildRun runForked(unsigned seconds, Body body) {
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0) {
        run.lines.push_back("FAIL pipe failed");
        return run;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        alarm(seconds);
        auto say = [&](const std::string& line) {
            const std::string s = line + "\n";
            if (write(fds[1], s.data(), s.size()) < 0) _exit(3);
        };
        body(say);
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    close(fds[0]);
    waitpid(pid, &run.status, 0);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        run.lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return run;
}

}  // namespace ozkhostile
