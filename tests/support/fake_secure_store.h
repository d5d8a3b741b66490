#pragma once

#include "platform/secure_store.h"
#include "platform/secure_store_error.h"

#include <QCoroTimer>
#include <QHash>
#include <chrono>

// A credential store in memory that can be told to fail.
class FakeSecureStore : public SecureStore {
public:
    QHash<QString, QString> entries;
    bool failing = false;       // every operation fails
    bool failingWrites = false; // only writes fail
    bool stallingWrites = false; // writes never finish, as with a keyring waiting to be unlocked
    int writes = 0;
    int removals = 0;

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        check();
        co_return entries.contains(key) ? std::optional<QString>(entries.value(key)) : std::nullopt;
    }
    QCoro::Task<void> write(QString key, QString value) override
    {
        check();
        if (failingWrites)
            throw SecureStoreError(QStringLiteral("Store refused the write"));
        if (stallingWrites)
            co_await QCoro::sleepFor(std::chrono::hours(1));
        ++writes;
        entries.insert(key, value);
        co_return;
    }
    QCoro::Task<void> remove(QString key) override
    {
        check();
        ++removals;
        entries.remove(key);
        co_return;
    }

private:
    void check() const
    {
        if (failing)
            throw SecureStoreError(QStringLiteral("Store unavailable"));
    }
};
