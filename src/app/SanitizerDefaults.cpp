// The sanitizers' defaults for the executables of a sanitized build (TARNEL_SANITIZE_APP), read by
// their runtime at start; ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still override them.

extern "C" {

__attribute__((visibility("default"))) const char* __asan_default_options() { return "detect_leaks=1"; }

__attribute__((visibility("default"))) const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// Leaks inside Qt that our code cannot free. Qt's libraries have no frame pointers, so a stack
// taken at an allocation inside Qt ends at the Qt function that allocated: each line names such a
// function (or, for unnamed ones, Qt Quick), never a frame of ours, so an object we leak is still
// reported, and with it whatever hangs from it.
// - Qt Quick's scene graph keeps the textures of loaded images (QQuickPixmap) in its render
//   context; when a window goes, they are left in a cycle with their factories (image data,
//   pixmap, texture and the weak pointer between them), reported as indirect leaks only.
__attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:QImageData::create\n"
           "leak:QPixmap::fromImage\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n"
           "leak:libQt6Quick.so\n";
}

}  // extern "C"
