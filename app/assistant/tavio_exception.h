#pragma once

#include "core/app_error.h"

// A failure of the assistant or its feedback service, with a short Portuguese
// message that is logged unchanged (the page shows its own text instead).
class TavioException : public AppError {
public:
    using AppError::AppError;
};
