#pragma once

#include <QFrame>
#include <QString>
#include <QUrl>

class QLabel;
class QPushButton;
class QToolButton;

// The band above the sign-in view and the shell that says a newer release is
// out: "Version X is available", a button that opens its download address in
// the browser, and a close button. Its texts follow the window's language.
class UpdateNotice : public QFrame {
    Q_OBJECT

public:
    explicit UpdateNotice(QWidget* parent = nullptr);

    // Shows the notice of a release (replacing one shown); the address must be
    // https, or nothing is shown.
    void announce(const QString& version, const QUrl& address);

    QString version() const { return shownVersion; }
    QUrl address() const { return shownAddress; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void download();
    void dismiss();

    QLabel* message = nullptr;
    QPushButton* downloadButton = nullptr;
    QToolButton* closeButton = nullptr;
    QString shownVersion;
    QUrl shownAddress;
};
