/*
 * Shows one transport in full and opens its invoice or attachments outside the application. read()
 * fetches the detail and the file list, stores both in shown and has rebuild() replace the
 * scrolled content; open() works beside it and may still be under way during a read. Both are
 * coroutines that can resume after the page is gone, so they check a QPointer before touching
 * members again. The state lies in loading, failed, opening and shown, and refresh() turns it into
 * the visible pane and the enabled buttons, so it has to follow a change to them.
 */
#include "transport_detail_page.h"

#include "core/current_account_rows.h"
#include "status_texts.h"
#include "core/client_texts.h"
#include "widgets/country_label.h"
#include "core/request_texts.h"
#include "widgets/theme.h"
#include "platform/platform.h"
#include "service/client_service.h"
#include "widgets/centred.h"
#include "widgets/app_bar.h"
#include "widgets/bottom_sheet.h"
#include "widgets/breakpoints.h"
#include "widgets/material_icon.h"
#include "widgets/message_bar.h"
#include "widgets/progress_ring.h"
#include "widgets/retry_pane.h"
#include "widgets/shown_text.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>

namespace {

using ClientKey = ClientTexts::Key;
using RequestKey = RequestTexts::Key;

const QString linguaKey = QStringLiteral("Lingua");
const QString dash = QStringLiteral("—");
const QString fixedCmr = QStringLiteral("CMR");

constexpr int placesSideBySide = 650;
constexpr int buttonGap = 8;

// Most of what the page shows is the platform's text, which may look like markup.
QLabel* plainText(const QString& text, const QString& objectName, const QString& style = {})
{
    auto* label = new QLabel(ShownText::of(text));
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

// A labelled value: the label in two fifths of the width, the value in three,
// selectable; an absent or empty value reads "—".
QWidget* field(const QString& label, const std::optional<QString>& value, const QString& objectName)
{
    auto* line = new QWidget;
    line->setObjectName(objectName + QStringLiteral("-line"));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(12);
    auto* name = new QLabel(label);
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(objectName + QStringLiteral("-label"));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::fieldLabel.name()));
    // Ignored takes the labels' own widths out of the reckoning, so the stretches 2 and 3 alone
    // divide the line: of 412 pixels, 12 are the gap, 160 go to the label and 240 to the value.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    const QString text = value.value_or(QString());
    auto* shown = new QLabel(text.isEmpty() ? dash : ShownText::of(text));
    shown->setTextFormat(Qt::PlainText);
    shown->setObjectName(objectName);
    shown->setWordWrap(true);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    shown->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(Theme::primary.name()));
    shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    shown->setAccessibleName(label);
    layout->addWidget(name, 2, Qt::AlignTop);
    layout->addWidget(shown, 3, Qt::AlignTop);
    return line;
}

QFrame* whiteCard(const QString& objectName)
{
    auto* card = new QFrame;
    card->setObjectName(objectName);
    Theme::makePanel(card);
    // place() casts this layout back to QVBoxLayout, so its type cannot be changed here alone.
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(0);
    return card;
}

} // namespace

bool TransportDetailPage::invoiceAllowed(const StringMap& session, const StringMap& detail)
{
    // The level is compared as text, so "07" would not pass. An absent document is tested as an
    // empty string.
    return session.value(QStringLiteral("Level")) == QStringLiteral("7")
        && isPositiveInteger(detail.valueOr(QStringLiteral("Documento_Cliente"), QString()));
}

