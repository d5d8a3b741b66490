#pragma once

#include <QByteArray>
#include <QChar>
#include <QLocale>
#include <QString>
#include <functional>

class QAbstractItemModel;
class QWidget;

// A list as shown on screen written to a CSV file a spreadsheet opens as is:
// UTF-8 with a byte-order mark, the cells' own texts (numbers already in the
// locale's form), and the locale's list separator (";" where the decimal
// separator is a comma). Columns without a heading (check boxes, eye and print
// icons) are left out.
class CsvExport {
public:
    // Asks where to save; returns an empty text when the user cancels. Tests replace it.
    static std::function<QString(QWidget* parent, const QString& suggestedName)> chooseFile;

    static QChar separatorFor(const QLocale& locale);
    // One cell: quoted when it holds the separator, a quote or a line break; a
    // text that a spreadsheet would run as a formula gets a leading apostrophe.
    static QString cell(const QString& text, QChar separator);
    // The whole file: byte-order mark, heading line, one line per row, CRLF endings.
    static QByteArray table(const QAbstractItemModel& model, const QLocale& locale);

    // Asks for a file and writes the table to it. False when writing failed;
    // true when written or when the user cancelled.
    static bool save(QWidget* parent, const QAbstractItemModel& model, const QLocale& locale,
                     const QString& suggestedName);
};
