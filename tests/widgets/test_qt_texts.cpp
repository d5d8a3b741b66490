/*
 * Checks that the texts Qt itself puts into menus and dialog buttons follow the app's language.
 * Small helpers build real Qt widgets and read their texts back, after an App has been created and
 * switched with changeLanguage(). A recording translator works the other way round: it collects
 * what Qt asks for while widgets are built, and each of those texts is then looked up in QtTexts
 * for every language. Widgets must be created while the wanted translator is installed, because Qt
 * asks for the texts as it builds them.
 */
#include "core/qt_texts.h"
#include "core/text_table.h"
#include "shell/app.h"
#include "platform_fixture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>
#include <memory>
#include <set>
#include <utility>

namespace {

// The entries of a text field's standard context menu as shown, without the
// shortcut Qt appends after a tab.
QStringList lineEditMenu()
{
    QLineEdit field;
    field.setText(QStringLiteral("Porto"));
    // The caller owns this menu. It is declared after the field and so is deleted before it.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList entries;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    return entries;
}

// Returns what follows the tab: "&Undo\tCtrl+Z" gives "Ctrl+Z". The entry is matched by its
// beginning, ampersand included, and an empty result means that no entry matched.
QString shortcutOf(const QString& entry)
{
    QLineEdit field;
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(entry))
            return action->text().section(QLatin1Char('\t'), 1);
    }
    return QString();
}

// Texts come back in the order of `which`. Each of these buttons must be in the box, since
// button() gives null for one that isn't.
QStringList buttonTexts(const QDialogButtonBox& box, const QList<QDialogButtonBox::StandardButton>& which)
{
    QStringList texts;
    for (auto button : which)
        texts << box.button(button)->text();
    return texts;
}

// The order matters: the expected button texts in the language rows are listed in the same order.
const QList<QDialogButtonBox::StandardButton> standardButtons = {
    QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Yes, QDialogButtonBox::No,
    QDialogButtonBox::Close};

QDialogButtonBox::StandardButtons all(const QList<QDialogButtonBox::StandardButton>& which)
{
    QDialogButtonBox::StandardButtons flags;
    for (auto button : which)
        flags |= button;
    return flags;
}

// Writes down every text Qt asks a translator for, and answers none.
class RecordingTranslator : public QTranslator {
public:
    // Mutable because translate() is const. Being a set, it holds a text once however often Qt
    // asks, and the context is part of the key because the same source text can occur in several
    // widgets.
    mutable std::set<std::pair<QByteArray, QByteArray>> asked;

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        asked.emplace(context, sourceText);
        // A null string makes Qt go on to the next translator and finally to the source text, so
        // recording doesn't change what the widgets show.
        return QString();
    }
    // A translator without a loaded file counts as empty by default, and installing an empty one
    // sends no LanguageChange event.
    bool isEmpty() const override { return false; }
};

void openContextMenu(QWidget* widget)
{
    // The menu runs its own loop: it is closed as soon as it shows.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            // Queued before the event is sent, because sendEvent() doesn't return while the menu
            // is open. The menu's own loop runs this call; in the opposite order nothing would
            // close the menu.
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                menu->close();
        },
        Qt::QueuedConnection);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestQtTexts : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;

