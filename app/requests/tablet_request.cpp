/*
 * Lays out a header row, with the back button and the title, above whatever addFlow adds to the
 * same layout. showTitle later rewrites the header's two texts in place. Both widgets are null
 * until the constructor makes them, so they must exist before showTitle runs.
 */
#include "tablet_request.h"

#include "widgets/icon_button_text.h"
#include "widgets/material_icon.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TabletRequest::TabletRequest(StringMap session, std::function<void()> onBack, QWidget* parent)
    : RequestFrame(std::move(session), RequestTexts::Key::newTransport, parent)
{
    setObjectName(QStringLiteral("tablet-request"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    auto* header = new QHBoxLayout;
    backButton = new QToolButton;
    backButton->setObjectName(QStringLiteral("request-back"));
    backButton->setProperty("role", QStringLiteral("icon"));
    backButton->setIcon(MaterialIcon::icon(MaterialIcon::arrowBack, Theme::primary));
    backButton->setIconSize(QSize(24, 24));
    connect(backButton, &QToolButton::clicked, this, [this] { back(); });
    header->addWidget(backButton);
    title = new QLabel;
    // Keeps markup characters in a title visible as written instead of being read as rich text.
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("request-title"));
    title->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: bold; color: %1;").arg(Theme::primary.name()));
    header->addWidget(title, 1);
    layout->addLayout(header);
    // Comes last so that the header stays on top and its widgets already exist if a title is set
    // from here on.
    addFlow(layout, std::move(onBack));
}

void TabletRequest::showTitle(const QString& text, const QString& backText)
{
    title->setText(text);
    setIconButtonText(backButton, backText);
}
