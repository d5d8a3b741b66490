/*
 * Gives the caller sole ownership of a new fprintd-backed Biometrics on each call.
 */
#include "make_biometrics.h"

#include "fprintd_biometrics.h"

std::unique_ptr<Biometrics> makeBiometrics()
{
    return std::make_unique<FprintdBiometrics>();
}
