#pragma once
// The command line: help, the version, and the options that Qt's application object takes itself.
#include <optional>
#include <vector>

// Answers --help and --version and rejects what no one understands. Returns the exit status when
// the program ends here (0, or 2 for a wrong command line), nothing when it goes on to its window.
std::optional<int> obsluz_wiersz_polecen(int argc, char* argv[]);

// The arguments for the application object, with the X window's instance name set to the desktop
// id (unless the command line names one), so that docks match the window to its desktop entry.
class ArgumentyAplikacji {
public:
    ArgumentyAplikacji(int argc, char* argv[]);
    int argc;
    char** argv() { return argumenty_.data(); }

private:
    std::vector<char*> argumenty_;
};
