#pragma once

#include <QObject>

class QLineEdit;
class QPlainTextEdit;

// Keeps characters XML cannot carry (most control characters, U+FFFE, U+FFFF)
// out of a field whose text is sent to the platform: typed or pasted, they are
// dropped at once and the rest of the edit stays, so the user sees exactly what
// will be sent.
class XmlSafeInput : public QObject {
    Q_OBJECT

public:
    static void guard(QLineEdit* edit);
    static void guard(QPlainTextEdit* edit);

private:
    explicit XmlSafeInput(QObject* parent) : QObject(parent) {}
};
