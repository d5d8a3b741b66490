#pragma once

#include "app_error.h"

// A failure of a service call, carrying the text shown to the user.
class ServiceError : public AppError {
public:
    using AppError::AppError;
};
