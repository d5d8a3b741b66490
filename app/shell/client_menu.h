#pragma once

#include "core/client_texts.h"
#include "widgets/material_icon.h"
#include "widgets/menu_entries.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// The list of sections: headings, one button per section and "logout" last. The
// dark style sits on the primary colour beside the page on wide windows; the
// light style (narrow windows) starts with a large title and draws each entry
// on white with a chevron. The entry of the selected section is highlighted.
class ClientMenu : public QWidget {
    Q_OBJECT

public:
    using Entry = MenuEntries::Entry;
    static const QList<Entry>& entries() { return MenuEntries::all(); }

    static constexpr int darkWidth = 260;

    ClientMenu(const QString& lingua, std::optional<int> selected, std::function<void(int)> onOpen,
               std::function<void()> onLogout, bool dark, QWidget* parent = nullptr);

    void setSelected(std::optional<int> section);
    std::optional<int> selected() const { return selectedSection; }
    bool isDark() const { return dark; }

    // The label of an entry in a language.
    static QString label(const Entry& entry, const QString& lingua) { return MenuEntries::label(entry, lingua); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QPushButton* addEntry(const QString& key, const QString& text, MaterialIcon::Glyph glyph, bool selectable);
    void addHeading(const QString& text);
    void focusEntry(QPushButton* button);
    QString styleSheetFor() const;

    bool dark;
    std::optional<int> selectedSection;
    std::function<void(int)> onOpen;
    std::function<void()> onLogout;
    QList<QPushButton*> buttons; // in focus order, logout last
    QList<std::pair<QPushButton*, int>> sectionButtons;
};
