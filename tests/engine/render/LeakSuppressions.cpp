// The Mesa software GL driver keeps allocations for the life of the process; the leak
// checker must not report them as ours. Read by LeakSanitizer in sanitizer builds only.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libgallium\n";
}
