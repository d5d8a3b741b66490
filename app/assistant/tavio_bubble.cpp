#include "tavio_bubble.h"

#include "widgets/theme.h"
#include "widgets/shown_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

TavioBubble::TavioBubble(const QString& titleText, bool user, QWidget* parent) : QFrame(parent), user(user)
{
    setObjectName(user ? QStringLiteral("tavio-user-bubble") : QStringLiteral("tavio-assistant-bubble"));
    setMaximumWidth(maxWidth);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 14px; border: 1px solid %3; }")
                      .arg(objectName(), user ? QStringLiteral("#e3f0fb") : QStringLiteral("white"),
                           Theme::fieldOutline.name()));
    column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(6);
    // The user's bubble is titled with the platform's user name, shown as typed.
    title = new QLabel(ShownText::of(titleText));
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("tavio-bubble-title"));
    title->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;").arg(Theme::primary.name()));
    column->addWidget(title);
}

QSize TavioBubble::sizeHint() const
{
    QSize hint = QFrame::sizeHint();
    const QMargins margins = column->contentsMargins();
    const int textRoom = maxWidth - margins.left() - margins.right();
    int widest = 0;
    // A wrapping label hints at a narrow width of its own; ask for the width its text needs.
    for (const QLabel* label : findChildren<QLabel*>()) {
        if (!label->wordWrap() || !label->isVisibleTo(this) || label->text().isEmpty())
            continue;
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, textRoom, 100000), Qt::TextWordWrap, label->text());
        widest = std::max(widest, needed.width() + 2);
    }
    hint.setWidth(std::min(maxWidth, std::max(hint.width(), widest + margins.left() + margins.right())));
    return hint;
}

void TavioBubble::setTitle(const QString& text) { title->setText(ShownText::of(text)); }

QWidget* TavioBubble::inRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (user)
        layout->addStretch(1);
    // The bubble takes the width its content asks for (at most maxWidth); the rest stays empty.
    layout->addWidget(this, 0);
    if (!user)
        layout->addStretch(1);
    return row;
}
