#pragma once

#include "widgets/back_handler.h"
#include "widgets/session_page.h"
#include "core/string_map.h"

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;
class RequestFlow;

// "Request transport" in the wide shell: a header row with a back button and a
// large title ("Agreed prices", then "New transport request"), and below it
// the agreed prices or the form.
class TabletRequest : public QWidget, public SessionPage, public BackHandler {
    Q_OBJECT

public:
    TabletRequest(StringMap session, std::function<void()> onBack, QWidget* parent = nullptr);

    void back() override;
    void setSession(const StringMap& session) override;
    RequestFlow* flow() const { return body; }

private:
    void retitle();

    StringMap session;
    QToolButton* backButton = nullptr;
    QLabel* title = nullptr;
    RequestFlow* body = nullptr;
};
