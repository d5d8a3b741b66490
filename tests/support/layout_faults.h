#pragma once

#include <QStringList>

class QWidget;

// What a person would see cut in a window: each visible label, button, header
// section or tab under root whose text does not fit its room and shows no
// ellipsis, and each wrapped label taller than its room. One line per fault,
// naming the widget's class, object name and text.
namespace LayoutFaults {

QStringList of(const QWidget& root);

} // namespace LayoutFaults