private slots:
    // Created before any App, so that an App made in a test starts from this fixture's
    // preferences.
    void init() { platform = std::make_unique<PlatformFixture>(); }
    void cleanup() { platform.reset(); }

    void textFieldMenusAndDialogButtonsSpeakTheWindowsLanguage_data()
    {
        // Menu entries are listed as undo, redo, cut, copy, paste, delete, select all. The
        // ampersands mark the keyboard mnemonics and are compared too.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QStringList>("buttons");
        // Portuguese is the default language and, like Galician, Basque, Irish,
        // Swedish and Norwegian, has no Qt translation on many systems.
        QTest::newRow("pt-PT") << "pt-PT"
                               << QStringList{"&Anular", "&Refazer", "Cor&tar", "&Copiar", "Co&lar", "Eliminar",
                                              "Selecionar tudo"}
                               << QStringList{"OK", "Cancelar", "&Sim", "&Não", "Fechar"};
        QTest::newRow("eu-ES") << "eu-ES"
                               << QStringList{"&Desegin", "&Berregin", "E&baki", "&Kopiatu", "&Itsatsi", "Ezabatu",
                                              "Hautatu dena"}
                               << QStringList{"Ados", "Utzi", "&Bai", "&Ez", "Itxi"};
        QTest::newRow("nb-NO") << "nb-NO"
                               << QStringList{"&Angre", "&Gjør om", "Klipp &ut", "&Kopier", "&Lim inn", "Slett",
                                              "Merk alt"}
                               << QStringList{"OK", "Avbryt", "&Ja", "&Nei", "Lukk"};
        QTest::newRow("gl-ES") << "gl-ES"
                               << QStringList{"&Desfacer", "&Refacer", "Cor&tar", "&Copiar", "&Pegar", "Eliminar",
                                              "Seleccionar todo"}
                               << QStringList{"Aceptar", "Cancelar", "&Si", "&Non", "Pechar"};
        QTest::newRow("ga-IE") << "ga-IE"
                               << QStringList{"&Cealaigh", "&Athdhéan", "&Gearr", "Cói&peáil", "G&reamaigh", "Scrios",
                                              "Roghnaigh gach rud"}
                               << QStringList{"OK", "Cealaigh", "&Tá", "&Níl", "Dún"};
        QTest::newRow("sv-SE") << "sv-SE"
                               << QStringList{"&Ångra", "&Gör om", "Klipp &ut", "&Kopiera", "Klistra &in", "Ta bort",
                                              "Markera allt"}
                               << QStringList{"OK", "Avbryt", "&Ja", "&Nej", "Stäng"};
        QTest::newRow("de-DE") << "de-DE"
                               << QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                                              "Einf&ügen", "Löschen", "Alles auswählen"}
                               << QStringList{"OK", "Abbrechen", "&Ja", "&Nein", "Schließen"};
        // These equal Qt's source texts, but the row still proves something: the app starts in
        // pt-PT, so leftover Portuguese would show.
        QTest::newRow("en-GB") << "en-GB"
                               << QStringList{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}
                               << QStringList{"OK", "Cancel", "&Yes", "&No", "Close"};
    }

    void textFieldMenusAndDialogButtonsSpeakTheWindowsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, menu);
        QFETCH(QStringList, buttons);
        // Another language first, so that the one under test replaces it.
        platform->preferences->setString("lang", language.startsWith("pt") ? "fi-FI" : "pt-PT");
        // The stored language has to be set before this line. The pt-PT row starts from fi-FI and
        // the others from pt-PT, so no row starts in its own language.
        App app;
        app.changeLanguage(language);

        QCOMPARE(lineEditMenu(), menu);
        const QDialogButtonBox box(all(standardButtons));
        QCOMPARE(buttonTexts(box, standardButtons), buttons);
    }

    void shortcutsNameTheKeysInTheWindowsLanguage()
    {
        App app;
        app.changeLanguage(QStringLiteral("de-DE"));
        // German names the key "Strg". Finnish comes second and expects "Ctrl", so a German key
        // name left over from the first switch would be noticed.
        QCOMPARE(shortcutOf(QStringLiteral("&Rückgängig")), QStringLiteral("Strg+Z"));
        app.changeLanguage(QStringLiteral("fi-FI"));
        QCOMPARE(shortcutOf(QStringLiteral("&Kumoa")), QStringLiteral("Ctrl+Z"));
    }

    void buttonsAlreadyShownFollowALanguageChange()
    {
        platform->preferences->setString("lang", "pt-PT");
        App app;
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        box.show();
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));

        app.changeLanguage(QStringLiteral("nb-NO"));
        // Widgets already on screen learn of the change through events, so the check repeats while
        // the event loop runs. The second switch shows that the box keeps following, not just
        // once.
        QTRY_COMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Avbryt"));
        app.changeLanguage(QStringLiteral("eu-ES"));
        QTRY_COMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Utzi"));
    }

    void everyTextQtAsksForInTheAppsWidgetsHasAllFifteenTranslations()
    {
        // What Qt itself asks for while it builds the menus and buttons the app
        // shows: text fields, multi-line fields, spin boxes (the calendar's year),
        // scroll bars both ways and dialog buttons.
        RecordingTranslator recorder;
        // Qt asks the newest translator first, so the recorder sees each request before any other
        // translator could answer it.
        QCoreApplication::installTranslator(&recorder);
        {
            QLineEdit field(QStringLiteral("x"));
            // Building the menu is enough to make Qt ask for its texts; it needn't be shown.
            delete field.createStandardContextMenu();
            QPlainTextEdit text(QStringLiteral("x"));
            delete text.createStandardContextMenu();
            QSpinBox spin;
            spin.show();
            // Spin boxes and scroll bars build their menus only while handling a context menu
            // event, so the event has to be sent to a visible widget.
            openContextMenu(&spin);
            // Both directions are needed because the entries differ: "Scroll here" is shared, and
            // each direction adds six of its own, such as top or left edge, which gives 1 + 6 + 6
            // = 13.
            for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
                QScrollBar bar(orientation);
                bar.show();
                openContextMenu(&bar);
            }
            const QDialogButtonBox box(all(standardButtons));
        }
        QCoreApplication::removeTranslator(&recorder);

        const std::set<QByteArray> widgetContexts = {"QLineEdit",   "QWidgetTextControl", "QAbstractSpinBox",
                                                     "QScrollBar",  "QPlatformTheme"};
        // Counts texts, not translations. Without the minimum of 7 + 7 + 3 + 13 + 5 = 35 at the
        // end, the test would also pass if the recorder had caught nothing.
        int checked = 0;
        for (const auto& [context, source] : recorder.asked) {
            // A text asked for under any other context is neither looked up nor counted.
            if (!widgetContexts.count(context))
                continue;
            ++checked;
            for (const auto& language : TextTable::languageKeys) {
                // Asks QtTexts directly instead of through the application, so a missing entry
                // comes back empty and can't be hidden by Qt's fallback to the English source.
                const QString translated = QtTexts(TextTable::text(language)).translate(context, source);
                QVERIFY2(!translated.isEmpty(), qPrintable(QStringLiteral("%1 / %2 in %3").arg(
                                                    QString::fromUtf8(context), QString::fromUtf8(source),
                                                    TextTable::text(language))));
            }
        }
        // Seven entries of each of the two text menus, spin box and scroll bar entries, five buttons.
        QVERIFY(checked >= 7 + 7 + 3 + 13 + 5);
    }

    void aTextTheTableDoesNotCarryIsLeftToQt()
    {
        // The result must be null, not merely empty: Qt would take an empty string as the
        // translation and show a blank. The first lookup has an unknown context, the second a
        // known context with an unknown text.
        QVERIFY(QtTexts(QStringLiteral("PT")).translate("QFileDialog", "File &name:").isNull());
        QVERIFY(QtTexts(QStringLiteral("PT")).translate("QLineEdit", "&Undo (not Qt's)").isNull());
    }
};

QTEST_MAIN(TestQtTexts)
#include "test_qt_texts.moc"
