// A function of its own, so that the library is more than its version note.
int brevano_fuzz_version_seed() { return 1; }
