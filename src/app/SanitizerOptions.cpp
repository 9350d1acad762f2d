// SDL, D-Bus and Mesa keep a few process-lifetime allocations that LeakSanitizer reports at exit (the
// game and every test that starts SDL or GL meet them). They are not ours; naming them keeps real leaks fatal.
//
// Thread-local storage is not scanned for roots: with Mesa loaded, the sanitizer's record of dynamically
// allocated TLS blocks holds garbage ranges, and its exit-time tracer crashes reading them ("Tracer caught
// signal 11", every time for some memory layouts). Without TLS roots, what the loader and SDL keep only in
// thread-local slots (the loader's scope lists, SDL's error buffer, GLib's per-thread data) reads as leaked,
// so those are named below too. Our own code keeps no heap memory reachable only from thread_local.
// The names are LeakSanitizer's hooks, reserved for the runtime to look up.
extern "C" const char* __lsan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "use_tls=0:print_suppressions=0";
}

extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libglib-2.0.so\n"
           "leak:_dl_map_object_deps\n"
           "leak:add_to_global_resize\n";
}
