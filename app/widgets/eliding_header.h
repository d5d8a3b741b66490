#pragma once

#include <QHeaderView>

// A table's column header that never cuts a title without a sign: a title wider
// than its section ends in "…", and the tooltip over that section gives the
// whole title. (The application's style sheet makes Qt draw header labels
// without eliding them, cut mid-word.)
class ElidingHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit ElidingHeader(QWidget* parent = nullptr);

    // The section width that shows the whole title of a column.
    int titleWidth(int logicalIndex) const;
    // True when the section is narrower than its title.
    bool isElided(int logicalIndex) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;

private:
    QString title(int logicalIndex) const;
    // The room for the title inside a section of that width.
    int textRoom(int sectionWidth) const;
};
