#include "widgets/xml_safe_input.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

// Fields whose text goes to the platform drop what XML cannot carry as soon
// as it is typed or pasted; the rest of the edit stays where the user put it.
class TestXmlSafeInput : public QObject {
    Q_OBJECT

    static void paste(QWidget& field, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(&field, QKeySequence::Paste);
    }

private slots:
    void pastedText_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("ordinary text") << QStringLiteral("Rua Açores, 12 😀") << QStringLiteral("Rua Açores, 12 😀");
        QTest::newRow("C0 controls") << QStringLiteral("a\u0001b\u0008c\u001Fd") << QStringLiteral("abcd");
        QTest::newRow("vertical tab and form feed") << QStringLiteral("a\u000Bb\u000Cc") << QStringLiteral("abc");
        QTest::newRow("U+FFFE and U+FFFF") << QStringLiteral("a\uFFFEb\uFFFFc") << QStringLiteral("abc");
        QTest::newRow("C1 controls stay (XML carries them)") << QStringLiteral("a\u0085b") << QStringLiteral("a\u0085b");
    }

    void pastedText()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);

        QLineEdit line;
        XmlSafeInput::guard(&line);
        line.show();
        line.setText(QStringLiteral("[]"));
        line.setCursorPosition(1);
        paste(line, pasted);
        QCOMPARE(line.text(), QStringLiteral("[") + kept + QStringLiteral("]"));
        // The cursor stays right after what was pasted.
        QCOMPARE(line.cursorPosition(), 1 + int(kept.size()));

        QPlainTextEdit area;
        XmlSafeInput::guard(&area);
        area.show();
        area.setPlainText(QStringLiteral("[]"));
        QTextCursor cursor = area.textCursor();
        cursor.setPosition(1);
        area.setTextCursor(cursor);
        paste(area, pasted);
        QCOMPARE(area.toPlainText(), QStringLiteral("[") + kept + QStringLiteral("]"));
        QCOMPARE(area.textCursor().position(), 1 + int(kept.size()));
    }

    // An input method may insert what no key types.
    void insertedControlCharacterIsDropped()
    {
        QLineEdit line;
        XmlSafeInput::guard(&line);
        line.show();
        QTest::keyClicks(&line, QStringLiteral("ab"));
        line.insert(QStringLiteral("\u0007"));
        QTest::keyClicks(&line, QStringLiteral("c"));
        QCOMPARE(line.text(), QStringLiteral("abc"));
    }
};

QTEST_MAIN(TestXmlSafeInput)
#include "test_xml_safe_input.moc"
