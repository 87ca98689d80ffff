#pragma once

// kelon-datagen's program, in the generator's library: its main parses no header of its own.
namespace datagenprogramm {
int ausfuehren(int argc, char** argv);
}
