// The build's check of a program's form descriptions (w9x_add_forms): every description
// is read into its form, headless; an unknown class, property or handler fails the build.
#include "vcl/Forms.h"

int main(int argc, char** argv) { return w9x::vcl::CheckForms(argc, argv); }
