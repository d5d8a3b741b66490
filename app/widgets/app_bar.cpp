/*
 * Builds a horizontal bar with a back button, a title and then actions in the order they are
 * added. The back button only emits backRequested(); the overloads taking a callback build on the
 * plain ones and connect it to the signal.
 */
#include "app_bar.h"

#include "theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

AppBar::AppBar(const QString& prefix, QWidget* parent) : QWidget(parent), prefix(prefix)
{
    // The name must be set before the style sheet, whose selector is built from it: prefix
    // "history" gives "#history-bar". Selecting by name keeps the white background from cascading
    // to the child widgets.
    setObjectName(prefix + QStringLiteral("-bar"));
    // A QWidget subclass paints a style sheet background only with this attribute or its own paint
    // code.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QLatin1Char('#') + objectName() + QStringLiteral(" { background: white; }"));
    row = new QHBoxLayout(this);

    // Created without a parent: adding it to the bar's layout makes the bar its owner, as with the
    // other widgets added here.
    back = new QToolButton;
    back->setObjectName(prefix + QStringLiteral("-back"));
    back->setProperty("role", QStringLiteral("icon"));
    back->setIcon(MaterialIcon::icon(MaterialIcon::arrowBack, Theme::primary));
    back->setIconSize(QSize(24, 24));
    connect(back, &QToolButton::clicked, this, &AppBar::backRequested);
    row->addWidget(back);

    title = new QLabel;
    // Titles may carry the platform's numbers and names.
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(prefix + QStringLiteral("-title"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 600; color: %1;").arg(Theme::primary.name()));
    // A long title ("Ordaintzeke dauden dokumentuak") takes a second line in a
    // narrow window instead of holding the window wider than it is.
    title->setWordWrap(true);
    // The stretch of 1 gives the title the spare width, which pushes later widgets to the end.
    row->addWidget(title, 1);
}

AppBar::AppBar(const QString& prefix, std::function<void()> onBack, QWidget* parent) : AppBar(prefix, parent)
{
    connect(this, &AppBar::backRequested, this, [onBack = std::move(onBack)] {
        // Calling an empty std::function throws, so a missing callback is skipped.
        if (onBack)
            onBack();
    });
}

QToolButton* AppBar::addIconAction(const QString& name, MaterialIcon::Glyph glyph, std::function<void()> onClick)
{
    QToolButton* button = addIconAction(name, glyph);
    connect(button, &QToolButton::clicked, this, [onClick = std::move(onClick)] {
        if (onClick)
            onClick();
    });
    return button;
}

QToolButton* AppBar::addIconAction(const QString& name, MaterialIcon::Glyph glyph)
{
    auto* button = new QToolButton;
    button->setObjectName(prefix + QLatin1Char('-') + name);
    button->setProperty("role", QStringLiteral("icon"));
    button->setIcon(MaterialIcon::icon(glyph, Theme::primary));
    button->setIconSize(QSize(24, 24));
    row->addWidget(button);
    return button;
}

void AppBar::addAction(QWidget* widget) { row->addWidget(widget); }
