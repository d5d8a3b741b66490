#pragma once

#include <QString>
#include <QWidget>

// The child of root with that object name, warning when there is none so that a
// renamed widget shows up in the test log instead of as a bare null pointer.
template <typename T = QWidget>
T* findNamed(QWidget& root, const QString& name)
{
    auto* widget = root.findChild<T*>(name);
    if (!widget)
        qWarning("no widget %s", qPrintable(name));
    return widget;
}