TransportDetailPage::TransportDetailPage(StringMap session, QString transport, std::function<void()> onBack,
                                         QWidget* parent)
    : QWidget(parent), session(std::move(session)), transport(std::move(transport)), onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("transport-detail"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The parameter onBack has been moved from by now, so this-> is needed to reach the member.
    // The parameters session and transport are spent in the same way.
    auto* bar = new AppBar(QStringLiteral("transport"), this->onBack);
    backButton = bar->backButton();
    title = bar->titleLabel();
    layout->addWidget(bar);

    body = new QStackedWidget;
    layout->addWidget(body, 1);

    auto* ring = new ProgressRing;
    ring->setObjectName(QStringLiteral("transport-loading"));
    loadingPane = centred(ring);
    body->addWidget(loadingPane);

    auto* retry = new RetryPane(QStringLiteral("transport"), [this] { read(); });
    errorPane = retry;
    errorLabel = retry->message();
    retryButton = retry->retryButton();
    body->addWidget(errorPane);

    scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("transport-content"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body->addWidget(scroll);

    messageBar = new MessageBar(this);
    messageBar->setObjectName(QStringLiteral("transport-message"));

    // These calls come last because read() runs at once up to its first wait and calls refresh()
    // on the way, which needs the panes; retranslate() needs the labels and buttons.
    retranslate();
    read();
    refresh();
}

// showFiles() parents the sheet to the window, not to the page, so the page has to delete it. If
// the window has already done so, the QPointer is null and the delete does nothing.
TransportDetailPage::~TransportDetailPage() { delete sheet.data(); }

QString TransportDetailPage::lingua() const { return session.valueOr(linguaKey, QStringLiteral("PT")); }

void TransportDetailPage::setSession(const StringMap& next)
{
    followSession(
        session, next,
        [this] {
            // The sheet's title and rows were made before this change of session; showFiles()
            // fills it afresh when it is next opened.
            if (sheet)
                sheet->dismiss();
            retranslate();
        },
        [this] { read(); });
}

QCoro::Task<void> TransportDetailPage::read()
{
    // Only the latest read may change the page. If read 1 is waiting when a retry starts read 2,
    // generation becomes 2; read 1 then resumes with mine = 1 and leaves, and loading stays true
    // for read 2.
    const int mine = ++generation;
    loading = true;
    failed = false;
    refresh();

    QPointer<TransportDetailPage> self(this);
    const ClientService service(session);
    // Kept in the coroutine's frame, as the service is: the page, and its transport member with
    // it, may be destroyed while a request is under way.
    const QString number = transport;
    std::optional<Data> result;
    try {
        StringMap detail = co_await service.detail(number);
        // The order of the test matters: generation is a member and may be read only once self is
        // known to be alive. Leaving here also spares a stale read its second request.
        if (!self || generation != mine)
            co_return;
        std::vector<StringMap> files = co_await service.files(number);
        // Set only when both requests have succeeded, so a detail whose file list could not be
        // read counts as a failed read.
        result = Data{std::move(detail), std::move(files)};
    } catch (...) {
        // Any failure shows the page's own text, never the failure's.
        result.reset();
    }
    // Tested again because the page may have gone during the second wait, and because an exception
    // from either request skips the test above.
    if (!self || generation != mine)
        co_return;
    loading = false;
    // A failure empties shown, which also keeps showFiles() from listing files of an earlier read.
    // Any earlier content stays in the scroll area behind the error pane, so the pointers to its
    // buttons remain valid.
    shown = std::move(result);
    failed = !shown;
    if (shown)
        rebuild();
    // This has to come after rebuild(): the new buttons and progress line must take on the state
    // of an opening that is still under way.
    refresh();
}

QCoro::Task<void> TransportDetailPage::open(std::optional<QString> file)
{
    // One opening at a time. The page's own buttons are disabled meanwhile, but the rows of the
    // attachments sheet are not, so a second click there ends here.
    if (opening)
        co_return;
    opening = true;
    refresh();

    QPointer<TransportDetailPage> self(this);
    bool opened = false;
    try {
        QUrl address;
        if (file) {
            address = attachmentUri(*file);
        } else {
            const ClientService service(session);
            address = co_await service.invoice(transport);
            // If the page was closed during the wait, the invoice is not opened at all.
            if (!self)
                co_return;
        }
        // A browser that could not be started is a failure too.
        opened = Platform::urlLauncher().open(address);
    } catch (...) {
        opened = false;
    }
    // Also reached when the invoice request threw, by which time the page may be gone.
    if (!self)
        co_return;
    if (!opened) {
        // An open attachments sheet would cover the page's own message.
        const QString text = ClientTexts(lingua())[ClientKey::openError];
        if (sheet && sheet->isVisible())
            sheet->showMessage(text);
        else
            messageBar->showMessage(text);
    }
    // Cleared after success and failure alike; left set, it would turn away every later opening.
    opening = false;
    refresh();
}

void TransportDetailPage::showFiles()
{
    if (!shown || shown->files.empty())
        return;
    QWidget* host = window();
    // The page may have moved to another window since the sheet was made. Deleting the sheet
    // clears the QPointer, so the next test makes a new one under the present window.
    if (sheet && sheet->parentWidget() != host)
        delete sheet.data();
    if (!sheet) {
        sheet = new BottomSheet(host, 0.6);
        sheet->setObjectName(QStringLiteral("transport-files"));
    }
    sheet->setTitle(ClientTexts(lingua())[ClientKey::attachments]);
    sheet->setCloseText(ClientTexts(lingua())[ClientKey::close]);
    sheet->setContent(filesList(shown->files));
    sheet->open();
}

QWidget* TransportDetailPage::filesList(const std::vector<StringMap>& files)
{
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("transport-files-list"));
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(8, 0, 8, 8);
    layout->setSpacing(0);
    for (std::size_t index = 0; index < files.size(); ++index) {
        const StringMap& row = files[index];
        const QString name = row.valueOr(QStringLiteral("Nome_Ficheiro"), QString());
        const QString shownName = name.isEmpty() ? fixedCmr : name;
        const QString address = row.valueOr(QStringLiteral("URL"), QString());

        auto* entry = new QPushButton;
        entry->setObjectName(QStringLiteral("transport-file-%1").arg(index));
        // The button has no text of its own, only labels laid inside it, so a screen reader needs
        // the name set here.
        entry->setAccessibleName(ShownText::of(shownName));
        entry->setFlat(true);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setMinimumHeight(Theme::buttonMinHeight + 8);
        auto* entryLayout = new QHBoxLayout(entry);
        entryLayout->setContentsMargins(12, 8, 12, 8);
        entryLayout->setSpacing(16);
        const auto icon = [](MaterialIcon::Glyph glyph, const QColor& colour) {
            auto* label = new QLabel;
            label->setPixmap(MaterialIcon::icon(glyph, colour).pixmap(24, 24));
            // Clicks pass through the icon, and through the name below, to the button that covers
            // the whole row.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            return label;
        };
        entryLayout->addWidget(icon(MaterialIcon::paperClip, Theme::secondary));
        // The file server's names are shown as typed: no markup, no reordering.
        auto* text = new QLabel(ShownText::of(shownName));
        text->setTextFormat(Qt::PlainText);
        text->setObjectName(QStringLiteral("transport-file-name"));
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::primary.name()));
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        entryLayout->addWidget(text, 1);
        entryLayout->addWidget(icon(MaterialIcon::openInNew, Theme::fieldLabel));
        // The address is captured by value: a later read replaces shown, and the row with it,
        // while this entry may still exist.
        connect(entry, &QPushButton::clicked, this, [this, address] { open(address); });
        layout->addWidget(entry);
    }
    layout->addStretch();
    return list;
}

