/*
 * Builds the whole prompt in the constructor. Cancel ends in QDialog::reject, so whoever shows the
 * dialog learns of it from the rejected signal.
 */
#include "fingerprint_prompt.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FingerprintPrompt::FingerprintPrompt(const QString& reason, QWidget* parent)
    : QDialog(parent)
    , reasonLabel(new QLabel(reason, this))
    , buttons(new QDialogButtonBox(QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("fingerprint-prompt"));
    setAccessibleName(reason);
    setWindowTitle(QGuiApplication::applicationDisplayName());
    // Blocks the app's other windows, yet show() still returns at once, so the caller can go on
    // waiting for the reader.
    setWindowModality(Qt::ApplicationModal);

    reasonLabel->setObjectName(QStringLiteral("fingerprint-reason"));
    reasonLabel->setWordWrap(true);
    reasonLabel->setAlignment(Qt::AlignCenter);
    // Otherwise Qt would guess, and a reason containing tags could be shown as markup.
    reasonLabel->setTextFormat(Qt::PlainText);

    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("fingerprint-cancel"));
    cancel->setAccessibleName(cancel->text());
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reasonLabel);
    layout->addWidget(buttons);
}
