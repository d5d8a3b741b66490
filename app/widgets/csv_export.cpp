/*
 * Turns an item model into CSV and writes it to a file the user picks. save() asks for the path,
 * table() takes the separator from the locale and gathers the columns that have a heading, and
 * each heading and data text goes through cell(). Writing goes through QSaveFile, so an existing
 * file is replaced only once the new one is complete.
 */
#include "csv_export.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QRegularExpression>
#include <QStandardPaths>

// The full path makes the dialog start in the documents folder with the name filled in.
std::function<QString(QWidget*, const QString&)> CsvExport::chooseFile = [](QWidget* parent, const QString& suggestedName) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent, QString(), QDir(folder).filePath(suggestedName),
                                        QStringLiteral("CSV (*.csv)"));
};

QChar CsvExport::separatorFor(const QLocale& locale)
{
    // A locale that writes 1,5 gets ";", one that writes 1.5 gets ",".
    return locale.decimalPoint() == QLatin1String(",") ? QLatin1Char(';') : QLatin1Char(',');
}

QString CsvExport::cell(const QString& text, QChar separator)
{
    QString value = text;
    // "=…", "+…", "@…" and "-…" would be run as formulas by a spreadsheet. A
    // cell that starts with "-" is left alone only when the whole of it is a
    // number or an amount as shown ("-1 234,50 €"): "-2+3+cmd|…" is a formula.
    static const QRegularExpression negativeAmount(QStringLiteral(
        "\\A-[ \\x{00A0}\\x{202F}]?[0-9][0-9.,' \\x{00A0}\\x{202F}]*(?:[ \\x{00A0}\\x{202F}]?(?:€|%|EUR))?\\z"));
    if (!value.isEmpty()) {
        const QChar first = value.front();
        const bool formula = first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('@')
            || first == QLatin1Char('\t') || first == QLatin1Char('\r')
            || (first == QLatin1Char('-') && !negativeAmount.match(value).hasMatch());
        // Done before the quoting, so that the apostrophe ends up inside the quotes: with ";" as
        // separator, =A1;B1 becomes "'=A1;B1".
        if (formula)
            value.prepend(QLatin1Char('\''));
    }
    // Quotes inside the text are doubled: a"b becomes "a""b".
    if (value.contains(separator) || value.contains(QLatin1Char('"')) || value.contains(QLatin1Char('\n'))
        || value.contains(QLatin1Char('\r')))
        return QLatin1Char('"') + value.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return value;
}

QByteArray CsvExport::table(const QAbstractItemModel& model, const QLocale& locale)
{
    const QChar separator = separatorFor(locale);
    // Grows in step with heading, so each row has as many cells as the heading line.
    QList<int> columns;
    QStringList heading;
    for (int column = 0; column < model.columnCount(); ++column) {
        const QString title = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        if (title.trimmed().isEmpty())
            continue;
        columns.append(column);
        heading.append(cell(title, separator));
    }
    QString text = heading.join(separator) + QStringLiteral("\r\n");
    // Reads top-level rows in the model's own order; a model without rows still gives the heading
    // line.
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList line;
        for (int column : columns)
            line.append(cell(model.data(model.index(row, column), Qt::DisplayRole).toString(), separator));
        text += line.join(separator) + QStringLiteral("\r\n");
    }
    // The mark is put in front as raw bytes, because toUtf8() does not add one.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool CsvExport::save(QWidget* parent, const QAbstractItemModel& model, const QLocale& locale, const QString& suggestedName)
{
    QString path = chooseFile(parent, suggestedName);
    if (path.isEmpty())
        return true;
    // "list.txt" becomes "list.txt.csv", while "LIST.CSV" is kept as it is.
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(table(model, locale));
    // commit() also fails when the write before it failed, so this one result covers both steps.
    return file.commit();
}
