/*
 * Wraps a widget in a new holder, with stretches above and below to centre it.
 */
#include "centred.h"

#include <QVBoxLayout>
#include <QWidget>

QWidget* centred(QWidget* child)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->addStretch();
    layout->addWidget(child, 0, Qt::AlignHCenter);
    layout->addStretch();
    return holder;
}
