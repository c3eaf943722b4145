// The browser engine's own prebuilt code frees some objects with a size that AddressSanitizer
// reports as a new/delete type mismatch. Tests that run the engine turn that one check off by
// default; every other check, and whatever ASAN_OPTIONS adds, stays in force.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
