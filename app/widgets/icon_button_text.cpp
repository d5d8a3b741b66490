/*
 * Gives one text to both the tooltip and the accessible name.
 */
#include "icon_button_text.h"

#include <QAbstractButton>

void setIconButtonText(QAbstractButton* button, const QString& text)
{
    button->setToolTip(text);
    button->setAccessibleName(text);
}
