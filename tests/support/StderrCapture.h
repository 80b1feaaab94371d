#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <unistd.h>

namespace quillet::test {

// What the program writes to a standard stream (standard error, standard output) while
// it lives.
class StreamCapture {
public:
    explicit StreamCapture(std::FILE *stream) : m_stream(stream)
    {
        std::fflush(m_stream);
        m_saved = dup(fileno(m_stream));
        m_file = std::tmpfile();
        dup2(fileno(m_file), fileno(m_stream));
    }
    ~StreamCapture() { restore(); }
    StreamCapture(const StreamCapture &) = delete;
    StreamCapture &operator=(const StreamCapture &) = delete;

    QString text()
    {
        restore();
        std::rewind(m_file);
        QByteArray bytes;
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            bytes.append(buffer, qsizetype(got));
        return QString::fromUtf8(bytes);
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(m_stream);
        dup2(m_saved, fileno(m_stream));
        close(m_saved);
        m_saved = -1;
    }
    std::FILE *m_stream;
    int m_saved = -1;
    std::FILE *m_file = nullptr;
};

// What the batch print writes to standard error while it lives.
class StderrCapture : public StreamCapture {
public:
    StderrCapture() : StreamCapture(stderr) {}
};

// What the batch check writes to standard output while it lives.
class StdoutCapture : public StreamCapture {
public:
    StdoutCapture() : StreamCapture(stdout) {}
};

} // namespace quillet::test
