// The assistant's answer stream: the bytes cut into lines as they arrive in
// pieces of any size, each line read as the service reads it, and the answer's
// table reader.
#include "assistant/tavio_answer_body.h"
#include "assistant/tavio_service.h"
#include "core/app_error.h"
#include "fuzz_input.h"
#include "service/line_splitter.h"

#include <QStringList>
#include <cstdlib>

namespace {

// The first two bytes choose the line limit and the size of the pieces.
void checkSplitting(const QByteArray& input)
{
    if (input.size() < 2)
        return;
    const qsizetype limit = 1 + qsizetype(uchar(input[0])) * 16;
    const qsizetype piece = 1 + qsizetype(uchar(input[1]));
    const QByteArray stream = input.mid(2);

    LineSplitter splitter(limit);
    QByteArray joined;
    bool going = true;
    for (qsizetype at = 0; going && at < stream.size(); at += piece) {
        going = splitter.feed(stream.mid(at, piece), [&](QByteArray line) {
            if (line.size() > limit || line.contains('\n'))
                std::abort();
            joined += line + '\n';
            return true;
        });
    }
    if (!going) {
        // Only a line past the limit stops a reader that always goes on.
        if (!splitter.tooLong())
            std::abort();
        return;
    }
    joined += splitter.rest();
    // Nothing lost, nothing made up, order kept.
    if (joined != stream)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    checkSplitting(bytes);

    std::optional<TavioAnswer> last;
    const TavioService::Progress progress = [](const QString&) {};
    LineSplitter splitter(HttpClient::lineLimit);
    splitter.feed(bytes, [&](QByteArray line) {
        try {
            TavioService::takeLine(QString::fromUtf8(line), progress, last);
        } catch (const AppError&) {
            return false;
        }
        return true;
    });
    if (last)
        TavioAnswerBody::content(last->text);
    return 0;
}
