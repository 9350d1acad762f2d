// SDL, D-Bus and Mesa keep a few process-lifetime allocations that LeakSanitizer reports at exit (any
// test that starts SDL or GL meets them). They are not ours; name them here so real leaks still fail.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n";
}
