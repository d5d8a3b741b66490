#pragma once

#include "core/string_map.h"

#include <QString>

// One price the carrier has agreed with the customer: a route, a cargo type and
// the price as display text. Every field is text, empty when the reply lacks it.
class CombinedPrice {
public:
    struct Fields {
        QString combined;
        QString originCity;
        QString destinationCity;
        QString cargoDescription;
        QString price;
        QString quantity;
        QString originName;
        QString destinationName;
        QString originCountry;
        QString destinationCountry;

        bool operator==(const Fields&) const = default;
    };

    CombinedPrice() = default;
    explicit CombinedPrice(Fields fields) : values(std::move(fields)) {}

    // A row of the service's reply (Combinado, Cidade_Origem, …); the amount in
    // Preco becomes display text in the given language (empty when unreadable).
    static CombinedPrice fromRow(const StringMap& row, const QString& language);

    const QString& combined() const { return values.combined; }
    const QString& originCity() const { return values.originCity; }
    const QString& destinationCity() const { return values.destinationCity; }
    const QString& cargoDescription() const { return values.cargoDescription; }
    const QString& price() const { return values.price; }
    const QString& quantity() const { return values.quantity; }
    const QString& originName() const { return values.originName; }
    const QString& destinationName() const { return values.destinationName; }
    const QString& originCountry() const { return values.originCountry; }
    const QString& destinationCountry() const { return values.destinationCountry; }

    const Fields& fields() const { return values; }

    bool operator==(const CombinedPrice&) const = default;

private:
    Fields values;
};
