#pragma once
// A phone on loopback for the flood benchmarks, in a process of its own so
// that its copy of the flood and the replies it reads are not the program's
// memory: it connects to the main window's server, writes the whole flood as
// fast as the server takes it and reads every reply. The program counts the
// requests its server hands on.

#include "remote/sockethelper.h"
#include "settings/globals.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the event loop until `done` holds or `ms` have passed; whether it holds.
template <class F>
bool runUntil(F done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return done();
}

inline void runFor(int ms)
{
    runUntil([] { return false; }, ms);
}

class FloodClient
{
public:
    // Starts the phone's process; `flood` may be let go once this returns.
    explicit FloodClient(const QByteArray& flood)
    {
        m_counting = QObject::connect(socketHelper, &SocketHelper::socketHelperSendData,
                                      [this](const QVariantMap&) { ++m_handled; });
        const quint16 port = socketHelper->serverPort();
        m_pid = ::fork();
        if (m_pid == 0)
            phone(port, flood.constData(), std::size_t(flood.size()));   // never returns
    }
    ~FloodClient()
    {
        QObject::disconnect(m_counting);
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    FloodClient(const FloodClient&) = delete;
    FloodClient& operator=(const FloodClient&) = delete;

    // Requests the server has handed on since the phone started.
    int handled() const { return m_handled; }

private:
    // The child: only system calls on memory it already has, since the
    // threads of the program it was forked from may hold any lock.
    [[noreturn]] static void phone(quint16 port, const char* flood, std::size_t size)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ::_exit(1);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        static char replies[65536];
        std::size_t written = 0;
        for (;;) {
            pollfd p{fd, short(POLLIN | (written < size ? POLLOUT : 0)), 0};
            if (::poll(&p, 1, -1) < 0)
                continue;
            if (p.revents & POLLIN) {
                const ssize_t n = ::read(fd, replies, sizeof replies);
                if (n == 0)
                    ::_exit(0);   // the server has gone
            }
            if ((p.revents & POLLOUT) && written < size) {
                const ssize_t n = ::write(fd, flood + written, size - written);
                if (n > 0)
                    written += std::size_t(n);
            }
            if (p.revents & (POLLERR | POLLHUP))
                ::_exit(0);
        }
    }

    pid_t m_pid = -1;
    int m_handled = 0;
    QMetaObject::Connection m_counting;
};
