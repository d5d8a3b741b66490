#pragma once

#include "core/app_error.h"

// A failure of the company profile service, by code. The profile page shows the
// text of the same key.
class EntityProfileFailure : public AppError {
public:
    static inline const QString loadError = QStringLiteral("loadError");
    static inline const QString saveError = QStringLiteral("saveError");
    static inline const QString readOnly = QStringLiteral("readOnly");
    static inline const QString conflict = QStringLiteral("conflict");
    static inline const QString invalid = QStringLiteral("invalid");
    static inline const QString shared = QStringLiteral("shared");
    static inline const QString pending = QStringLiteral("pending");

    explicit EntityProfileFailure(QString code) : AppError(code), failureCode(std::move(code)) {}

    const QString& code() const noexcept { return failureCode; }

private:
    QString failureCode;
};
