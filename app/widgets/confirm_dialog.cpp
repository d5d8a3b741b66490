/*
 * Asks a yes-or-no question and gives the answer to a coroutine. ask() either uses an answer
 * prepared by answerNext() or opens the dialog and suspends until it finishes. The buttons end it
 * through accept() or reject(), and only Accepted becomes true. The prepared answer and the last
 * request are kept in one hook shared by all callers.
 */
#include "confirm_dialog.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// armed is separate from answer, because an armed hook without an answer stands for a dismissed
// dialog.
struct TestHook {
    bool armed = false;
    std::optional<bool> answer;
    std::optional<ConfirmDialog::Request> last;
};

TestHook& hook()
{
    static TestHook instance;
    return instance;
}

} // namespace

ConfirmDialog::ConfirmDialog(const Request& request, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("confirm-dialog"));
    setWindowTitle(request.title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    auto* title = new QLabel(request.title);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("confirm-dialog-title"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    layout->addWidget(title);
    // The question may name a request or a document as the platform sent it.
    auto* text = new QLabel(request.text);
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(QStringLiteral("confirm-dialog-text"));
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* no = new QPushButton(request.no);
    no->setObjectName(QStringLiteral("confirm-dialog-no"));
    no->setFlat(true);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(no);
    auto* yes = new QPushButton(request.yes);
    yes->setObjectName(QStringLiteral("confirm-dialog-yes"));
    yes->setProperty("role", QStringLiteral("filled"));
    // Makes Enter answer yes.
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(yes);
    layout->addLayout(buttons);
}

// The request is taken by value, so that the coroutine owns its texts, while parent is used only
// before the wait.
QCoro::Task<bool> ConfirmDialog::ask(QWidget* parent, Request request)
{
    hook().last = request;
    if (hook().armed) {
        hook().armed = false;
        // Taking the answer empties the hook, so it serves one question; no answer counts as no.
        co_return std::exchange(hook().answer, std::nullopt).value_or(false);
    }
    // Deleted here, not on close: the answer reaches this coroutine through a
    // queued call to the dialog, which a deletion on close could cancel first,
    // leaving the question unanswered for ever.
    QPointer<ConfirmDialog> dialog = new ConfirmDialog(request, parent ? parent->window() : nullptr);
    // Blocks only the window the dialog belongs to and its ancestors, not the whole application.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // The dialog is a child of the parent's window and may have been deleted with it, in which
    // case the guarded pointer is null.
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

void ConfirmDialog::answerNext(std::optional<bool> yes)
{
    hook().armed = true;
    hook().answer = yes;
}

std::optional<ConfirmDialog::Request> ConfirmDialog::lastRequest() { return hook().last; }
