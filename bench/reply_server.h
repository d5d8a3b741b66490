/*
 * Listens on a loopback port and hands the socket to an acceptor thread, which gives each
 * connection a detached thread of its own. That thread gathers a whole request, drops it from its
 * buffer and sends a copy of the stored reply, headers included. The mutex guards the reply alone,
 * so setReply can swap it between requests while connections stay open.
 */
#pragma once

#include <QByteArray>

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A loopback HTTP/1.1 server on its own thread that answers every request with
// the same XML reply, keeping connections open: the network side of a read
// costs the window nothing, so a benchmark sees only the client's own work.
class ReplyServer {
public:
    ReplyServer()
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 8);
        // The port was left at 0, so the kernel picks a free one, read back here.
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        boundPort = ntohs(address.sin_port);
        acceptor = std::thread([this] { acceptLoop(); });
    }
    ~ReplyServer()
    {
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        acceptor.join();
    }

    int port() const { return boundPort; }

    void setReply(const QByteArray& xml)
    {
        const std::lock_guard lock(mutex);
        reply = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
            + QByteArray::number(xml.size()) + "\r\n\r\n" + xml;
    }

private:
    void acceptLoop()
    {
        while (!stopping) {
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection < 0)
                return;
            std::thread([this, connection] { serve(connection); }).detach();
        }
    }

    void serve(int connection)
    {
        // Without Nagle's delay the tail of a reply goes out at once, not adding to the measured
        // read.
        const int on = 1;
        ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::string buffer;
        char chunk[65536];
        while (true) {
            const auto headEnd = buffer.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                std::size_t length = 0;
                const auto field = buffer.find("Content-Length:");
                if (field != std::string::npos && field < headEnd)
                    length = std::stoul(buffer.substr(field + 15));
                // With the blank line found at 200 and a length of 500, the request is complete at
                // 704 bytes; bytes beyond that stay as the start of the next one.
                if (buffer.size() >= headEnd + 4 + length) {
                    buffer.erase(0, headEnd + 4 + length);
                    QByteArray answer;
                    {
                        // QByteArray shares its data, so the lock is held briefly and never during
                        // a send.
                        const std::lock_guard lock(mutex);
                        answer = reply;
                    }
                    for (qsizetype sent = 0; sent < answer.size();) {
                        // One send may take only part of a large reply. MSG_NOSIGNAL turns a
                        // closed peer into an error instead of a SIGPIPE that would end the
                        // process.
                        const ssize_t wrote = ::send(connection, answer.constData() + sent, answer.size() - sent, MSG_NOSIGNAL);
                        if (wrote <= 0)
                            break;
                        sent += wrote;
                    }
                    continue;
                }
            }
            const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
            if (got <= 0)
                break;
            buffer.append(chunk, std::size_t(got));
        }
        ::close(connection);
    }

    int listener = -1;
    int boundPort = 0;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    QByteArray reply;
    std::thread acceptor;
};
