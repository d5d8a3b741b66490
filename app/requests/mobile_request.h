#pragma once

#include "request_frame.h"

class AppBar;

// "Request transport" in the narrow shell: a title bar whose back arrow goes
// from the form to the agreed prices and from there out of the screen, over
// the same two steps as the wide frame.
class MobileRequest : public RequestFrame {
    Q_OBJECT

public:
    MobileRequest(StringMap session, std::function<void()> onBack, QWidget* parent = nullptr);

protected:
    void showTitle(const QString& text, const QString& backText) override;

private:
    AppBar* bar = nullptr;
};
