/*
 * Draws each price as one card and works out its height, fetching the price from the model by row
 * number. leftLines fixes the order of the texts at the left, and paint takes them by position.
 * sizeHint, leftLines and paint branch on the same two tests, hasCountries and hasNames, so the
 * reserved height fits what is drawn. priceColumn serves both paint and helpEvent, so the tooltip
 * appears for the same prices that paint shortens.
 */
#include "combined_price_card_delegate.h"

#include "combined_price_model.h"
#include "widgets/theme.h"
#include "country_line_painter.h"
#include "widgets/item_painting.h"
#include "widgets/material_icon.h"
#include "widgets/shown_text.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

namespace {

constexpr int iconSize = 24;
// sizeHint adds this gap after every line, the last one included, so a card is one gap taller than
// its texts strictly need.
constexpr int lineGap = 3;
constexpr int columnGap = 12;
constexpr int smallSize = 12;

struct Fonts {
    QFont base;
    QFont bold;
    QFont small;
};

// The small font has a fixed pixel size whatever the view's font; the bold one keeps the view's
// size.
Fonts fontsOf(const QFont& base)
{
    Fonts fonts{base, base, base};
    fonts.bold.setBold(true);
    fonts.small.setPixelSize(smallSize);
    return fonts;
}

// One known country is enough: both places then get a country label, the other with an empty code.
bool hasCountries(const CombinedPrice& price)
{
    return !price.originCountry().isEmpty() || !price.destinationCountry().isEmpty();
}

bool hasNames(const CombinedPrice& price) { return !price.originName().isEmpty() || !price.destinationName().isEmpty(); }

// Joins two places on one line. It stays even when one side is empty, so a lone destination name
// reads as an arrow followed by that name.
const QString arrow = QStringLiteral(" → ");

} // namespace

CombinedPriceCardDelegate::CombinedPriceCardDelegate(const CombinedPriceModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model(model)
{
}

// Gives two to four lines: one or two for the route, none or one for the names, one for the cargo.
QStringList CombinedPriceCardDelegate::leftLines(const CombinedPrice& price)
{
    QStringList lines;
    if (hasCountries(price))
        lines << price.originCity() << price.destinationCity();
    else
        lines << price.originCity() + arrow + price.destinationCity();
    if (hasNames(price))
        lines << price.originName() + arrow + price.destinationName();
    // Added even when empty, so paint can count on a last line being there.
    lines << price.cargoDescription();
    return lines;
}

// With line heights of 16 for base and bold and 14 for small, a card with countries and names has
// 4 * 19 = 76 at the left and 17 + 19 = 36 at the right. The larger, 76, plus 28 of padding and 4
// of separation gives 108.
QSize CombinedPriceCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Fonts fonts = fontsOf(option.font);
    const CombinedPrice& price = model->price(index.row());
    const int base = QFontMetrics(fonts.base).height() + lineGap;
    const int bold = QFontMetrics(fonts.bold).height() + lineGap;
    int left = hasCountries(price) ? 2 * base : bold;
    if (hasNames(price))
        left += base;
    left += base;
    const int right = QFontMetrics(fonts.small).height() + lineGap + bold;
    return {option.rect.width(), std::max({left, right, iconSize}) + 2 * padding + separation};
}

QRect CombinedPriceCardDelegate::priceColumn(const QRect& item, const QFont& font, const CombinedPrice& price)
{
    const Fonts fonts = fontsOf(font);
    const QRect inner = item.adjusted(padding, padding, -padding, -padding - separation);
    // As wide as the wider of the number and the price, measured as drawn: with
    // fractional advances, rounded up (whole-pixel advances add up short and the
    // price's last characters were clipped). The price keeps its whole width even
    // past half the card.
    const int numberWidth
        = int(std::ceil(QFontMetricsF(fonts.small).horizontalAdvance(QStringLiteral("#") + ShownText::of(price.combined()))));
    const int amountWidth = int(std::ceil(QFontMetricsF(fonts.bold).horizontalAdvance(ShownText::of(price.price()))));
    // right() is the last pixel inside the rectangle, hence the + 1 before stepping back by the
    // icon's width.
    const int chevronLeft = inner.right() + 1 - iconSize;
    const int most = std::max(0, chevronLeft - 8 - inner.left());
    // For an item 300 wide at x = 0, inner is 272 wide and most is 240. A number of 60 and a price
    // of 90 give a column of 90; a number of 200 is held to half the card, 136; a price of 260 is
    // held to 240 and gets shortened.
    const int width = std::min({std::max(numberWidth, amountWidth), std::max(inner.width() / 2, amountWidth), most});
    return {chevronLeft - 8 - width, inner.top(), width, inner.height()};
}

