#pragma once

class QLabel;
class QWidget;

// A field with its caption above it, the way every filter and form field is
// laid out; the caption is the field's buddy label and is handed back in
// caption so that the page can set its text on each language change.
QWidget* labelledField(QLabel*& caption, QWidget* field);
