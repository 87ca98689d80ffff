/*
 * Hands the command line to datagenprogramm::ausfuehren and returns its exit code.
 */
#include "datagenprogramm.h"

int main(int argc, char** argv) {
    return datagenprogramm::ausfuehren(argc, argv);
}
