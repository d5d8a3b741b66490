#pragma once

#include "app_error.h"

// An operation called in a state that does not allow it.
class StateError : public AppError {
public:
    using AppError::AppError;
};
