// Linked into the application's executables in a sanitized build (TARNEL_SANITIZE): the address
// sanitizer reads its defaults from here when the process starts.
//
// No leak check at exit: Qt's own caches (the Qt Quick pixmap cache, Qt PDF's documents) are still
// held then, and their allocation stacks end inside Qt, which is built without frame pointers, so
// no suppression could tell them from a leak of ours. Memory errors still stop the process; the
// core's tests check for leaks.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
