#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// A local socket either accepts at once or not at all; the bound is for a
// machine under load.
constexpr int connectMs = 2000;

// Where the socket and its lock live: the user's runtime folder (private to
// them, emptied at logout) when there is one, else the temporary folder.
QString socketFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    return QDir::tempPath();
}

} // namespace

QString SingleInstance::serverName(const QString& user, const QString& settingsFile)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(user.toUtf8());
    hash.addData(QByteArrayView("\n", 1));
    hash.addData(QDir::cleanPath(QDir(settingsFile).absolutePath()).toUtf8());
    return QStringLiteral("vardeno-") + QString::fromLatin1(hash.result().toHex().left(24));
}

QString SingleInstance::currentUser()
{
#ifdef Q_OS_UNIX
    return QStringLiteral("uid:") + QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
#endif
}

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name(QDir(socketFolder()).filePath(std::move(name)))
{
    // Only this user may connect.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath() const { return server.isListening() ? server.fullServerName() : QString(); }

SingleInstance::Start SingleInstance::start(int ackMs)
{
#ifdef Q_OS_MACOS
    Q_UNUSED(ackMs);
    // Launch Services starts Vardeno once and activates the running one.
    return Start::first;
#else
    Asked asked = askRunning(ackMs);
    if (asked == Asked::nobody) {
        // Two starts at the same moment: the lock lets one of them check again
        // and take the name; the other then finds it answered. A lock left by
        // a crashed start is taken over (QLockFile checks its process).
        QLockFile lock(name + QStringLiteral(".lock"));
        lock.tryLock(connectMs);
        asked = askRunning(ackMs);
        if (asked == Asked::nobody)
            return listen() ? Start::first : Start::alone;
    }
    return asked == Asked::answered ? Start::raisedOther : Start::alone;
#endif
}

SingleInstance::Asked SingleInstance::askRunning(int ackMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    // A missing socket, or one left by a crashed run, is refused at once.
    if (!socket.waitForConnected(connectMs))
        return Asked::nobody;
    socket.write(raiseMessage);
    socket.waitForBytesWritten(connectMs);
    // The running instance answers from its event loop, which may still be
    // building its window.
    QByteArray reply;
    const QDeadlineTimer deadline(ackMs);
    while (!reply.contains('\n') && !deadline.hasExpired()) {
        const bool more = socket.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
        reply += socket.readAll();
        if (!more && socket.state() != QLocalSocket::ConnectedState)
            break;
    }
    reply += socket.readAll();
    // Listening without answering: stuck, or not Vardeno. Its name is left alone.
    return reply.startsWith(acknowledgement) ? Asked::answered : Asked::silent;
}

bool SingleInstance::listen()
{
    if (server.listen(name))
        return true;
    // Nobody answered on the name: whatever is there (the socket of a killed
    // run, any file) is in the way and goes.
    QLocalServer::removeServer(name);
    if (server.listen(name))
        return true;
    qWarning("Vardeno runs without the single-instance check: %s", qUtf8Printable(server.errorString()));
    return false;
}

void SingleInstance::answer()
{
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const QPointer<QLocalSocket> guard(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, guard] {
            if (!guard || !guard->canReadLine())
                return;
            const QByteArray line = guard->readLine(64);
            if (line == raiseMessage) {
                guard->write(acknowledgement);
                guard->flush();
                emit raiseRequested();
            }
            guard->disconnectFromServer();
        });
        // A client that never says anything is dropped.
        QTimer::singleShot(5000, socket, [guard] {
            if (guard)
                guard->abort();
        });
    }
}
