#pragma once

#include "core/request_texts.h"
#include "core/string_map.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>

class Breakpoints;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The day after date, moved on past a Saturday or Sunday (public holidays are
// not known here): the default loading date of a new request.
QDate nextWorkingDay(QDate date);
// A date as yyyy-MM-dd, as shown on the date button and sent to the service.
QString dateText(QDate date);

// Where a customer asks for a transport on one agreed price: route, cargo and
// price come from the agreed price; the form asks for the quantity, the number
// of shipments, the transport document, the contacts and the loading date, and
// saves a draft or submits the request after a confirmation. A saved request
// and a time-out both end the form: after a time-out the request may exist on
// the platform, so it is never sent again.
class CustomerRequestForm : public QWidget {
    Q_OBJECT

public:
    // What the form shows of the agreed price.
    struct AgreedPrice {
        QString combined;
        QString originPlace;
        QString destinationPlace;
        QString cargoDescription;
        QString priceText;
        QString defaultQuantity;
        QString originName;
        QString destinationName;
        QString originCountry;
        QString destinationCountry;
    };

    // Side by side from this width, one above the other below it.
    static constexpr int wideWidth = 650;

    // draft: the draft request row being continued; none for a new request.
    CustomerRequestForm(StringMap session, AgreedPrice price, std::function<void()> onDone,
                        std::optional<StringMap> draft = std::nullopt, QWidget* parent = nullptr);

    // Saves a draft (false) or submits the request after asking (true).
    QCoro::Task<void> save(bool submit);

    // The agreed price's texts in another language (after a language change);
    // everything typed stays.
    void setAgreedPrice(const AgreedPrice& price, const StringMap& session);
    // A new session record (a language change): every label, button and
    // message follows at once; the agreed price's own texts wait for
    // setAgreedPrice.
    void setSession(const StringMap& session);
    const AgreedPrice& agreedPrice() const { return price; }

    bool isSaving() const { return saving; }
    bool isSaved() const { return saved; }
    bool hasTimedOut() const { return timedOut; }
    QString message() const;
    QDate loadingDate() const { return loading; }

    // The text fields, by the names of the parameters they fill.
    QLineEdit* field(const QString& name) const;
    // The error shown under a field, empty when it passes.
    QString fieldError(const QString& name) const;

private:
    struct Field {
        QWidget* box = nullptr;
        QLabel* caption = nullptr;
        QLineEdit* edit = nullptr;
        QLabel* error = nullptr;
    };

    QString lingua() const;
    Field makeField(const QString& name, int maxLength);
    QWidget* panel(QLabel*& title);
    void takeDraft(const StringMap& row);
    void retranslate();
    void arrange(bool wide);
    void refresh();
    bool validate();
    void pickDate();
    StringMap parameters(bool submit) const;

    StringMap session;
    AgreedPrice price;
    std::function<void()> onDone;
    std::optional<StringMap> draft;
    QDate loading;
    bool saving = false;
    bool saved = false;
    bool timedOut = false;
    bool confirming = false;
    // The outcome shown under the form, kept as its text key (and request
    // number) so that it follows a language change.
    struct Outcome {
        RequestTexts::Key key;
        QString number;
    };
    std::optional<Outcome> outcome;

    QLabel* headerLine = nullptr;
    QLabel* headerCargo = nullptr;
    QBoxLayout* routeLayout = nullptr;
    QLabel* originTitle = nullptr;
    QLabel* destinationTitle = nullptr;
    QLabel* transportTitle = nullptr;
    QWidget* originCountry = nullptr;
    QWidget* destinationCountry = nullptr;
    QBoxLayout* originLayout = nullptr;
    QBoxLayout* destinationLayout = nullptr;
    QBoxLayout* transportRow = nullptr;
    Field originName;
    Field originPhone;
    Field destinationName;
    Field destinationPhone;
    Field guide;
    Field quantity;
    Field freights;
    QPushButton* dateButton = nullptr;
    QLabel* messageBox = nullptr;
    QWidget* busy = nullptr;
    QPushButton* draftButton = nullptr;
    QPushButton* submitButton = nullptr;
    QPushButton* backButton = nullptr;
    Breakpoints* width = nullptr;
};
