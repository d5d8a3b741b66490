#pragma once

#include "app_error.h"

// Input (an address, a reply value) that does not have the expected form.
class FormatError : public AppError {
public:
    using AppError::AppError;
};
