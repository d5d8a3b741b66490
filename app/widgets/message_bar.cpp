/*
 * Floats a text bar over its parent, positioned by its own arithmetic and not by a layout of the
 * parent. showMessage sets the text, places and shows the bar, then starts a single-shot timer
 * whose timeout hides it. An event filter on the parent places the bar again when the parent is
 * resized; while hidden it is left alone, because the next showMessage places it anyway.
 */
#include "message_bar.h"

#include "core/widget_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int margin = 16;
constexpr int widest = 560;
} // namespace

MessageBar::MessageBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("message-bar"));
    setAttribute(Qt::WA_StyledBackground);
    // Styled by class: the pages give their bars names of their own.
    setStyleSheet(QStringLiteral("MessageBar { background: #323232; border-radius: 6px; }"
                                 "MessageBar QLabel { color: white; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("message-bar-text"));
    label->setWordWrap(true);
    layout->addWidget(label);
    setAccessibleName(WidgetTexts(locale().name()).at(WidgetTexts::message));

    timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &QWidget::hide);
    // The parent must not be null: it is used here and again in place().
    parent->installEventFilter(this);
    hide();
}

void MessageBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        setAccessibleName(WidgetTexts(locale().name()).at(WidgetTexts::message));
}

void MessageBar::showMessage(const QString& text, int durationMs)
{
    label->setText(text);
    // Placed after the text is set, because the height depends on how the text wraps.
    place();
    show();
    raise();
    // Starting a running timer restarts it, so a new message gets its full duration.
    timer->start(durationMs);
}

QString MessageBar::text() const { return label->text(); }

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

void MessageBar::place()
{
    const QWidget* host = parentWidget();
    // A parent 400 wide gives 400 - 32 = 368; one 1000 wide gives the cap of 560, at x = 220.
    const int width = std::min(widest, host->width() - 2 * margin);
    setFixedWidth(std::max(width, 0));
    const int height = heightForWidth(this->width()) > 0 ? heightForWidth(this->width()) : sizeHint().height();
    setFixedHeight(height);
    move((host->width() - this->width()) / 2, host->height() - height - margin);
}