// Covers the widgets that last as long as the page. The texts of the scrolled content are set in
// buildContent() and change with the next rebuild().
void TransportDetailPage::retranslate()
{
    const ClientTexts client(lingua());
    const RequestTexts request(lingua());
    title->setText(ShownText::of(client[ClientKey::transport] + QStringLiteral(" #") + transport));
    backButton->setToolTip(client[ClientKey::backToList]);
    backButton->setAccessibleName(client[ClientKey::backToList]);
    errorLabel->setText(client[ClientKey::transportError]);
    retryButton->setText(request[RequestKey::retry]);
}

void TransportDetailPage::rebuild()
{
    // setWidget() deletes the previous content. The new one is built first, so buttonRow, the
    // buttons and openingLine already point into it when the old widgets go.
    scroll->setWidget(buildContent(*shown));
}

QWidget* TransportDetailPage::buildContent(const Data& data)
{
    const ClientTexts client(lingua());
    const RequestTexts request(lingua());
    const StringMap& row = data.detail;
    const auto value = [&row](const char* name) { return row.value(QString::fromLatin1(name)); };

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("transport-body"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    auto* main = whiteCard(QStringLiteral("transport-summary"));
    main->layout()->addWidget(field(QStringLiteral("OS"), value("Agenda"), QStringLiteral("transport-os")));
    main->layout()->addWidget(
        field(client[ClientKey::status], StatusTexts(lingua()).label(row), QStringLiteral("transport-status")));
    main->layout()->addWidget(
        field(request[RequestKey::cargo], value("Tipo_Carga_Descricao"), QStringLiteral("transport-cargo")));
    column->addWidget(main);

    buttonRow = new QWidget;
    buttonRow->setObjectName(QStringLiteral("transport-actions"));
    buttonLayout = new QBoxLayout(QBoxLayout::LeftToRight, buttonRow);
    buttonLayout->setContentsMargins(0, 8, 0, 8);
    buttonLayout->setSpacing(buttonGap);
    buttonLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The row takes the width of the page, not the width of its buttons side
    // by side: otherwise it would never be narrower than one line of them and
    // arrangeButtons could never choose to wrap.
    buttonRow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Either button may be left out this time, and its pointer would then still name one in the
    // content about to be deleted. refresh() and arrangeButtons() rely on null for a missing
    // button.
    invoiceButton = nullptr;
    filesButton = nullptr;
    if (invoiceAllowed(session, row)) {
        invoiceButton = new QPushButton(MaterialIcon::icon(MaterialIcon::receipt, Theme::primary),
                                        client[ClientKey::invoice]);
        invoiceButton->setObjectName(QStringLiteral("transport-invoice"));
        invoiceButton->setProperty("role", QStringLiteral("outlined"));
        connect(invoiceButton, &QPushButton::clicked, this, [this] { open(); });
        buttonLayout->addWidget(invoiceButton);
    }
    if (!data.files.empty()) {
        filesButton = new QPushButton(MaterialIcon::icon(MaterialIcon::paperClip, Theme::primary),
                                      client[ClientKey::attachments]
                                          + QStringLiteral(" (%1)").arg(qulonglong(data.files.size())));
        filesButton->setObjectName(QStringLiteral("transport-attachments"));
        filesButton->setProperty("role", QStringLiteral("outlined"));
        connect(filesButton, &QPushButton::clicked, this, &TransportDetailPage::showFiles);
        buttonLayout->addWidget(filesButton);
    }
    // The row's width is known only once the layout has sized it, so arrangeButtons() is run from
    // eventFilter() at each resize.
    buttonRow->installEventFilter(this);
    buttonRow->setVisible(invoiceButton || filesButton);
    column->addWidget(buttonRow);

    if (data.files.empty()) {
        column->addWidget(plainText(client[ClientKey::noAttachments], QStringLiteral("transport-no-attachments"),
                                    QStringLiteral("color: %1;").arg(Theme::fieldLabel.name())));
    }

    auto* places = new QWidget;
    places->setObjectName(QStringLiteral("transport-places"));
    placesLayout = new QBoxLayout(QBoxLayout::TopToBottom, places);
    placesLayout->setContentsMargins(0, 0, 0, 0);
    placesLayout->setSpacing(12);
    placesLayout->addWidget(place(row, true), 1);
    placesLayout->addWidget(place(row, false), 1);
    // The callback holds this build's layout itself. The next build points placesLayout at another
    // one, which a callback left from this build must not turn.
    QBoxLayout* arranged = placesLayout;
    placesWidth = new Breakpoints(places, placesSideBySide, [arranged](bool reached) {
        arranged->setDirection(reached ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    });
    // Sets the starting direction from the present width, without waiting for a change to run the
    // callback.
    placesLayout->setDirection(placesWidth->reached(placesSideBySide) ? QBoxLayout::LeftToRight
                                                                      : QBoxLayout::TopToBottom);
    column->addWidget(places);

    auto* figures = whiteCard(QStringLiteral("transport-figures"));
    const auto add = [figures](QWidget* line) { figures->layout()->addWidget(line); };
    add(field(request[RequestKey::quantity], value("Quantidade"), QStringLiteral("transport-quantity")));
    add(field(client[ClientKey::originWeight], value("Quantidade_Origem"), QStringLiteral("transport-origin-weight")));
    add(field(client[ClientKey::arrivalWeight], value("Quantidade_Destino"),
              QStringLiteral("transport-arrival-weight")));
    add(field(client[ClientKey::vehicle], value("Chave"), QStringLiteral("transport-vehicle")));
    add(field(client[ClientKey::trailers] + QStringLiteral(" 1"), value("Reboque"), QStringLiteral("transport-trailer-1")));
    add(field(client[ClientKey::trailers] + QStringLiteral(" 2"), value("Reboque2"),
              QStringLiteral("transport-trailer-2")));
    add(field(fixedCmr, value("Guia_Remessa"), QStringLiteral("transport-cmr")));
    add(field(request[RequestKey::guide], value("Guia_Transporte"), QStringLiteral("transport-guide")));
    column->addWidget(figures);

    openingLine = new QProgressBar;
    openingLine->setObjectName(QStringLiteral("transport-opening"));
    // A minimum and maximum of 0 make Qt show a busy bar without progress; refresh() keeps it
    // visible only while opening is set.
    openingLine->setRange(0, 0);
    openingLine->setTextVisible(false);
    openingLine->setFixedHeight(4);
    column->addWidget(openingLine);
    column->addStretch();
    return content;
}

QWidget* TransportDetailPage::place(const StringMap& detail, bool origin)
{
    const RequestTexts request(lingua());
    const QString side = origin ? QStringLiteral("Origem") : QStringLiteral("Destino");
    const QString prefix = origin ? QStringLiteral("transport-origin") : QStringLiteral("transport-destination");
    // The side completes the key: "Nome_" becomes "Nome_Origem" for the origin and "Nome_Destino"
    // for the destination.
    const auto element = [&detail, &side](const char* name) {
        return detail.valueOr(QString::fromLatin1(name) + side, QString());
    };

    auto* card = whiteCard(prefix);
    // With its own width ignored, each card gets half the row from the equal stretches in
    // buildContent(), however long its texts are.
    card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    layout->setSpacing(4);
    auto* heading = new QLabel(request[origin ? RequestKey::origin : RequestKey::destination]);
    heading->setTextFormat(Qt::PlainText);
    heading->setObjectName(prefix + QStringLiteral("-title"));
    heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: %1;").arg(Theme::primary.name()));
    layout->addWidget(heading);
    layout->addSpacing(10);
    layout->addWidget(plainText(element("Nome_"), prefix + QStringLiteral("-name"),
                                QStringLiteral("font-weight: bold; color: %1;").arg(Theme::primary.name())));
    auto* country = new CountryLabel(element("Pais_").trimmed().toUpper(), element("Cidade_"));
    country->setObjectName(prefix + QStringLiteral("-country"));
    layout->addWidget(country);
    const QString address = element("Morada_");
    if (!address.isEmpty())
        layout->addWidget(plainText(address, prefix + QStringLiteral("-address")));
    layout->addWidget(plainText(element("Data_"), prefix + QStringLiteral("-date")));
    const QString phone = element("Telefone_");
    if (!phone.isEmpty())
        layout->addWidget(field(request[RequestKey::phone], phone, prefix + QStringLiteral("-phone")));
    const QString mobile = element("Telemovel_");
    if (!mobile.isEmpty())
        layout->addWidget(field(request[RequestKey::phone], mobile, prefix + QStringLiteral("-mobile")));
    // When the cards stand side by side and one has fewer lines, the spare height gathers below
    // its texts instead of spreading between them.
    layout->addStretch();
    return card;
}

bool TransportDetailPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buttonRow && event->type() == QEvent::Resize)
        arrangeButtons();
    // The resize is only observed here and passed on, so the row still lays out its buttons.
    return QWidget::eventFilter(watched, event);
}

void TransportDetailPage::arrangeButtons()
{
    // The buttons share a line while they fit, and wrap one under the other when not.
    int needed = 0;
    // The gap counts only between two buttons: widths of 150 and 180 need 150 + 180 + 8 = 338, so
    // a row of 338 keeps them side by side and one of 337 stacks them.
    for (QPushButton* button : {invoiceButton, filesButton}) {
        if (button)
            needed += button->sizeHint().width() + (needed > 0 ? buttonGap : 0);
    }
    buttonLayout->setDirection(needed > buttonRow->width() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void TransportDetailPage::refresh()
{
    // loading is tested first, so a repeated read covers both the earlier content and an earlier
    // error.
    if (loading)
        body->setCurrentWidget(loadingPane);
    else if (failed || !shown)
        body->setCurrentWidget(errorPane);
    else
        body->setCurrentWidget(scroll);
    // The constructor already calls refresh() before any content has been built, and a transport
    // may lack either button, so each pointer is tested.
    if (invoiceButton)
        invoiceButton->setEnabled(!opening);
    if (filesButton)
        filesButton->setEnabled(!opening);
    if (openingLine)
        openingLine->setVisible(opening);
}
