/*
 * Accepts clients on a loopback port, opens one server connection for each, and copies bytes both
 * ways from a single thread that polls all sockets. The test's thread talks to it through atomics:
 * arma sets the cut, the relay thread clears it when it strikes and counts it in cortes. The
 * connection list belongs to the relay thread until the destructor has joined it, so it needs no
 * lock.
 */
#pragma once

// A TCP relay between libpq and a server that can cut a connection at its COMMIT: once armed, the first client
// message that holds "COMMIT" ends both sides of its connection, either right after the message was passed on
// (the server runs the COMMIT; its answer never arrives) or instead of passing it on (the server never sees it).

#include <QString>
#include <QUrl>
#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class ProxyCorte
{
public:
    enum Corte { Nenhum, DepoisDoCommit, AntesDoCommit };

    // Port 0 lets the system choose, and getsockname reads the choice back. The thread starts
    // last, when the socket, port and pipe it uses are ready.
    explicit ProxyCorte(int portaServidor)
        : m_portaServidor(portaServidor)
    {
        m_escuta = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t n = sizeof a;
        if (m_escuta < 0 || bind(m_escuta, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(m_escuta, 16) != 0
            || getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            throw std::runtime_error("relay: no listening socket");
        m_porta = ntohs(a.sin_port);
        if (pipe(m_aviso) != 0)
            throw std::runtime_error("relay: no pipe");
        m_thread = std::thread([this] { roda(); });
    }
    ~ProxyCorte()
    {
        // The flag is set before the byte wakes poll, so the loop sees it on waking. Descriptors
        // are closed only after the join, when the thread can no longer use them.
        m_fim = true;
        [[maybe_unused]] const auto w = write(m_aviso[1], "x", 1);
        m_thread.join();
        for (const Par &p : m_pares) {
            close(p.cliente);
            close(p.servidor);
        }
        close(m_escuta);
        close(m_aviso[0]);
        close(m_aviso[1]);
    }
    int porta() const { return m_porta; }
    // The URL of the server's, login and database as given, through the relay.
    QString url(const QUrl &servidor) const
    {
        return QStringLiteral("postgresql://%1:%2@127.0.0.1:%3%4?sslmode=disable&gssencmode=disable")
            .arg(QString::fromUtf8(QUrl::toPercentEncoding(servidor.userName())),
                 QString::fromUtf8(QUrl::toPercentEncoding(servidor.password())))
            .arg(m_porta)
            .arg(servidor.path());
    }
    // The next COMMIT is cut so.
    void arma(Corte c) { m_corte = c; }
    // Cuts made so far.
    int cortes() const { return m_cortes; }

private:
    struct Par
    {
        int cliente, servidor;
    };

    void roda()
    {
        char buf[65536];
        while (!m_fim) {
            // Rebuilt on each pass: pair i sits at 2 + 2i for the client and 3 + 2i for the
            // server, so pair 1 uses entries 4 and 5.
            std::vector<pollfd> fds {{m_escuta, POLLIN, 0}, {m_aviso[0], POLLIN, 0}};
            for (const Par &p : m_pares) {
                fds.push_back({p.cliente, POLLIN, 0});
                fds.push_back({p.servidor, POLLIN, 0});
            }
            if (poll(fds.data(), fds.size(), 1000) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                const int c = accept(m_escuta, nullptr, nullptr);
                if (c >= 0) {
                    const int s = socket(AF_INET, SOCK_STREAM, 0);
                    sockaddr_in a {};
                    a.sin_family = AF_INET;
                    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                    a.sin_port = htons(uint16_t(m_portaServidor));
                    if (connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
                        m_pares.push_back({c, s});
                    } else {
                        close(c);
                        close(s);
                    }
                }
                // fds has no entries for the new pair, so going on would index past its end. Data
                // already waiting is reported again by the next poll.
                continue; // the list changed
            }
            std::vector<size_t> fechar;
            for (size_t i = 0; i < m_pares.size(); ++i) {
                const Par p = m_pares[i];
                bool fecha = false;
                if (fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)) {
                    const ssize_t n = read(p.cliente, buf, sizeof buf);
                    if (n <= 0) {
                        fecha = true;
                    } else {
                        // Read once, so that a call to arma in between cannot make the tests below
                        // disagree.
                        const Corte corte = m_corte;
                        // memmem takes a length, which matters because protocol messages contain
                        // zero bytes.
                        const bool commit = corte != Nenhum && memmem(buf, size_t(n), "COMMIT", 6) != nullptr;
                        if (!(commit && corte == AntesDoCommit))
                            fecha = !envia(p.servidor, buf, size_t(n));
                        if (commit) {
                            // Disarms itself, so each arma cuts one connection at most. The count
                            // rises shortly before the sockets are closed below.
                            m_corte = Nenhum;
                            ++m_cortes;
                            fecha = true;
                        }
                    }
                }
                // Skipped after a cut, so an answer that is already waiting does not reach the
                // client.
                if (!fecha && (fds[3 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR))) {
                    const ssize_t n = read(p.servidor, buf, sizeof buf);
                    fecha = n <= 0 || !envia(p.cliente, buf, size_t(n));
                }
                if (fecha)
                    fechar.push_back(i);
            }
            // Erased from the back so that the remaining indexes stay valid: with 0 and 2 to
            // close, removing 0 first would move 2 to 1.
            for (auto it = fechar.rbegin(); it != fechar.rend(); ++it) {
                close(m_pares[*it].cliente);
                close(m_pares[*it].servidor);
                m_pares.erase(m_pares.begin() + long(*it));
            }
        }
    }
    static bool envia(int fd, const char *p, size_t n)
    {
        while (n > 0) {
            // send may take only part: of 1000 bytes with 600 accepted, 400 remain for the next
            // turn. MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would
            // end the process.
            const ssize_t k = send(fd, p, n, MSG_NOSIGNAL);
            if (k <= 0)
                return false;
            p += k;
            n -= size_t(k);
        }
        return true;
    }

    int m_portaServidor;
    int m_escuta = -1;
    int m_porta = 0;
    // Read end, polled by the thread, then write end, used by the destructor.
    int m_aviso[2] {-1, -1};
    std::atomic<bool> m_fim {false};
    std::atomic<Corte> m_corte {Nenhum};
    std::atomic<int> m_cortes {0};
    std::vector<Par> m_pares;
    std::thread m_thread;
};
