// A library for the kit to load as a resource library and release again.
extern "C" int resourceLibraryMarker() {
    return 42;
}
