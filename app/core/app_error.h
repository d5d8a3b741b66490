#pragma once

#include <QString>
#include <exception>

// Base of every failure the app raises; screens catch it and show their own text
// or, where a screen says so, message() itself.
class AppError : public std::exception {
public:
    explicit AppError(QString message) : text(std::move(message)), utf8(text.toUtf8()) {}
    const QString& message() const noexcept { return text; }
    const char* what() const noexcept override { return utf8.constData(); }

private:
    QString text;
    QByteArray utf8;
};
