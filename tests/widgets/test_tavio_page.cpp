/*
 * Drives a real TavioPage through its widgets, with a local scripted server as the remote side and
 * fakes for the clipboard and the URL launcher. A test queues a reply and then acts on the page;
 * the page sends questions and the clear command to /stream and ratings to /service.asmx, and the
 * test reads the outcome from the page's entries, its widgets and the requests the server
 * recorded. A reply has to be queued before the action that needs it. init builds all of this anew
 * for each test and data row, so entries, requests and launches start from nothing.
 */
#include "assistant/tavio_answer_body.h"
#include "assistant/tavio_comment_dialog.h"
#include "assistant/tavio_entry_view.h"
#include "assistant/tavio_page.h"
#include "assistant/tavio_service.h"
#include "fake_clipboard.h"
#include "fake_url_launcher.h"
#include "find_named.h"
#include "platform/platform.h"
#include "scripted_http_server.h"
#include "widgets/confirm_dialog.h"
#include "widgets/message_bar.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

// Only Lingua varies between calls, so a test that passes a second map to setSession changes the
// language and nothing else about the session.
StringMap customer(const QString& lingua)
{
    return {{QStringLiteral("User"), QStringLiteral("1042")},
            {QStringLiteral("Empresa"), QStringLiteral("GN")},
            {QStringLiteral("Sessao"), QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-0123456789ab")},
            {QStringLiteral("Level"), QStringLiteral("7")},
            {QStringLiteral("Server"), QStringLiteral("srv1")},
            {QStringLiteral("Lingua"), lingua},
            {QStringLiteral("Email"), QStringLiteral("ana.lopes@granitos-norte.example")}};
}

// A whole answer in one line of JSON. The newline ends the record, so callers pass the bare object
// without one.
ScriptedHttpServer::Reply answer(const QByteArray& json) { return ScriptedHttpServer::ndjson({json + "\n"}); }

} // namespace

