/*
 * Shows one saved draft in the request form under a title bar, with both wired to the same close
 * callback. The constructor turns the draft's row into the form's texts through agreedPriceOf and
 * then labels the bar. A later session change runs the same conversion again on the unchanged
 * draft, so those texts come from the stored row and not from what the form shows.
 */
#include "draft_page.h"

#include "core/client_texts.h"
#include "widgets/app_bar.h"
#include "widgets/shown_text.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

const QString prefix = QStringLiteral("draft");

} // namespace

DraftPage::DraftPage(StringMap session, StringMap draft, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), session(std::move(session)), draft(std::move(draft)), onClose(std::move(onClose))
{
    setObjectName(prefix + QStringLiteral("-page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The close action may delete this page; the bar and the form call it last.
    auto* bar = new AppBar(prefix, [this] {
        // Written with this-> because the plain name is the constructor's parameter, which has
        // already been moved from.
        if (this->onClose)
            this->onClose();
    });
    title = bar->titleLabel();
    backButton = bar->backButton();
    layout->addWidget(bar);

    requestForm = new CustomerRequestForm(this->session, agreedPriceOf(this->draft), [this] {
        if (this->onClose)
            this->onClose();
    }, this->draft);
    requestForm->setObjectName(prefix + QStringLiteral("-form"));
    layout->addWidget(requestForm, 1);
    // Comes last, as it writes to title and backButton, which are null until the bar exists.
    retranslate();
}

CustomerRequestForm::AgreedPrice DraftPage::agreedPriceOf(const StringMap& draft)
{
    const auto text = [&draft](const char* name) { return draft.valueOr(QString::fromLatin1(name), QString()); };
    const auto either = [&draft, &text](const char* first, const char* second) {
        // The second key counts only when the first is absent: a city that is present but empty
        // stays empty.
        return draft.value(QString::fromLatin1(first)).value_or(text(second));
    };
    CustomerRequestForm::AgreedPrice price;
    price.combined = text("Combinado");
    price.originPlace = either("Cidade_Origem", "Origem");
    price.destinationPlace = either("Cidade_Destino", "Destino");
    price.cargoDescription = text("Tipo_Carga_Descricao");
    price.priceText = text("Preco") + QStringLiteral(" €");
    price.defaultQuantity = text("Quantidade");
    price.originName = text("Nome_Origem");
    price.destinationName = text("Nome_Destino");
    price.originCountry = text("Pais_Origem");
    price.destinationCountry = text("Pais_Destino");
    return price;
}

void DraftPage::setSession(const StringMap& next)
{
    // Stored before retranslate(), which takes Lingua from the member.
    session = next;
    retranslate();
    requestForm->setAgreedPrice(agreedPriceOf(draft), session);
}

void DraftPage::retranslate()
{
    const QString lingua = session.valueOr(QStringLiteral("Lingua"), QStringLiteral("PT"));
    // For Pedido 57 the title is the continue word followed by " #57"; without a Pedido it ends in
    // " #".
    title->setText(ShownText::of(ClientTexts(lingua)[ClientTexts::Key::continue_] + QStringLiteral(" #")
                                 + draft.valueOr(QStringLiteral("Pedido"), QString())));
    // Both ways out of a continued draft lead back to the drafts list.
    const QString back = ClientTexts(lingua)[ClientTexts::Key::backToDrafts];
    backButton->setToolTip(back);
    backButton->setAccessibleName(back);
}
