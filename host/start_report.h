#pragma once

class MainWindow;
class QString;

// `Vardeno --report-start` prints, once the window is on screen, one JSON line
// on standard output with what the start made of the stored settings: the
// service address in use, the window's language, the prefilled user name, the
// switches, the window's place and state, and whether this start is the
// running instance. Support staff and the start-up tests read it; it never
// holds a password.
//
// Later events of the same run follow as one line each, told by "event": a
// sign-in ("session": the section and page the shell opened on) and a request
// of another start to bring the window to the front ("raised"). A start that
// handed over to a running instance prints one line ("handed-over") and ends.
class StartReport {
public:
    static constexpr const char* option = "--report-start";

    // Whether this run was started with the option.
    static bool requested();
    // instance: "first" (holds the single-instance socket), "alone" (without
    // it); socket: its path, if any.
    static void write(const MainWindow& window, const QString& instance, const QString& socket);
    static void writeHandedOver();
    static void writeSession(const MainWindow& window);
    // Once the window has the keyboard again, or after two seconds without.
    static void writeRaised(MainWindow& window);
};
