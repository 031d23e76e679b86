#include "app/program.h"

int main(int argc, char* argv[]) {
    return uruchom_program(argc, argv);
}
