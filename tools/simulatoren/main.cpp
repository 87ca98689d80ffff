/*
 * Hands the arguments to simulatorprogramm::ausfuehren and returns its result as exit code.
 */
#include "simulatoren/simulatorprogramm.h"

int main(int argc, char** argv) {
    return simulatorprogramm::ausfuehren(argc, argv);
}
