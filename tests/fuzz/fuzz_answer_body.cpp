// Answer texts with simple HTML: the plain-text rule and the first table,
// and the table reader over the same text nested many levels deep.
#include "assistant/tavio_answer_body.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzzText(data, size);
    TavioAnswerBody::content(text);
    TavioAnswerBody::readTable(text);

    // The first byte says how deep; the rest of the text is the cell at the bottom.
    if (size > 0) {
        const int levels = 1 + int(data[0]) * 64;
        const QString deep = QStringLiteral("<table><tr><td>").repeated(levels) + text.mid(1)
            + QStringLiteral("</td></tr></table>").repeated(levels);
        TavioAnswerBody::readTable(deep);
    }
    return 0;
}
