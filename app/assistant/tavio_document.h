#pragma once

#include <QString>

// A document an answer points to: the button's label and the address it opens.
struct TavioDocument {
    // The label of a document that came without one; the page shows its own text for it.
    static inline const QString defaultLabel = QStringLiteral("Abrir documento");

    QString label;
    QString url; // never empty

    bool operator==(const TavioDocument&) const = default;
};