bool CombinedPriceCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                          const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Only a card too narrow for its whole price shows it shortened; the tooltip gives it whole.
    if (event->type() == QEvent::ToolTip && index.isValid()) {
        const CombinedPrice& price = model->price(index.row());
        const QString amount = ShownText::of(price.price());
        const QRect right = priceColumn(option.rect, option.font, price);
        // priceColumn rounds the price's width up, so a price that fits never counts as too wide:
        // 90.4 gets a column of 91.
        if (QFontMetricsF(fontsOf(option.font).bold).horizontalAdvance(amount) > right.width()) {
            QToolTip::showText(event->globalPos(), ShownText::tooltip(price.price()), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void CombinedPriceCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    const Fonts fonts = fontsOf(option.font);
    const CombinedPrice& price = model->price(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The strip left out at the bottom is the space between this card and the next.
    const QRect card = option.rect.adjusted(0, 0, 0, -separation);
    ItemPainting::paintCard(painter, card, option, true);

    const QRect inner = card.adjusted(padding, padding, -padding, -padding);
    QRect chevron(0, 0, iconSize, iconSize);
    chevron.moveCenter(QPoint(inner.right() - iconSize / 2, inner.center().y()));
    MaterialIcon::icon(MaterialIcon::chevronRight, Theme::primary, iconSize).paint(painter, chevron);

    // Every text painted here is the platform's: painted as typed, without direction overrides.
    const QString number = QStringLiteral("#") + ShownText::of(price.combined());
    const QString amount = ShownText::of(price.price());
    const QFontMetrics smallMetrics(fonts.small);
    const QFontMetrics boldMetrics(fonts.bold);
    // Takes the whole item, not card: priceColumn removes the separation itself, and passing card
    // would remove it twice.
    const QRect right = priceColumn(option.rect, option.font, price);
    const int rightHeight = smallMetrics.height() + lineGap + boldMetrics.height();
    int top = right.center().y() - rightHeight / 2;
    painter->setFont(fonts.small);
    painter->setPen(Theme::fieldLabel);
    painter->drawText(QRect(right.left(), top, right.width(), smallMetrics.height()), Qt::AlignRight | Qt::AlignVCenter,
                      QFontMetricsF(fonts.small).elidedText(number, Qt::ElideRight, right.width()));
    top += smallMetrics.height() + lineGap;
    painter->setFont(fonts.bold);
    painter->setPen(Theme::primary);
    painter->drawText(QRect(right.left(), top, right.width(), boldMetrics.height()), Qt::AlignRight | Qt::AlignVCenter,
                      QFontMetricsF(fonts.bold).elidedText(amount, Qt::ElideRight, right.width()));

    // Zero when the price column takes all the room, so the texts never get a negative width. With
    // the column starting at 164 and inner at 14, 138 is left.
    const int leftWidth = std::max(0, right.left() - columnGap - inner.left());
    top = inner.top();
    // Each call moves top down by one line, so the order of the calls is the order on the card.
    const auto line = [&](const QString& text, const QFont& font, const QColor& colour) {
        const QFontMetrics metrics(font);
        painter->setFont(font);
        painter->setPen(colour);
        painter->drawText(QRect(inner.left(), top, leftWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(ShownText::of(text), Qt::ElideRight, leftWidth));
        top += metrics.height() + lineGap;
    };
    // The route: two country labels, or one bold line when no country is known;
    // then the place names, then the cargo in a muted colour.
    const QStringList lines = leftLines(price);
    // Walks through lines in the order leftLines built them. A line added or made conditional
    // there needs the same change here and in sizeHint, or texts land in the wrong style or
    // outside the card.
    int next = 0;
    if (hasCountries(price)) {
        const int height = QFontMetrics(fonts.base).height();
        // Takes the addresses of the country codes, so these accessors have to return references,
        // not temporaries.
        for (const QString* code : {&price.originCountry(), &price.destinationCountry()}) {
            CountryLinePainter::paint(*painter, QRect(inner.left(), top, leftWidth, height), *code, lines[next++],
                                      fonts.base, Theme::primary);
            top += height + lineGap;
        }
    } else {
        line(lines[next++], fonts.bold, Theme::primary);
    }
    if (hasNames(price))
        line(lines[next++], fonts.base, Theme::primary);
    line(lines[next], fonts.base, Theme::fieldLabel);
    painter->restore();
}
