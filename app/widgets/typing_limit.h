#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// Limits what the user types or pastes into a line edit to a number of
// characters (code points). QLineEdit's own maximum would also cut a value set
// from code, so a longer value read from the service is kept whole; an edit
// that grows the text past the limit keeps only as much of the inserted text
// as fits.
class TypingLimit : public QObject {
    Q_OBJECT

public:
    TypingLimit(QLineEdit* edit, int maxCharacters);

    static qsizetype characters(const QString& text);

private:
    void edited(const QString& text);

    QLineEdit* edit;
    int limit;
    QString accepted;
};
