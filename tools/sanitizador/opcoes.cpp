// Linked into every program of a sanitized build (make test SANITIZE=address,undefined).
//
// The embedded Firebird engine (a plugin the client library loads at run time) keeps
// thread-local data, which glibc allocates with malloc. To learn the size of such a block, the
// leak checker of GCC 12 intercepts __tls_get_addr and, when the block starts 16 bytes past a
// page boundary, reads a header that glibc stopped writing long ago: it gets a bogus range, and
// its tracer dies scanning it at exit (signal 11), after every assertion passed. Whether the
// block lands there depends on the allocation history, even on the size of the environment.
// Without the interception the blocks are still scanned, reached through glibc's own table of
// them, so the leak check sees the same memory. Settings from ASAN_OPTIONS still come after.
extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
