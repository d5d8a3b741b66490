#pragma once

#include "app_error.h"

// The HTTP client could not reach the server (refused, unresolved, TLS failure).
class ConnectionError : public AppError {
public:
    using AppError::AppError;
};
