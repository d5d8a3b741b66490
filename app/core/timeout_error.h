#pragma once

#include "app_error.h"

// The exchange did not finish within its time limit.
class TimeoutError : public AppError {
public:
    TimeoutError() : AppError(QStringLiteral("Timeout")) {}
};
