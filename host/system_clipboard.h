#pragma once

#include "platform/clipboard.h"

// The clipboard of the desktop session.
class SystemClipboard : public Clipboard {
public:
    void setText(const QString& text) override;
};
