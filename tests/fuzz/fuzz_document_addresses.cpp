// Addresses built from reply values: a printable copy and an attachment.
#include "core/app_error.h"
#include "core/string_map.h"
#include "service/document_print.h"
#include "fuzz_input.h"
#include "service/client_service.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzzText(data, size);
    try {
        attachmentUri(text);
    } catch (const AppError&) {
    }
    // One line per print value, in the reply's order.
    const QStringList lines = text.split(QLatin1Char('\n'));
    StringMap reply;
    int i = 0;
    for (const char* key : {"Servidor", "Relatorio", "Empresa", "Documento", "Tipo_Documento", "Pais", "Sessao", "Codigo_Lingua"})
        reply.set(QString::fromLatin1(key), lines.value(i++));
    try {
        documentPrintUri(reply);
    } catch (const AppError&) {
    }
    return 0;
}
