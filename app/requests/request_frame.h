#pragma once

#include "core/request_texts.h"
#include "core/string_map.h"
#include "widgets/back_handler.h"
#include "widgets/session_page.h"

#include <QWidget>
#include <functional>

class QBoxLayout;
class RequestFlow;

// What the wide and the narrow "Request transport" frames share: the two steps
// (agreed prices, then the form) in a RequestFlow, a back action that goes
// through them, and a title that follows the step and the language. Each frame
// shows the title in its own header.
class RequestFrame : public QWidget, public SessionPage, public BackHandler {
    Q_OBJECT

public:
    void back() override;
    void setSession(const StringMap& session) override;
    RequestFlow* flow() const { return body; }

protected:
    // formTitle: the title while the form is open.
    RequestFrame(StringMap session, RequestTexts::Key formTitle, QWidget* parent);
    // Adds the steps under the frame's header and titles the frame.
    void addFlow(QBoxLayout* layout, std::function<void()> onBack);
    // Shows the step's title and names the back control.
    virtual void showTitle(const QString& title, const QString& backText) = 0;

private:
    void retitle();

    StringMap session;
    RequestTexts::Key formTitle;
    RequestFlow* body = nullptr;
};
