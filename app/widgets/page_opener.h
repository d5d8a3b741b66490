#pragma once

#include <functional>

class QWidget;

// Shows a page on top of the shell (a transport's detail over the history, for
// one). make builds the page and receives the action that closes it again;
// closing returns to the page below as it was.
using PageOpener = std::function<void(const std::function<QWidget*(std::function<void()> close)>& make)>;
