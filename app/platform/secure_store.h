#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// The system's credential store (keychain). Operations finish asynchronously;
// every failure other than "no such entry" raises SecureStoreError. There is no
// plaintext fallback.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Removing an absent entry succeeds.
    virtual QCoro::Task<void> remove(QString key) = 0;
};
