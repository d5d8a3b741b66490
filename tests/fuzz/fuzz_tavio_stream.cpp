// The assistant's answer stream, line by line, and the answer's table reader.
#include "assistant/tavio_answer_body.h"
#include "assistant/tavio_service.h"
#include "core/app_error.h"
#include "fuzz_input.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<TavioAnswer> last;
    const TavioService::Progress progress = [](const QString&) {};
    for (const QString& line : fuzzText(data, size).split(QLatin1Char('\n'))) {
        try {
            TavioService::takeLine(line, progress, last);
        } catch (const AppError&) {
            break;
        }
    }
    if (last)
        TavioAnswerBody::content(last->text);
    return 0;
}
