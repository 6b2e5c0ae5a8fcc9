// zintaro-convert's entry on POSIX systems: the arguments and the standard
// streams already are what the converter reads and writes.
#include "cli/convert_main.h"

int main(int argc, char **argv)
{
    return cli::ConvertMain(argc, argv);
}
