#pragma once

#include "core/app_error.h"

// The credential store could not be reached or refused the operation.
class SecureStoreError : public AppError {
public:
    using AppError::AppError;
};
