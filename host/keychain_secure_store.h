#pragma once

#include "platform/secure_store.h"

// The credential store of the system through QtKeychain: the Keychain on macOS,
// the Secret Service or KWallet on Linux. Entries live under one service name;
// nothing is ever written in plain text.
class KeychainSecureStore : public SecureStore {
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("Vardeno"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    QString service;
    bool firstReadStarted = false;
};
