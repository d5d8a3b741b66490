#pragma once

#include "request_frame.h"

class QLabel;
class QToolButton;

// "Request transport" in the wide shell: a header row with a back button and a
// large title ("Agreed prices", then "New transport request"), and below it
// the agreed prices or the form.
class TabletRequest : public RequestFrame {
    Q_OBJECT

public:
    TabletRequest(StringMap session, std::function<void()> onBack, QWidget* parent = nullptr);

protected:
    void showTitle(const QString& text, const QString& backText) override;

private:
    QToolButton* backButton = nullptr;
    QLabel* title = nullptr;
};
