#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// One Vardeno per user and settings file. The first start listens on a local
// socket; a later start connects, sends "raise", waits for the first one's
// acknowledgement and leaves, while the first one brings its window to the
// front. The name of the socket comes from the user and the settings file,
// so that runs with their own settings (a demo, the tests, another
// XDG_CONFIG_HOME) are independent. A socket left by a crashed run is
// replaced: a name nobody answers on is taken over.
//
// On macOS the system already keeps one instance of an application and
// activates it: there this class does nothing (every start is the first).
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Start {
        // This process holds the name: it goes on and shows its window.
        first,
        // Another instance answered and brings its window to the front: leave.
        raisedOther,
        // No instance answered and the name could not be taken (a file of
        // another owner in the way), or an instance holds it without answering
        // (stuck): this process goes on alone, without a socket.
        alone,
    };

    // The socket's name for that user and settings file (a hash of both).
    static QString serverName(const QString& user, const QString& settingsFile);
    // The user this process runs as (the user id on Unix).
    static QString currentUser();

    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Asks a running instance to raise its window or, when none listens,
    // becomes the running one. ackMs bounds the wait for a listening
    // instance's answer (it may still be building its window).
    Start start(int ackMs = 10000);

    // The socket's path once listening (for support and tests); else empty.
    QString socketPath() const;

    static constexpr const char* raiseMessage = "raise\n";
    static constexpr const char* acknowledgement = "ok\n";

signals:
    // Another start asked this one to bring its window to the front.
    void raiseRequested();

private:
    enum class Asked { nobody, answered, silent };
    Asked askRunning(int ackMs);
    bool listen();
    void answer();

    QString name;
    QLocalServer server;
};
