#pragma once

#include "widgets/back_handler.h"
#include "widgets/session_page.h"
#include "core/string_map.h"

#include <QWidget>
#include <functional>

class AppBar;
class RequestFlow;

// "Request transport" in the narrow shell: a title bar whose back arrow goes
// from the form to the agreed prices and from there out of the screen, over
// the same two steps as the wide frame.
class MobileRequest : public QWidget, public SessionPage, public BackHandler {
    Q_OBJECT

public:
    MobileRequest(StringMap session, std::function<void()> onBack, QWidget* parent = nullptr);

    void back() override;
    void setSession(const StringMap& session) override;
    RequestFlow* flow() const { return body; }

private:
    void retitle();

    StringMap session;
    AppBar* bar = nullptr;
    RequestFlow* body = nullptr;
};