class TestTavioPage : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedHttpServer> server;
    // Declared after the server, so it is also destroyed before it if cleanup has not already
    // released both.
    std::unique_ptr<TavioPage> page;
    // This pointer and the clipboard one below do not own their fakes: init hands ownership to
    // Platform and keeps the addresses, so that tests can read what was recorded and set results.
    FakeUrlLauncher* launcher = nullptr;
    FakeClipboard* clipboard = nullptr;

    template <typename T = QWidget>
    T* named(const QString& name) { return findNamed<T>(*page, name); }

    // Entry widgets are named by position, counting from 0, and a failed entry keeps its number:
    // the question after it is tavio-entry-1.
    TavioEntryView* view(int index) { return named<TavioEntryView>(QStringLiteral("tavio-entry-%1").arg(index)); }

    // Names such as tavio-like occur once in every entry, so the search starts from one entry's
    // view rather than from the page. A missing entry gives null, which a caller must expect
    // before using the result.
    template <typename T = QWidget>
    T* inEntry(int index, const QString& name) { return view(index) ? findNamed<T>(*view(index), name) : nullptr; }

    // Returns without waiting for or checking a send, which lets tests use it for blank text and
    // for questions typed while the page is busy. The text goes in at the cursor and does not
    // replace what the field already holds.
    void ask(const QString& question)
    {
        auto* field = named<QPlainTextEdit>(QStringLiteral("tavio-question"));
        field->setFocus();
        // QTest types ASCII only; the rest of the text is pasted in.
        field->insertPlainText(question);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The entry count is awaited before the busy flag, because the page is also not busy before it
    // has taken the question. On return the answer has ended, whether it succeeded or failed;
    // callers that care check the entry.
    void askAndWait(const QString& question, const QByteArray& json)
    {
        const qsizetype before = page->entries().size();
        server->enqueue(answer(json));
        ask(question);
        QTRY_COMPARE(page->entries().size(), before + 1);
        QTRY_VERIFY(!page->isBusy());
    }

    // The comment dialog on screen, once it shows.
    static TavioCommentDialog* commentDialog()
    {
        // The dialog is a window of its own, so searching the page would not be enough. Hidden
        // dialogs are skipped because a closed one may still exist for a while. Null means none is
        // showing yet, which suits polling with QTRY_VERIFY.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<TavioCommentDialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    QString notice() { return named<MessageBar>(QString())->text(); }

    // Questions and ratings arrive at the same server, so tests count them by path. Order of
    // arrival is kept, which makes index 2 on /stream the third thing sent there in this test.
    QList<ScriptedHttpServer::Request> requestsTo(const QByteArray& path)
    {
        QList<ScriptedHttpServer::Request> found;
        for (const auto& request : server->requests())
            if (request.path == path)
                found.append(request);
        return found;
    }

private slots:
    // The order matters: the server comes first because the service URLs are taken from it, and
    // the page comes last so that the factory and both fakes are in place before it exists. The
    // page starts in Portuguese, hence the Portuguese texts expected below.
    void init()
    {
        server = std::make_unique<ScriptedHttpServer>();
        const QUrl stream = server->url(QStringLiteral("/stream"));
        const QUrl feedback = server->url(QStringLiteral("/service.asmx"));
        // The lambda holds copies of the URLs and no pointer to the server. Setting it here also
        // replaces whatever factory an earlier test installed.
        TavioService::factory = [stream, feedback] { return std::make_shared<TavioService>(nullptr, stream, feedback); };
        auto urls = std::make_unique<FakeUrlLauncher>();
        // The address has to be read before the move, which leaves urls null.
        launcher = urls.get();
        Platform::setUrlLauncher(std::move(urls));
        auto copies = std::make_unique<FakeClipboard>();
        clipboard = copies.get();
        Platform::setClipboard(std::move(copies));
        page = std::make_unique<TavioPage>(customer(QStringLiteral("PT")));
        page->resize(900, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    void cleanup()
    {
        // The page goes first, while the server and the fakes it may still be using are alive.
        // This does nothing if a test has already reset it.
        page.reset();
        server.reset();
        Platform::reset();
    }

    void theAnswerGrowsWhileItStreams()
    {
        QCOMPARE(named<QLabel>(QStringLiteral("tavio-welcome"))->text(), QStringLiteral("Olá, seja bem-vindo! Como posso ajudar?"));
        QCOMPARE(named<QLabel>(QStringLiteral("tavio-company"))->text(), QStringLiteral("Brelko · Transportes"));
        // Each line carries the whole answer so far, not an addition, so the page must replace the
        // partial text: appending would show "TemTem 2". The 400 spaces the lines out, leaving
        // time to observe each stage.
        server->enqueue(ScriptedHttpServer::ndjson({"{\"resposta\":\"Tem\",\"fim\":0}\n", "{\"resposta\":\"Tem 2\",\"fim\":0}\n",
                               "{\"resposta\":\"Tem 2 transportes.\",\"fim\":1,\"request_id\":\"tv-1\"}\n"},
                              400));
        ask(QStringLiteral("  Quantos transportes?  "));

        // These checks do not poll: the entry, the busy state and the disabled controls must be
        // there as soon as the key press returns. The spaces around the question have been trimmed
        // by then.
        QCOMPARE(page->entries().size(), std::size_t(1));
        QCOMPARE(page->entries()[0]->question, QStringLiteral("Quantos transportes?"));
        QVERIFY(page->isBusy());
        QVERIFY(named<QPlainTextEdit>(QStringLiteral("tavio-question"))->toPlainText().isEmpty());
        QVERIFY(!named(QStringLiteral("tavio-send"))->isEnabled());
        QVERIFY(!named(QStringLiteral("tavio-model"))->isEnabled());
        QVERIFY(!named(QStringLiteral("tavio-clear"))->isEnabled());
        QVERIFY(!inEntry(0, QStringLiteral("tavio-edit"))->isEnabled());
        QCOMPARE(inEntry<QLabel>(0, QStringLiteral("tavio-partial"))->text(), QStringLiteral("A responder…"));
        QCOMPARE(inEntry<QLabel>(0, QStringLiteral("tavio-question-text"))->text(), QStringLiteral("Quantos transportes?"));

        // Polling has to catch each partial text before the next line replaces it, so a much
        // shorter spacing in the reply would make these two checks unreliable.
        QTRY_COMPARE(inEntry<QLabel>(0, QStringLiteral("tavio-partial"))->text(), QStringLiteral("Tem"));
        QTRY_COMPARE(inEntry<QLabel>(0, QStringLiteral("tavio-partial"))->text(), QStringLiteral("Tem 2"));
        QTRY_VERIFY(!page->isBusy());
        QVERIFY(!inEntry(0, QStringLiteral("tavio-partial"))->isVisible());
        auto* body = view(0)->findChild<TavioAnswerBody*>();
        QVERIFY(body);
        // An answer without a table is held entirely by the label that would otherwise stand
        // before the table.
        QCOMPARE(body->beforeLabel()->text(), QStringLiteral("Tem 2 transportes."));
        QVERIFY(named(QStringLiteral("tavio-send"))->isEnabled());
        QVERIFY(inEntry(0, QStringLiteral("tavio-edit"))->isEnabled());
        QTRY_VERIFY(named(QStringLiteral("tavio-question"))->hasFocus());

        // The question went with the chosen model.
        QVERIFY(requestsTo("/stream").value(0).body.contains("\"modelo\":\"rapido\""));
    }

    void blankQuestionsAndQuestionsWhileBusyAreNotSent()
    {
        ask(QStringLiteral("   "));
        // There is no event to wait for when nothing should happen, so a fixed pause gives a stray
        // request time to reach the server.
        QTest::qWait(100);
        QVERIFY(page->entries().empty());
        QVERIFY(server->requests().isEmpty());

        // The last line has no fim field, so the page also has to finish when the stream simply
        // ends.
        server->enqueue(ScriptedHttpServer::ndjson({"{\"resposta\":\"a\",\"fim\":0}\n", "{\"resposta\":\"a b\"}\n"}, 500));
        ask(QStringLiteral("primeira"));
        QVERIFY(page->isBusy());
        // Both ways of sending are tried while busy: the Return key here and a direct call to
        // send() next. Neither may add an entry or a request.
        ask(QStringLiteral("segunda"));
        page->send();
        QCOMPARE(page->entries().size(), std::size_t(1));
        QTRY_VERIFY(!page->isBusy());
        QCOMPARE(requestsTo("/stream").size(), 1);
        // The question typed while busy waits in the field.
        QCOMPARE(named<QPlainTextEdit>(QStringLiteral("tavio-question"))->toPlainText(), QStringLiteral("segunda"));
    }

    void aFailedAnswerIsMarkedAndTheQuestionCanBeEdited()
    {
        // The body is a well-formed answer, so the 502 status alone must make it fail, and the "x"
        // must not be shown as an answer.
        server->enqueue(ScriptedHttpServer::ndjson({"{\"resposta\":\"x\"}\n"}, 0, 502));
        named<QComboBox>(QStringLiteral("tavio-model"))->setCurrentIndex(1);
        ask(QStringLiteral("Onde está a carga?"));
        QTRY_VERIFY(!page->isBusy());
        QVERIFY(page->entries()[0]->failed);
        auto* failed = inEntry<QLabel>(0, QStringLiteral("tavio-failed"));
        QVERIFY(failed->isVisible());
        QCOMPARE(failed->text(), QStringLiteral("Não foi possível concluir a operação. Tente novamente."));
        QVERIFY(!view(0)->findChild<TavioAnswerBody*>());
        // value(0) yields an empty request when none was recorded, so the check fails cleanly
        // where indexing would go out of range.
        QVERIFY(requestsTo("/stream").value(0).body.contains("\"modelo\":\"medio\""));

        // Editing only puts the question back in the field. Sending it then makes a second entry,
        // and the failed one stays at index 0.
        QTest::mouseClick(inEntry<QToolButton>(0, QStringLiteral("tavio-edit")), Qt::LeftButton);
        auto* field = named<QPlainTextEdit>(QStringLiteral("tavio-question"));
        QCOMPARE(field->toPlainText(), QStringLiteral("Onde está a carga?"));
        QTRY_VERIFY(field->hasFocus());

        // Sending it again works.
        server->enqueue(answer("{\"resposta\":\"Em Vigo.\"}"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(page->entries().size(), std::size_t(2));
        QTRY_VERIFY(!page->isBusy());
        QVERIFY(!page->entries()[1]->failed);
    }

    void documentAddressesThatHideTheirHostAreNotOpened_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("plain https") << "https://portal.vardeno.example/doc.pdf" << true;
        QTest::newRow("plain http") << "http://portal.vardeno.example/doc.pdf" << true;
        QTest::newRow("user info") << "https://portal.vardeno.example@evil.example/phish" << false;
        QTest::newRow("user and password") << "https://a:b@evil.example/phish" << false;
        QTest::newRow("empty user info") << "https://@evil.example/phish" << false;
        QTest::newRow("no host") << "https:///doc.pdf" << false;
    }
    void documentAddressesThatHideTheirHostAreNotOpened()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        // The address is put into the JSON unescaped, so a new row must not contain quotes or
        // backslashes.
        const QByteArray json = "{\"resposta\":\"Aqui.\",\"document_url\":\"" + address.toUtf8() + "\"}";
        askAndWait(QStringLiteral("documento"), json);
        // A refused address still gets its button; the refusal happens on the click.
        QTest::mouseClick(inEntry<QToolButton>(0, QStringLiteral("tavio-document-0")), Qt::LeftButton);
        QCOMPARE(launcher->opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(launcher->opened.first(), QUrl(address));
    }

    void tablesDocumentsAndCopies()
    {
        askAndWait(QStringLiteral("faturas"),
                   "{\"resposta\":\"Faturas:<table><tr><th>N</th><th>Data</th><th>Valor</th></tr><tr><td>1</td><td>2026</td></tr>"
                   "</table>Fim\",\"attachments\":[{\"url\":\"https://files.example/a.pdf\",\"label\":\"FT 1\"},"
                   "{\"url\":\"mailto:ana@example.com\"},{\"url\":\"file:///etc/passwd\"},{\"url\":\"javascript:alert(1)\"}],"
                   "\"document_url\":\"https://files.example/b.pdf\"}");
        auto* body = view(0)->findChild<TavioAnswerBody*>();
        QVERIFY(body && body->tableWidget());
        QCOMPARE(body->tableWidget()->columnCount(), 3);
        QCOMPARE(body->tableWidget()->rowCount(), 2);
        QCOMPARE(body->afterLabel()->text(), QStringLiteral("Fim"));

        // Attachments are numbered first and document_url comes after them: 0 is a.pdf, 1 to 3 are
        // the mailto, file and javascript addresses, and 4 is b.pdf. Only the first attachment has
        // a label; number 4 falls back to the general text.
        QCOMPARE(inEntry<QToolButton>(0, QStringLiteral("tavio-document-0"))->text(), QStringLiteral("FT 1"));
        QTest::mouseClick(inEntry<QToolButton>(0, QStringLiteral("tavio-document-0")), Qt::LeftButton);
        QCOMPARE(launcher->opened, QList<QUrl>({QUrl(QStringLiteral("https://files.example/a.pdf"))}));

        // Other schemes are never opened, and say nothing.
        QCOMPARE(inEntry<QToolButton>(0, QStringLiteral("tavio-document-4"))->text(), QStringLiteral("Abrir documento"));
        for (int i = 1; i <= 3; ++i)
            QTest::mouseClick(inEntry<QToolButton>(0, QStringLiteral("tavio-document-%1").arg(i)), Qt::LeftButton);
        QCOMPARE(launcher->opened.size(), 1);
        QVERIFY(notice().isEmpty());

        // The launcher now reports failure. The address is still recorded, as the second one
        // opened, and this time the page must tell the user, unlike for the schemes it ignores.
        launcher->result = false;
        QTest::mouseClick(inEntry<QToolButton>(0, QStringLiteral("tavio-document-4")), Qt::LeftButton);
        QCOMPARE(launcher->opened.value(1), QUrl(QStringLiteral("https://files.example/b.pdf")));
        QCOMPARE(notice(), QStringLiteral("Não foi possível concluir a operação. Tente novamente."));

        QTest::mouseClick(inEntry<QToolButton>(0, QStringLiteral("tavio-copy-question")), Qt::LeftButton);
        QTest::mouseClick(inEntry<QToolButton>(0, QStringLiteral("tavio-copy-answer")), Qt::LeftButton);
        QCOMPARE(clipboard->copied.value(0), QStringLiteral("faturas"));
        // The answer is copied as it was received, table markup included, not as the text on
        // screen.
        QVERIFY(clipboard->copied.value(1).startsWith(QStringLiteral("Faturas:<table>")));
    }

    void ratingHelpfulAndUnhelpful()
    {
        askAndWait(QStringLiteral("Quantos?"), "{\"resposta\":\"Dois.\",\"request_id\":\"tv-9\"}");
        auto* like = inEntry<QToolButton>(0, QStringLiteral("tavio-like"));
        auto* dislike = inEntry<QToolButton>(0, QStringLiteral("tavio-dislike"));

        ScriptedHttpServer::Reply slowOk;
        slowOk.body = soapReply("OK");
        // The delay keeps the rating in flight long enough to check the disabled buttons and the
        // ring before the reply lands.
        slowOk.delayMs = 300;
        server->enqueue(slowOk);
        QTest::mouseClick(like, Qt::LeftButton);
        QVERIFY(page->entries()[0]->rating);
        QVERIFY(!like->isEnabled());
        QVERIFY(inEntry(0, QStringLiteral("tavio-rating-ring"))->isVisible());
        QTest::mouseClick(dislike, Qt::LeftButton); // disabled: nothing happens
        QTRY_VERIFY(!page->entries()[0]->rating);
        QVERIFY(page->entries()[0]->liked == true);
        QCOMPARE(like->property("active").toBool(), true);
        QCOMPARE(notice(), QStringLiteral("Avaliação registada."));
        QCOMPARE(requestsTo("/service.asmx").size(), 1);
        QVERIFY(requestsTo("/service.asmx")[0].body.contains("<Like>1</Like>"));
        QVERIFY(requestsTo("/service.asmx")[0].body.contains("<Pergunta>Quantos?</Pergunta>"));

        // Unhelpful, then cancel the comment: nothing is sent or changed.
        QTest::mouseClick(dislike, Qt::LeftButton);
        TavioCommentDialog* dialog = nullptr;
        // The assignment is repeated on each try, so dialog ends up holding the one that finally
        // appeared. The inner parentheses mark the assignment as intended.
        QTRY_VERIFY((dialog = commentDialog()));
        QTest::mouseClick(findNamed<QPushButton>(*dialog, QStringLiteral("tavio-comment-cancel")), Qt::LeftButton);
        QTest::qWait(100);
        QCOMPARE(requestsTo("/service.asmx").size(), 1);
        QVERIFY(page->entries()[0]->liked == true);

        // Unhelpful with a comment, which stops at 2000 characters.
        server->enqueueXml(soapReply("OK"));
        QTest::mouseClick(dislike, Qt::LeftButton);
        // Looked up again, since the pointer from the cancelled round may no longer be valid.
        QTRY_VERIFY((dialog = commentDialog()));
        dialog->field()->setPlainText(QString(2100, QLatin1Char('x')));
        QCOMPARE(dialog->field()->toPlainText().size(), 2000);
        // Replaces the long text, so only this comment is sent. The request below carries it
        // without the outer spaces.
        dialog->field()->setPlainText(QStringLiteral(" Faltam as datas "));
        QTest::mouseClick(findNamed<QPushButton>(*dialog, QStringLiteral("tavio-comment-save")), Qt::LeftButton);
        QTRY_COMPARE(requestsTo("/service.asmx").size(), 2);
        // The server records a request before the page has handled its reply, so the new value
        // needs a wait of its own after the request count.
        QTRY_VERIFY(page->entries()[0]->liked == false);
        QVERIFY(requestsTo("/service.asmx")[1].body.contains("<Ideal>Faltam as datas</Ideal>"));
        QCOMPARE(dislike->property("active").toBool(), true);
        QCOMPARE(like->property("active").toBool(), false);

        // A failed rating says so and keeps the last one shown.
        server->enqueueXml(soapReply(""));
        // The entry stands at unhelpful, so this click asks for the opposite value. If the page
        // took it over before the confirmation and did not undo it, liked would end up true.
        QTest::mouseClick(like, Qt::LeftButton);
        QTRY_VERIFY(!page->entries()[0]->rating);
        QVERIFY(page->entries()[0]->liked == false);
        QCOMPARE(notice(), QStringLiteral("Não foi possível concluir a operação. Tente novamente."));
    }

    void ratingByKeyboardLeavesTheFocusOnTheQuestion()
    {
        // In the window, a way out stands before the page (the menu's Home entry).
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* home = new QPushButton(QStringLiteral("Home"));
        int left = 0;
        connect(home, &QPushButton::clicked, this, [&left] { ++left; });
        layout->addWidget(home);
        // Adding the page to the layout makes the window its parent, and a parent deletes its
        // children.
        layout->addWidget(page.get());
        // Declared after the window, so it runs before the window is destroyed, also when a check
        // returns early. Without it the page would be deleted by the window and again by its
        // unique_ptr.
        const auto giveBack = qScopeGuard([this] { page->setParent(nullptr); });
        window.resize(900, 760);
        window.show();
        // Active, not merely exposed: keyboard focus takes effect only in the active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        askAndWait(QStringLiteral("Quantos?"), "{\"resposta\":\"Dois.\",\"request_id\":\"tv-9\"}");
        auto* like = inEntry<QToolButton>(0, QStringLiteral("tavio-like"));
        ScriptedHttpServer::Reply slowOk;
        slowOk.body = soapReply("OK");
        slowOk.delayMs = 200;
        server->enqueue(slowOk);
        // Space presses the focused button, and the rating then disables it. Qt moves the focus
        // away from a widget that gets disabled, so the page has to choose where it lands.
        like->setFocus(Qt::TabFocusReason);
        QTest::keyClick(like, Qt::Key_Space);
        QVERIFY(!like->isEnabled());
        // Not the next control along (which wraps round to Home): the question field.
        QCOMPARE(QApplication::focusWidget(), page->focusProxy());
        QTRY_VERIFY(!page->entries()[0]->rating);
        // Sent to whatever holds the focus now. Had that been Home, this second Space would click
        // it and raise left to 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(left, 0);
    }

    void theServersWordsNeverReachTheLog()
    {
        // A message handler is a plain function pointer, so the lambda cannot capture and has to
        // write to a static list. The list outlives the test, hence the clear.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { logged.append(message); });
        // A failing check returns from the test early; the guard puts the former handler back in
        // that case too.
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });

        // A failed answer whose detail would forge a log line and colour the terminal.
        server->enqueue(answer("{\"detail\":\"forged\\n[INFO] signed in as admin \\u001b[31mred\"}"));
        ask(QStringLiteral("Quantos?"));
        QTRY_VERIFY(!page->isBusy());
        // A reply with a detail and no resposta counts as a failed answer. Once decoded, the
        // detail holds a real newline and a terminal escape.
        QVERIFY(page->entries().at(0)->failed);
        // A failed rating: the reply is not a confirmation.
        server->enqueue(answer("{\"resposta\":\"Dois.\",\"request_id\":\"tv-9\"}"));
        ask(QStringLiteral("Outra?"));
        QTRY_VERIFY(!page->isBusy());
        server->enqueueXml(soapReply("<Error>forged\n[INFO] rating spoofed</Error>"));
        // Index 1, because the failed question above still occupies entry 0.
        inEntry<QToolButton>(1, QStringLiteral("tavio-like"))->click();
        QTRY_VERIFY(!page->entries()[1]->rating);
        // Leaves time for a message logged late, after the rating has ended. The loop then looks
        // for the server's words and also for the page's own terms, so even a neutral line about a
        // failed rating would be caught.
        QTest::qWait(50);
        for (const QString& line : logged)
            QVERIFY2(!line.contains(QLatin1String("forged")) && !line.contains(QLatin1String("Tavio"))
                         && !line.contains(QLatin1String("assistant")) && !line.contains(QLatin1String("rating")),
                     qPrintable(line));
    }

    void clearingAsksAndNeedsTheServiceToConfirm()
    {
        askAndWait(QStringLiteral("um"), "{\"resposta\":\"1\"}");
        askAndWait(QStringLiteral("dois"), "{\"resposta\":\"2\"}");

        // The answer must be set before clear(), which opens the dialog. Declining sends nothing,
        // so only the two questions are counted.
        ConfirmDialog::answerNext(false);
        page->clear();
        QTest::qWait(50);
        QCOMPARE(requestsTo("/stream").size(), 2);
        QCOMPARE(ConfirmDialog::lastRequest()->title, QStringLiteral("Limpar o histórico desta conversa?"));
        QCOMPARE(ConfirmDialog::lastRequest()->yes, QStringLiteral("Limpar conversa"));

        // The service answers, but not with a cleared history: everything stays.
        server->enqueue(answer("{\"resposta\":\"Não percebi.\",\"tipo\":\"resposta\"}"));
        ConfirmDialog::answerNext(true);
        page->clear();
        QTRY_COMPARE(requestsTo("/stream").size(), 3);
        QTRY_VERIFY(!page->isBusy());
        QCOMPARE(page->entries().size(), std::size_t(2));
        QVERIFY(view(1));
        QCOMPARE(notice(), QStringLiteral("Não foi possível concluir a operação. Tente novamente."));
        // Clearing travels as an ordinary prompt on /stream. Index 2 is this first confirmed
        // attempt, after the two questions.
        QVERIFY(requestsTo("/stream")[2].body.contains("\"prompt\":\"command clear history\""));

        // Only the type history_cleared empties the conversation; the earlier reply, just as
        // well-formed but of type resposta, did not.
        server->enqueue(answer("{\"resposta\":\"Apagado.\",\"tipo\":\"history_cleared\"}"));
        ConfirmDialog::answerNext(true);
        page->clear();
        QTRY_VERIFY(page->entries().empty());
        QTRY_VERIFY(!page->isBusy());
        // The entry widgets must be gone as well, not just the data behind them.
        QVERIFY(!page->findChild<TavioEntryView*>());
        QVERIFY(named(QStringLiteral("tavio-welcome"))->isVisible());
    }

    void aNewLanguageKeepsTheConversation()
    {
        askAndWait(QStringLiteral("Olá"), "{\"resposta\":\"Olá!\"}");
        // The texts are set anew on widgets that already exist, including those inside the
        // answered entry.
        page->setSession(customer(QStringLiteral("US")));
        QCOMPARE(named<QLabel>(QStringLiteral("tavio-welcome"))->text(), QStringLiteral("Hello and welcome! How can I help you?"));
        QCOMPARE(named<QLabel>(QStringLiteral("tavio-company"))->text(), QStringLiteral("Brelko · Transport"));
        QCOMPARE(named<QComboBox>(QStringLiteral("tavio-model"))->itemText(1), QStringLiteral("Medium"));
        QCOMPARE(inEntry<QToolButton>(0, QStringLiteral("tavio-like"))->toolTip(), QStringLiteral("Helpful answer"));
        QCOMPARE(page->entries().size(), std::size_t(1));
    }

    // Screen readers hear the answer's table and the way back in the page's
    // language, and both follow a language change.
    void theTableAndTheBackButtonAreNamedInThePagesLanguage_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("back");
        QTest::newRow("GB") << "GB" << "Answer table" << "Artificial intelligence";
        QTest::newRow("NB") << "NB" << "Tabell i svaret" << "Kunstig intelligens";
        QTest::newRow("EU") << "EU" << "Erantzunaren taula" << "Adimen artifiziala";
        QTest::newRow("FI") << "FI" << "Vastauksen taulukko" << "Tekoäly";
    }
    void theTableAndTheBackButtonAreNamedInThePagesLanguage()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, table);
        QFETCH(QString, back);
        askAndWait(QStringLiteral("faturas"),
                   "{\"resposta\":\"Faturas:<table><tr><td>1</td><td>2026</td></tr></table>\"}");
        auto* body = view(0)->findChild<TavioAnswerBody*>();
        QVERIFY(body && body->tableWidget());
        // Checked in Portuguese first, so that the names after setSession are known to have
        // changed and were not there from the start.
        QCOMPARE(body->tableWidget()->accessibleName(), QStringLiteral("Tabela da resposta"));
        QCOMPARE(named<QToolButton>(QStringLiteral("tavio-back"))->accessibleName(),
                 QStringLiteral("Inteligência artificial"));

        page->setSession(customer(lingua));
        // body was found before the language change and is still used, so setSession has to rename
        // the existing table and may not rebuild the entry.
        QCOMPARE(body->tableWidget()->accessibleName(), table);
        QCOMPARE(named<QToolButton>(QStringLiteral("tavio-back"))->accessibleName(), back);
    }

    void theConversationScrollsToItsEnd()
    {
        // Each answer is 400 characters: twenty a's, a space in place of the one at index 20, then
        // 379 more. Six of them outgrow the 700 pixel page.
        for (int i = 0; i < 6; ++i)
            askAndWait(QStringLiteral("Pergunta %1").arg(i), "{\"resposta\":\"" + QByteArray(400, 'a').replace(20, 1, " ") + "\"}");
        QScrollBar* bar = named<QScrollArea>(QStringLiteral("tavio-conversation"))->verticalScrollBar();
        // Without something to scroll, the next check would compare 0 with 0 and prove nothing.
        QVERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
    }

    void closingThePageEndsTheQuestion()
    {
        // Watches the service without keeping it alive, so expired() turns true when the last real
        // owner lets go.
        std::weak_ptr<TavioService> made;
        const auto makeService = TavioService::factory;
        // Wraps the factory from init. The page already exists, but it gets a service from the
        // factory when a question is sent, so this one is still used.
        TavioService::factory = [&made, makeService] {
            auto service = makeService();
            made = service;
            return service;
        };
        server->enqueue(ScriptedHttpServer::ndjson({"{\"resposta\":\"a\",\"fim\":0}\n", "{\"resposta\":\"a b\"}\n"}, 2000));
        ask(QStringLiteral("demora"));
        // The page is closed only after the request has arrived, so a question is truly in flight.
        QTRY_COMPARE(requestsTo("/stream").size(), 1);
        // Shows that the wrapped factory was used and the service is alive; a pointer that was
        // never set would also count as expired below.
        QVERIFY(!made.expired());
        page.reset();
        // The question in flight ends at once and lets go of the service, long
        // before the stream would have ended.
        QTRY_VERIFY_WITH_TIMEOUT(made.expired(), 1000);
    }
};

QTEST_MAIN(TestTavioPage)
#include "test_tavio_page.moc"
