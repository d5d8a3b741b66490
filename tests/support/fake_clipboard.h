#pragma once

#include "platform/clipboard.h"

#include <QStringList>

// Records what the app copied.
class FakeClipboard : public Clipboard {
public:
    QStringList copied;
    void setText(const QString& text) override { copied.append(text); }
};
