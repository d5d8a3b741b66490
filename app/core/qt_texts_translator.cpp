/*
 * Serves Qt's own texts from the app's table first and from the system's qtbase catalogue second.
 * install() creates a translator and swaps it with the previous one, and Qt then calls translate()
 * on it. The application object has to exist before install() runs, since it becomes the parent.
 */
#include "qt_texts_translator.h"

#include "request_texts.h"
#include "text_table.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>

QtTextsTranslator::QtTextsTranslator(const QString& lingua, QObject* parent)
    : QTranslator(parent), lingua(lingua), texts(lingua)
{
    const QLocale locale = RequestTexts::resolve(RequestTexts::localeOf(lingua));
    if (!system.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Not installed for this language: the table alone answers.
    }
}

QString QtTextsTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                                     int n) const
{
    const QString own = texts.translate(context, sourceText);
    if (!own.isNull())
        return own;
    return system.isEmpty() ? QString() : system.translate(context, sourceText, disambiguation, n);
}

void QtTextsTranslator::install(const QString& lingua)
{
    // The application, as parent, may delete the translator first; the QPointer then reads as
    // null.
    static QPointer<QtTextsTranslator> installed;
    if (installed && TextTable::listKey(installed->lingua) == TextTable::listKey(lingua))
        return;
    auto* next = new QtTextsTranslator(lingua, QCoreApplication::instance());
    // Each call announces a language change to every widget, which relabels
    // what Qt labelled (dialog buttons).
    QCoreApplication::installTranslator(next);
    // The old one leaves only after the new one answers.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed.data();
    }
    installed = next;
}
