#pragma once

#include "qt_texts.h"

#include <QTranslator>

// Answers Qt's own requests for translations (menus, dialog buttons) from the
// app's table of Qt texts, in one language; for any other text of Qt (the file
// dialog) it passes on the system's Qt translation of that language, where one
// is installed. install() puts the one for a language in place of the one
// installed before, so that widgets already shown relabel themselves on the
// language change Qt then announces.
class QtTextsTranslator : public QTranslator {
public:
    explicit QtTextsTranslator(const QString& lingua, QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

    // The application's translator for lingua, replacing the previous one
    // (nothing changes when that one has the same texts).
    static void install(const QString& lingua);

private:
    QString lingua;
    QtTexts texts;
    QTranslator system;
};
