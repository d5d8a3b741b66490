#pragma once

#include <QLocale>
#include <QString>


// Texts of the request screens (a keyed list), and the locale rules of the app.
class RequestTexts {
public:
    enum class Key {
        title, newTransport, combinedPrices, agreedPrice, origin, destination, cargo, price,
        name, phone, quantity, freights, guide, transport, date, cancel, confirm,
        confirmRequest, confirmation, draft, back, positive, integer, unconfirmed, required,
        saved, timeout, error, retry, empty, noResults, clear, search, all, choose, count,
        refresh, confirmed, dateError, readError,
    };
    static constexpr std::size_t keyCount = std::size_t(Key::readError) + 1;

    explicit RequestTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString text(Key key) const;
    QString operator[](Key key) const { return text(key); }

    // text(key) with every "{id}" replaced by id.
    QString withId(Key key, const QString& id) const;
    // The "count" text with "{shown}" and "{total}" replaced.
    QString count(qint64 shown, qint64 total) const;

    // The normalised language key of lingua.
    QString code() const;
    // The locale of that key ("GB" → en_GB, "US" → en_US, unknown → pt_PT).
    QLocale locale() const;
    static QLocale localeOf(const QString& lingua);
    // Shows child under this locale: standard controls inside it (calendars, date
    // editors) name months and days in the page's language.
    // A template, so that these texts need no widgets library of their own.
    template <typename View>
    View* localize(View* child) const
    {
        child->setLocale(locale());
        return child;
    }

    // The window's supported locales, in order; the first is the fallback.
    static const QList<QLocale>& supportedLocales();
    // The supported locale a locale resolves to (by language, then the first).
    static QLocale resolve(const QLocale& locale);

private:
    QString lingua;
};
