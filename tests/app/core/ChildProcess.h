#pragma once
// Runs a piece of the program in a child process that is expected to end the process itself,
// and collects how it ended and what it wrote to its error stream.
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>

namespace apptest {

struct ChildEnd {
    bool exited = false;   // false: killed by a signal, or not started
    int exitCode = -1;
    std::string errorOutput;
};

// `body` runs in the child; when it returns, the child exits with 7, a code the program does
// not use.
inline ChildEnd RunInChild(const std::function<void()>& body)
{
    ChildEnd end;
    int output[2];
    if (pipe(output) != 0)
        return end;
    const pid_t child = fork();
    if (child < 0) {
        close(output[0]);
        close(output[1]);
        return end;
    }
    if (child == 0) {
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        body();
        _exit(7);
    }
    close(output[1]);
    char buffer[512];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        end.errorOutput.append(buffer, static_cast<std::size_t>(got));
    close(output[0]);
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        end.exited = true;
        end.exitCode = WEXITSTATUS(status);
    }
    return end;
}

}
