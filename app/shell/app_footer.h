#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The strip along the bottom of the shell: the company's web address with the
// app's version once it is known, then the privacy link and the contact address.
class AppFooter : public QWidget {
    Q_OBJECT

public:
    explicit AppFooter(const QString& lingua, QWidget* parent = nullptr);

    // The first line: the web address, then " · v<version> (<build>)" when known.
    static QString versionLine();
    // The privacy page for a language: the base address, the language's path, "/".
    static QUrl privacyUrl(const QString& lingua);
    // The path of the privacy page for a language key; "pt-pt" for the others.
    static QString privacyPath(const QString& lingua);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString lingua;
    QLabel* version = nullptr;
    QPushButton* privacy = nullptr;
    QPushButton* mail = nullptr;
};
