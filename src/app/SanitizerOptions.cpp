// SDL, D-Bus and Mesa keep a few process-lifetime allocations that LeakSanitizer reports at exit (the
// game and every test that starts SDL or GL meet them). They are not ours; naming them keeps real leaks fatal.
// The name is LeakSanitizer's hook, reserved for the runtime to look up.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n";
}
