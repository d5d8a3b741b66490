/*
 * Declares a thin page around one request list, which the constructor creates and which stays the
 * same for the page's life; callers reach it through requests().
 */
#pragma once

#include "widgets/page_opener.h"
#include "widgets/session_page.h"
#include "core/string_map.h"

#include <QWidget>
#include <functional>

class CustomerRequestsPage;

// The confirmed requests section: the request list in its confirmed view.
class ConfirmedHistoryPage : public QWidget, public SessionPage {
    Q_OBJECT

public:
    ConfirmedHistoryPage(StringMap session, std::function<void()> onBack, PageOpener openOnTop,
                         QWidget* parent = nullptr);

    void setSession(const StringMap& session) override;

    CustomerRequestsPage* requests() const { return list; }

private:
    CustomerRequestsPage* list = nullptr;
};
