#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;

// The window shown while the fingerprint reader waits for a finger: the app's
// reason for asking and a Cancel button. fprintd shows nothing on its own, so
// without it the user would not know the reader is waiting. Rejected when the
// user cancels or closes it.
class FingerprintPrompt : public QDialog {
    Q_OBJECT

public:
    explicit FingerprintPrompt(const QString& reason, QWidget* parent = nullptr);

private:
    QLabel* reasonLabel;
    QDialogButtonBox* buttons;
};
