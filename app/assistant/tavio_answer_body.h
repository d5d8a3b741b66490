#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QTableWidget;

// One finished answer of the assistant. The text may carry simple HTML; it is
// never shown as rich text: tags are dropped or turned into line breaks, and the
// first table of the answer, when it reads as XML, is shown as a real table.
class TavioAnswerBody : public QWidget {
    Q_OBJECT

public:
    // What the answer shows, top to bottom. Without a table only `before` is
    // shown (the plain text of the whole answer).
    struct Content {
        QString before;
        std::optional<QList<QStringList>> table; // rows of equal length
        QString after;
    };

    explicit TavioAnswerBody(const QString& answer, QWidget* parent = nullptr);

    // Line-break tags and closing block tags become line breaks, other tags
    // go, the few named entities are replaced one after the other, then trim.
    static QString plain(const QString& html);

    // Rows of a table text (from its opening to its closing tag) read as XML,
    // each padded or cut to the first row's cell count; none when the text is
    // not well-formed, nests deeper than any real table, or has no row with cells.
    static std::optional<QList<QStringList>> readTable(const QString& tableText);

    // The split of an answer into text, first table and text.
    static Content content(const QString& answer);

    QLabel* beforeLabel() const { return before; }
    QTableWidget* tableWidget() const { return table; }
    QLabel* afterLabel() const { return after; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* textLabel(const QString& text, const QString& name);
    QTableWidget* makeTable(const QList<QStringList>& rows);
    void fitTableHeight();
    void copySelectedCells();

    QLabel* before = nullptr;
    QTableWidget* table = nullptr;
    QLabel* after = nullptr;
};
