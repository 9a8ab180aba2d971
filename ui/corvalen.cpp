/*
 * Hands the command-line arguments to runCorvalen and returns its result as the process exit
 * status.
 */
#include "Program.h"

int main(int argc, char* argv[]) {
    return runCorvalen(argc, argv);
}
