// vignora, the label designer.
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    return vg::RunVignora(argc, argv);
}
