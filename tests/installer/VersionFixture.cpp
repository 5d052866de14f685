// Returns the constant 1, takes no arguments and keeps no state.
int brevano_version_fixture() { return 1; }
