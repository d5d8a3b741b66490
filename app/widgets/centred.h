#pragma once

class QWidget;

// A holder that shows child in the middle of the space it is given.
QWidget* centred(QWidget* child);
