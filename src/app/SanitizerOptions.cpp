// SDL, D-Bus and Mesa keep a few process-lifetime allocations that LeakSanitizer reports at exit (the
// game and every test that starts SDL or GL meet them). They are not ours; naming them keeps real leaks fatal.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n";
}
