#pragma once

#include <QString>
#include <optional>

class QValidator;
class QObject;
class RequestTexts;

// The number of shipments of a request: a whole number from 1 to 99.
class FreightCount {
public:
    // None when the text is valid, else the error to show under the field.
    static std::optional<QString> validate(const QString& text, const RequestTexts& texts);
    // The field's input filter: an edit stands only when the new text is empty
    // or one or two digits; any other edit leaves the previous text.
    static QValidator* inputFormatter(QObject* parent);
};
