#pragma once

class MainWindow;

// `Vardeno --report-start` prints, once the window is on screen, one JSON line
// on standard output with what the start made of the stored settings: the
// service address in use, the window's language, the prefilled user name and
// the switches. Support staff and the start-up tests read it; it never holds
// a password.
class StartReport {
public:
    static constexpr const char* option = "--report-start";
    static void write(const MainWindow& window);
};
