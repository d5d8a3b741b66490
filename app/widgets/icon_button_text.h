#pragma once

class QAbstractButton;
class QString;

// An icon-only button has no visible text: what it does is its tooltip and
// the name screen readers say.
void setIconButtonText(QAbstractButton* button, const QString& text);
