#pragma once

#include "widgets/session_page.h"
#include "core/string_map.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class BottomSheet;
class Breakpoints;
class MessageBar;
class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

// One transport: its number, status and cargo, the loading and unloading
// places, quantities, weights, vehicle and documents. From here the customer
// opens the transport's attachments and, at level 7, its invoice in the
// browser, one opening at a time.
class TransportDetailPage : public QWidget, public SessionPage {
    Q_OBJECT

public:
    // What the page shows once read: the detail row and the attachment rows.
    struct Data {
        StringMap detail;
        std::vector<StringMap> files;
    };

    TransportDetailPage(StringMap session, QString transport, std::function<void()> onBack,
                        QWidget* parent = nullptr);
    ~TransportDetailPage() override;

    // Another Lingua reads the transport again in the new language.
    void setSession(const StringMap& session) override;

    // Reads the detail, then the attachments; a newer read makes older answers void.
    QCoro::Task<void> read();
    // Opens an attachment's address (file) or, without one, the invoice.
    QCoro::Task<void> open(std::optional<QString> file = std::nullopt);
    // The sheet listing the attachments.
    void showFiles();

    bool isLoading() const { return loading; }
    bool isOpening() const { return opening; }
    const std::optional<Data>& data() const { return shown; }

    // The invoice is offered to level-7 customers for a positive customer document.
    static bool invoiceAllowed(const StringMap& session, const StringMap& detail);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString lingua() const;
    void retranslate();
    void rebuild();
    void refresh();
    void arrangeButtons();
    QWidget* buildContent(const Data& data);
    QWidget* place(const StringMap& detail, bool origin);
    QWidget* filesList(const std::vector<StringMap>& files);

    StringMap session;
    const QString transport;
    std::function<void()> onBack;

    std::optional<Data> shown;
    bool loading = false;
    bool failed = false;
    bool opening = false;
    int generation = 0;

    QToolButton* backButton = nullptr;
    QLabel* title = nullptr;
    QStackedWidget* body = nullptr;
    QWidget* loadingPane = nullptr;
    QWidget* errorPane = nullptr;
    QLabel* errorLabel = nullptr;
    QPushButton* retryButton = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* buttonRow = nullptr;
    QBoxLayout* buttonLayout = nullptr;
    QPushButton* invoiceButton = nullptr;
    QPushButton* filesButton = nullptr;
    QBoxLayout* placesLayout = nullptr;
    Breakpoints* placesWidth = nullptr;
    QProgressBar* openingLine = nullptr;
    // Lies over the whole window, so it is not the page's child.
    QPointer<BottomSheet> sheet;
    MessageBar* messageBar = nullptr;
};
