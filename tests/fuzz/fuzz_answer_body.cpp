// Answer texts with simple HTML: the plain-text rule and the first table.
#include "assistant/tavio_answer_body.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzzText(data, size);
    TavioAnswerBody::content(text);
    TavioAnswerBody::readTable(text);
    return 0;
}
