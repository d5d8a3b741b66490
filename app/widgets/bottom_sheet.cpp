/*
 * Covers a host widget with a dimmed child layer whose lower part holds a titled, scrolling panel.
 * open() sizes the layer, shows it and takes the keyboard focus. A press outside the panel, Escape
 * and the close button all end in dismiss(), which hides the layer and emits dismissed(). The
 * layer is hidden rather than deleted, so it can be opened again with the same content. place()
 * alone computes the geometry, on opening and whenever the host is resized.
 */
#include "bottom_sheet.h"

#include "theme.h"
#include "material_icon.h"
#include "message_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The "close" glyph of the icon font.
const QColor scrim{0, 0, 0, 0x52};
} // namespace

// The share is clamped so that the panel is never taller than the host. The host must exist: it is
// the parent and the source of the size.
BottomSheet::BottomSheet(QWidget* host, double heightShare) : QWidget(host), share(std::clamp(heightShare, 0.0, 1.0))
{
    setObjectName(QStringLiteral("bottom-sheet"));
    // Lets setFocus() in open() succeed, without which Escape would not reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);

    sheet = new QWidget(this);
    sheet->setObjectName(QStringLiteral("bottom-sheet-panel"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("#bottom-sheet-panel { background: white; border-top-left-radius: 16px;"
                                        " border-top-right-radius: 16px; }"));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 8, 12, 8);
    title = new QLabel;
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("bottom-sheet-title"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: %1;").arg(Theme::primary.name()));
    header->addWidget(title, 1);
    closeButton = new QToolButton;
    closeButton->setObjectName(QStringLiteral("bottom-sheet-close"));
    closeButton->setProperty("role", QStringLiteral("icon"));
    closeButton->setIcon(MaterialIcon::icon(MaterialIcon::close, Theme::primary));
    closeButton->setIconSize(QSize(24, 24));
    connect(closeButton, &QToolButton::clicked, this, &BottomSheet::dismiss);
    header->addWidget(closeButton);
    layout->addLayout(header);

    scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("bottom-sheet-content"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
    layout->addWidget(scroll, 1);

    // Made after the panel, so that it is drawn over it.
    messageBar = new MessageBar(this);
    messageBar->setObjectName(QStringLiteral("bottom-sheet-message"));

    host->installEventFilter(this);
    // A child widget would otherwise appear together with its host.
    hide();
}

void BottomSheet::setTitle(const QString& text) { title->setText(text); }

void BottomSheet::setCloseText(const QString& text)
{
    closeButton->setToolTip(text);
    closeButton->setAccessibleName(text);
}

void BottomSheet::setContent(QWidget* content)
{
    // takeWidget() hands the old content back to the caller, so it has to be deleted here; on the
    // first call it is null, which delete accepts. The new content must be another widget than the
    // current one.
    delete scroll->takeWidget();
    scroll->setWidget(content);
}

QWidget* BottomSheet::content() const { return scroll->widget(); }

void BottomSheet::open()
{
    // Placed before it is shown, because the event filter only learns of host resizes that happen
    // after construction.
    place();
    show();
    raise();
    setFocus();
}

void BottomSheet::showMessage(const QString& text) { messageBar->showMessage(text); }

// Empty as well while the sheet itself is hidden, since isVisible() needs every ancestor to be
// visible.
QString BottomSheet::message() const { return messageBar->isVisible() ? messageBar->text() : QString(); }

void BottomSheet::dismiss()
{
    // Keeps dismissed() to one emission per opening, however many ways of closing are used.
    if (!isVisible())
        return;
    hide();
    emit dismissed();
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event)
{
    // Only observes the host: the event is passed on, so the host still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void BottomSheet::mousePressEvent(QMouseEvent* event)
{
    // Only the dimmed part reaches here: the panel takes its own presses.
    if (!sheet->geometry().contains(event->position().toPoint()))
        dismiss();
    // Accepted wherever it landed, so that the press does not travel on to the host underneath.
    event->accept();
}

void BottomSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BottomSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the area behind the panel too, so that its rounded top corners show the dimmed host.
    painter.fillRect(rect(), scrim);
}

void BottomSheet::place()
{
    const QWidget* host = parentWidget();
    setGeometry(host->rect());
    // Rounded down: a host 801 high with a share of 0.6 gives a panel of 480 whose top is at 321.
    const int height = int(host->height() * share);
    sheet->setGeometry(0, host->height() - height, host->width(), height);
}
