/*
 * Stacks a new, empty caption over the field in a box without a parent; the box's layout takes
 * both as children, and the caller must place the box.
 */
#include "labelled_field.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

QWidget* labelledField(QLabel*& caption, QWidget* field)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    caption = new QLabel;
    caption->setTextFormat(Qt::PlainText);
    caption->setProperty("role", QStringLiteral("fieldLabel"));
    caption->setBuddy(field);
    layout->addWidget(caption);
    layout->addWidget(field);
    return box;
}
