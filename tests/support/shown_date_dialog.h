#pragma once

#include "widgets/date_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>

// What a real date dialog shown over a page says: its title, then its
// confirm and cancel buttons. The dialog is cancelled once read.
namespace Test {

inline QStringList readAndCancelDateDialog(QWidget& page)
{
    DateDialog* dialog = nullptr;
    [&] { QTRY_VERIFY((dialog = page.findChild<DateDialog*>()) && dialog->isVisible()); }();
    if (!dialog)
        return {};
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("date-dialog-buttons"));
    const QStringList texts{dialog->windowTitle(), buttons->button(QDialogButtonBox::Ok)->text(),
                            buttons->button(QDialogButtonBox::Cancel)->text()};
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    [&] { QTRY_VERIFY(!page.findChild<DateDialog*>()); }();
    return texts;
}

} // namespace Test
