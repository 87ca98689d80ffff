#pragma once

// kelon-sim's program, in the simulators' library: its main parses no header of its own.
namespace simulatorprogramm {
int ausfuehren(int argc, char** argv);
}
