#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>
#include <optional>

class QLabel;

// A small row used by the transport and request screens: the country's flag (or,
// when there is no image for the code, the code itself in small letters), a gap,
// then the text, shortened with an ellipsis to fit the width it is given.
class CountryLabel : public QWidget {
    Q_OBJECT

public:
    // How the text is drawn; the primary colour and the row's own font when not given.
    struct Style {
        std::optional<QColor> colour;
        std::optional<QFont> font;
    };

    CountryLabel(const QString& countryCode, const QString& text, Style style = {}, QWidget* parent = nullptr);

    QString text() const { return fullText; }
    // The text as shown now, possibly shortened.
    QString shownText() const;
    // True when a flag image is shown for the code.
    bool hasFlag() const { return flagShown; }

    // The resource path of a country's flag image.
    static QString flagPath(const QString& countryCode);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();
    int leadingWidth() const;

    QString fullText;
    QString shownFull; // fullText as it may be shown
    bool flagShown = false;
    QLabel* flag = nullptr;
    QLabel* label = nullptr;
};
