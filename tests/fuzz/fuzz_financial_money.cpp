// Money amounts as the platform writes them.
#include "core/app_error.h"
#include "core/current_account_rows.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        financialMoney(fuzzText(data, size));
    } catch (const AppError&) {
    }
    return 0;
}
