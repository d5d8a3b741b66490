/*
 * Copies one reply row into a CombinedPrice field by field; the price alone is passed through
 * TransportService::money, with the given language.
 */
#include "combined_price.h"

#include "transport_service.h"

CombinedPrice CombinedPrice::fromRow(const StringMap& row, const QString& language)
{
    // A missing column reads as an empty string, and money receives that empty string too when
    // Preco is absent.
    const auto field = [&row](const char* name) { return row.valueOr(QString::fromLatin1(name), QString()); };
    Fields fields;
    fields.combined = field("Combinado");
    fields.originCity = field("Cidade_Origem");
    fields.destinationCity = field("Cidade_Destino");
    fields.cargoDescription = field("Tipo_Carga_Descricao");
    fields.price = TransportService::money(field("Preco"), language);
    fields.quantity = field("Quantidade");
    fields.originName = field("Nome_Origem");
    fields.destinationName = field("Nome_Destino");
    fields.originCountry = field("Pais_Origem");
    fields.destinationCountry = field("Pais_Destino");
    return CombinedPrice(std::move(fields));
}
