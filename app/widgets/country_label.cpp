/*
 * Shows a flag or a country code beside a text and keeps the text cut to the width at hand. Each
 * resize or font change runs elide(), which starts again from shownFull and not from what the
 * label holds, so that widening the row brings the text back. The size hints measure shownFull and
 * the flag as well, not the shortened text, so the hint does not shrink along with the row.
 */
#include "country_label.h"

#include "theme.h"
#include "sharp_image_label.h"
#include "shown_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <cmath>

namespace {
// Used both as the row's spacing and in leadingWidth(); the two must agree or the text would be
// cut at the wrong place.
constexpr int gap = 6;
// The artwork has three times as many pixels, for screens of ratio 2 and more.
constexpr QSize flagSize{16, 11};
} // namespace

CountryLabel::CountryLabel(const QString& countryCode, const QString& text, Style style, QWidget* parent)
    : QWidget(parent), fullText(text), shownFull(ShownText::of(text))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);

    // Without a code there is no flag widget at all, and the text starts at the left edge.
    if (!countryCode.isEmpty()) {
        auto* image = new SharpImageLabel(this);
        flag = image;
        flag->setObjectName(QStringLiteral("country-flag"));
        // When there is no image, the same label shows the code as small text, so the measuring
        // code need not tell the two cases apart.
        if (image->setImage(flagPath(countryCode), flagSize)) {
            flagShown = true;
            flag->setAccessibleName(countryCode.toUpper());
        } else {
            flag->setTextFormat(Qt::PlainText);
            flag->setText(ShownText::of(countryCode.toLower()));
            QFont small = flag->font();
            small.setPixelSize(10);
            flag->setFont(small);
            QPalette palette = flag->palette();
            palette.setColor(QPalette::WindowText, Theme::fieldLabel);
            flag->setPalette(palette);
        }
        // Keeps the flag at its size hint, which leadingWidth() relies on.
        flag->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(flag, 0, Qt::AlignVCenter);
    }

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("country-text"));
    // Holds the whole text, even while the visible one is shortened.
    label->setAccessibleName(ShownText::of(text));
    // Place names come from the platform and are shown as typed.
    label->setTextFormat(Qt::PlainText);
    // The row decides the label's width; the text is shortened to it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(0);
    if (style.font)
        label->setFont(*style.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.colour.value_or(Theme::primary));
    label->setPalette(palette);
    row->addWidget(label, 1, Qt::AlignVCenter);

    label->setText(shownFull);
}

QString CountryLabel::flagPath(const QString& countryCode)
{
    return QStringLiteral(":/assets/flags/") + countryCode.toLower() + QStringLiteral(".png");
}

QString CountryLabel::shownText() const { return label->text(); }

// A flag with a hint 16 wide takes 16 + 6 = 22; without a flag the gap goes too.
int CountryLabel::leadingWidth() const { return flag ? flag->sizeHint().width() + gap : 0; }

QSize CountryLabel::sizeHint() const
{
    const QFontMetrics metrics(label->font());
    const int height = std::max(metrics.height(), flag ? flag->sizeHint().height() : 0);
    // Rounded up, so that the whole text fits when the row gets its hint.
    const int textWidth = int(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(shownFull))) + 1;
    return {leadingWidth() + textWidth, height};
}

QSize CountryLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(label->font());
    const int height = std::max(metrics.height(), flag ? flag->sizeHint().height() : 0);
    // The row can shrink until only the flag and an ellipsis are left.
    return {leadingWidth() + metrics.horizontalAdvance(QStringLiteral("…")), height};
}

void CountryLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    elide();
}

void CountryLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A new font changes the text's width without any resize, so the text has to be cut again.
    if (event->type() == QEvent::FontChange)
        elide();
}

void CountryLabel::elide()
{
    // The label's own width is set by the row before this widget hears of the resize.
    const int available = std::max(0, width() - leadingWidth());
    // At a width of 120 with 22 taken by flag and gap, 98 remain for the text; below 22 the lower
    // bound keeps the room at 0 instead of negative.
    const QString shown = QFontMetrics(label->font()).elidedText(shownFull, Qt::ElideRight, available);
    label->setText(shown);
    // Only a shortened text needs a tooltip; setting an empty one removes that of an earlier,
    // narrower size.
    label->setToolTip(shown == shownFull ? QString() : ShownText::tooltip(shownFull));
}
