/*
 * Builds a band that stays hidden until a release is announced, then offers to open its download
 * address. An accepted announcement stores the version and address, rewrites the texts and shows
 * the band; the download button later reads the stored address. The wording is produced in one
 * place, which runs at construction, on each accepted announcement and when the widget's locale
 * changes.
 */
#include "update_notice.h"

#include "core/release_version.h"
#include "core/update_texts.h"
#include "platform/platform.h"
#include "widgets/material_icon.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

UpdateNotice::UpdateNotice(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("update-notice"));
    setAttribute(Qt::WA_StyledBackground);
    // Styled by class: callers may name the band as they like.
    setStyleSheet(QStringLiteral("UpdateNotice { background: #DDF0F0; border-bottom: 1px solid %1; }"
                                 "UpdateNotice QLabel { color: %2; }")
                      .arg(Theme::fieldOutline.name(), Theme::text.name()));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 8, 6);
    row->setSpacing(12);
    // Labels and buttons are made without a parent; adding them to the row, already installed on
    // this widget, gives them one.
    auto* icon = new QLabel;
    icon->setPixmap(MaterialIcon::icon(MaterialIcon::bell, Theme::secondary).pixmap(24, 24));
    row->addWidget(icon);
    message = new QLabel;
    message->setObjectName(QStringLiteral("update-notice-text"));
    // The release number comes from the feed: never read as markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    row->addWidget(message, 1);
    downloadButton = new QPushButton;
    downloadButton->setObjectName(QStringLiteral("update-notice-download"));
    downloadButton->setProperty("role", QStringLiteral("filled"));
    downloadButton->setIcon(MaterialIcon::icon(MaterialIcon::download, Qt::white));
    connect(downloadButton, &QPushButton::clicked, this, &UpdateNotice::download);
    row->addWidget(downloadButton);
    closeButton = new QToolButton;
    closeButton->setObjectName(QStringLiteral("update-notice-close"));
    closeButton->setProperty("role", QStringLiteral("icon"));
    closeButton->setIcon(MaterialIcon::icon(MaterialIcon::close, Theme::primary));
    closeButton->setIconSize(QSize(20, 20));
    connect(closeButton, &QToolButton::clicked, this, &UpdateNotice::dismiss);
    row->addWidget(closeButton);

    // Needs the label and both buttons to exist. The explicit hide that follows keeps the band out
    // of sight when its parent is shown.
    retranslate();
    hide();
}

void UpdateNotice::announce(const QString& version, const QUrl& address)
{
    // Checked before anything is stored, so a refused address leaves a notice already on screen as
    // it was.
    if (address.scheme() != QLatin1String("https"))
        return;
    shownVersion = version.left(ReleaseVersion::maxLength);
    shownAddress = address;
    retranslate();
    show();
}

void UpdateNotice::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        retranslate();
}

void UpdateNotice::retranslate()
{
    const UpdateTexts texts(locale().name());
    message->setText(texts.notice(shownVersion));
    setAccessibleName(message->text());
    // A button text takes "&" as a shortcut mark.
    downloadButton->setText(texts.at(UpdateTexts::download).replace(QLatin1Char('&'), QLatin1String("&&")));
    // Takes the text with "&" single, since the doubling serves only the drawn label.
    downloadButton->setAccessibleName(texts.at(UpdateTexts::download));
    closeButton->setAccessibleName(texts.at(UpdateTexts::dismiss));
    closeButton->setToolTip(texts.at(UpdateTexts::dismiss).toHtmlEscaped());
}

void UpdateNotice::download()
{
    // Before the first accepted announcement the address is empty, has no scheme, and opens
    // nothing.
    if (shownAddress.scheme() == QLatin1String("https"))
        Platform::urlLauncher().open(shownAddress);
}

void UpdateNotice::dismiss()
{
    // Hiding the focused button would hand the focus to whatever follows it.
    if (isAncestorOf(QApplication::focusWidget()) && parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
    // The version and address are kept, so a later announcement, even of the same release, shows
    // the band again.
    hide();
}
