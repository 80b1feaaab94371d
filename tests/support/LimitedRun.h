#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quillet::test {

struct LimitedResult {
    int exitCode = -1;        // -1: killed by a signal or by the time limit
    bool timedOut = false;
    qint64 elapsedMs = 0;
    long peakKb = 0;          // the child's peak resident size
    QByteArray errors;        // what it wrote to standard error
};

// Runs a program in a child process whose address space is limited (0: no limit) and
// kills it after timeoutMs. The limit is set between fork and exec, so only the child
// is bound by it.
inline LimitedResult runLimited(const QString &program, const QStringList &arguments,
                                rlim_t addressSpaceBytes, int timeoutMs)
{
    LimitedResult result;
    std::vector<QByteArray> storage{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &bytes : storage)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);

    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0)
        return result;
    QElapsedTimer clock;
    clock.start();
    const pid_t child = ::fork();
    if (child == 0) {
        if (addressSpaceBytes > 0) {
            const rlimit limit{addressSpaceBytes, addressSpaceBytes};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::dup2(errorPipe[1], STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errorPipe[1]);
    ::fcntl(errorPipe[0], F_SETFL, O_NONBLOCK);
    int status = 0;
    rusage usage{};
    for (;;) {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(errorPipe[0], buffer, sizeof buffer)) > 0)
            result.errors.append(buffer, got);
        if (::wait4(child, &status, WNOHANG, &usage) == child)
            break;
        if (clock.elapsed() > timeoutMs && !result.timedOut) {
            result.timedOut = true;
            ::kill(child, SIGKILL);
        }
        ::usleep(10000);
    }
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(errorPipe[0], buffer, sizeof buffer)) > 0)
        result.errors.append(buffer, got);
    ::close(errorPipe[0]);
    result.elapsedMs = clock.elapsed();
    result.peakKb = usage.ru_maxrss;
    if (WIFEXITED(status) && !result.timedOut)
        result.exitCode = WEXITSTATUS(status);
    return result;
}

} // namespace quillet::test
