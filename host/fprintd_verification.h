#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusServiceWatcher;

// Follows one fingerprint verification on an fprintd device: listens to the
// device's VerifyStatus signal and to the service going away, and records how
// the verification ended. `ended` is emitted once.
class FprintdVerification : public QObject {
    Q_OBJECT

public:
    enum class Outcome { pending, match, noMatch, cancelled, failed };

    // `owner` is the unique bus name of the fprintd process, `devicePath` the
    // device's object path.
    FprintdVerification(const QDBusConnection& bus, const QString& owner, const QString& devicePath);
    ~FprintdVerification() override;

    // False when the bus refused the subscription to the device's signals.
    bool isListening() const { return listening; }
    bool hasEnded() const { return outcome_ != Outcome::pending; }
    Outcome outcome() const { return outcome_; }
    // What went wrong, for Outcome::failed.
    const QString& failure() const { return failure_; }

    // Ends a pending verification as cancelled.
    void cancel();
    // Ends a pending verification as failed.
    void fail(const QString& why);

signals:
    void ended();

private slots:
    // Connected by name: Qt D-Bus offers no other way to receive a bus signal.
    void onVerifyStatus(const QString& result, bool done);

private:
    void finish(Outcome outcome, const QString& why = {});

    QDBusConnection bus;
    QString owner;
    QString devicePath;
    bool listening = false;
    QDBusServiceWatcher* ownerWatcher = nullptr;
    Outcome outcome_ = Outcome::pending;
    QString failure_;
};
